#include "tables/TableTexts.h"

#include "tables/TableVersionInfo.h"
#include "tables/cfg/Json.h"
#include "tables/cfg/SerializationException.h"
#include "tables/cfg/Tpl/JigsawUnit.h"
#include "tables/cfg/Tpl/Language.h"
#include "tables/cfg/Tpl/Map.h"
#include "tables/cfg/Tpl/Sundry.h"

namespace TableTexts {

bool IsTableName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

std::optional<std::string> Fault(const std::string& name, const std::string& text) {
  if (name == "TableVersionInfo") {
    std::string error;
    if (TableVersionInfo::Parse(text, &error)) return std::nullopt;
    return error.empty() ? "holds no version record" : error;
  }
  try {
    const cfg::Json root = cfg::Json::parse(text);
    if (name == "TplLanguage")
      cfg::Tpl::Language{root};
    else if (name == "TplMap")
      cfg::Tpl::Map{root};
    else if (name == "JigsawUnit")
      cfg::Tpl::JigsawUnit{root};
    else if (name == "TplSundry")
      cfg::Tpl::Sundry{root};
    else
      return "\"" + name + "\" is not a table of the game";
    return std::nullopt;
  } catch (cfg::SerializationException& e) {
    e.Prepend(name);
    return std::string(e.what());
  } catch (const cfg::Json::exception& e) {
    return std::string("not valid JSON: ") + e.what();
  }
}

}  // namespace TableTexts
