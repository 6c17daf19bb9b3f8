/*
 * Decides whether a text can serve as a given table by building that table and discarding it.
 * Fault turns the outcome into a reason or nothing, and SetFault applies it to the five required
 * tables, stopping at the first problem. The same check screens cached copies, downloads and whole
 * content sets.
 */
#include "tables/TableTexts.h"

#include "tables/TableVersionInfo.h"
#include "tables/cfg/Json.h"
#include "tables/cfg/SerializationException.h"
#include "tables/cfg/TableSetRules.h"
#include "tables/cfg/TableText.h"
#include "tables/cfg/Tpl/JigsawUnit.h"
#include "tables/cfg/Tpl/Language.h"
#include "tables/cfg/Tpl/Map.h"
#include "tables/cfg/Tpl/Sundry.h"

namespace TableTexts {

bool IsTableName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  // Explicit ranges keep the result independent of the locale.
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

std::optional<std::string> Fault(const std::string& name, const std::string& text) {
  if (name == "TableVersionInfo") {
    std::string error;
    if (TableVersionInfo::Parse(text, &error)) return std::nullopt;
    // A JSON null fails without an error text, so a reason is supplied here.
    return error.empty() ? "holds no version record" : error;
  }
  try {
    if (name != "TplLanguage" && name != "TplMap" && name != "JigsawUnit" && name != "TplSundry")
      return "\"" + name + "\" is not a table of the game";
    const cfg::Json root = cfg::ParseTableText("", text);
    std::optional<std::string> problem;
    if (name == "TplLanguage") {
      // Built only for the exception its constructor may throw; the temporary is dropped at once.
      cfg::Tpl::Language{root};
    } else if (name == "TplMap") {
      cfg::Tpl::Map map{root};
      // The count is checked first, so a map table failing both rules reports the count.
      problem = cfg::TableSetRules::CountProblem(name, map.DataList().size());
      if (!problem)
        problem = cfg::TableSetRules::FirstBoardProblem(
            map.GetOrDefault(cfg::TableSetRules::kFirstBoardType) != nullptr);
    } else if (name == "JigsawUnit") {
      problem = cfg::TableSetRules::CountProblem(name, cfg::Tpl::JigsawUnit{root}.DataList().size());
    } else {
      cfg::Tpl::Sundry{root};
    }
    if (problem) return name + ": " + *problem;
    return std::nullopt;
  } catch (cfg::SerializationException& e) {
    // The text was parsed under an empty name, so the table name is added here.
    e.Prepend(name);
    return std::string(e.what());
  }
}

std::optional<std::string> SetFault(
    const std::function<std::optional<std::string>(const std::string&)>& textOf) {
  // This order decides which fault is reported when several tables are bad.
  for (const char* name : {"TableVersionInfo", "TplLanguage", "TplMap", "JigsawUnit", "TplSundry"}) {
    auto text = textOf(name);
    if (!text) return std::string(name) + ": missing";
    if (auto fault = Fault(name, *text)) return fault;
  }
  return std::nullopt;
}

}  // namespace TableTexts
