#pragma once
// The largest values a table may hold: beyond them no screen can show the board, the tray or
// the countdown, and building them would only exhaust memory. The loader and the table check
// refuse them alike (the check reads records through the same constructors).
#include <cstdint>
#include <string>

#include "tables/cfg/SerializationException.h"

namespace cfg::Tpl::TableLimits {

constexpr int32_t kMaxBoardSide = 30;          // cells along a board's row or column
constexpr int32_t kMaxTraySlots = 10;          // tray slots side by side on a portrait screen
constexpr int32_t kMaxSeconds = 24 * 60 * 60;  // any time of a run, in seconds

// Throws the table error for `member` when value is above most.
inline void RequireAtMost(int64_t value, int64_t most, const char* member, const std::string& what) {
  if (value > most)
    throw SerializationException(std::string(".") + member, std::to_string(value) + " is above " + what +
                                                                " (" + std::to_string(most) + ")");
}

}  // namespace cfg::Tpl::TableLimits
