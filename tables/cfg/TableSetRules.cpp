/*
 * Checks a finished table set for content without which a run cannot start. The problem functions
 * return text or nothing, and Check turns the first text it gets into an exception located at the
 * table.
 */
#include "tables/cfg/TableSetRules.h"

#include "tables/cfg/SerializationException.h"

namespace cfg::TableSetRules {

std::optional<std::string> CountProblem(const std::string& table, std::size_t count) {
  if (count > 0) return std::nullopt;
  if (table == "TplMap") return "no records: a run has no board to play";
  if (table == "JigsawUnit") return "no records: the tray has no piece sizes to choose from";
  // Other tables, and names not listed above, may be empty.
  return std::nullopt;
}

std::optional<std::string> FirstBoardProblem(bool hasFirstBoard) {
  if (hasFirstBoard) return std::nullopt;
  return "map Type " + std::to_string(kFirstBoardType) + ", the first board of every run, is missing";
}

void Check(const Tables& tables) {
  if (auto p = CountProblem("TplMap", tables.Map()->DataList().size()))
    throw SerializationException("TplMap", *p);
  if (auto p = CountProblem("JigsawUnit", tables.JigsawUnit()->DataList().size()))
    throw SerializationException("JigsawUnit", *p);
  // Comes after the count check, so an empty TplMap is reported as having no records, not as
  // lacking Type 1.
  if (auto p = FirstBoardProblem(tables.Map()->GetOrDefault(kFirstBoardType) != nullptr))
    throw SerializationException("TplMap", *p);
}

}  // namespace cfg::TableSetRules
