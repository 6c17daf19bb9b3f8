#pragma once
// Rules over a whole table set, beyond what one record can know: a run needs its first
// board and at least one piece row. The game's loader applies them after building the
// tables; the table check and the packer apply the same functions, so all three refuse the
// same content.
#include <cstddef>
#include <optional>
#include <string>

#include "tables/cfg/Tables.h"

namespace cfg::TableSetRules {

// The board every run starts on.
constexpr int32_t kFirstBoardType = 1;

// What is wrong with a keyed table of `count` records, or nothing ("TplMap", "JigsawUnit"
// must not be empty).
std::optional<std::string> CountProblem(const std::string& table, std::size_t count);
// The problem of a map table without the first board, or nothing.
std::optional<std::string> FirstBoardProblem(bool hasFirstBoard);

// Throws SerializationException ("TplMap: ...") for the first rule the set breaks.
void Check(const Tables& tables);

}  // namespace cfg::TableSetRules
