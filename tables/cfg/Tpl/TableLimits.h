#pragma once
// The range of every table field the game reads. Beyond them no screen can show the board,
// the tray or the countdown, building them would only exhaust memory, or the run could not
// be played at all (a board of no cells, a piece row whose sizes all weigh nothing). The
// record constructors enforce them, so the game's loader, the table check and the packer,
// which all read records through those constructors, refuse the same tables.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tables/cfg/Json.h"
#include "tables/cfg/SerializationException.h"

namespace cfg::Tpl::TableLimits {

constexpr int32_t kMaxBoardSide = 30;          // cells along a board's row or column
constexpr int32_t kMaxTraySlots = 10;          // tray slots side by side on a portrait screen
constexpr int32_t kMaxSeconds = 24 * 60 * 60;  // any time of a run, in seconds
constexpr int32_t kMaxRewardPieces = 99;       // reward pieces a run may start with
constexpr int32_t kMaxMapsPerReward = 10'000;  // EachMapJigsawUnitReward
constexpr int32_t kMinPieceCells = 1;          // a piece's size, in cells
constexpr int32_t kMaxPieceCells = 20;
constexpr int32_t kMaxShapePairs = kMaxPieceCells;  // one [cells, weight] pair per size
constexpr int32_t kMaxWeight = 1'000'000;           // a size's weight in the piece choice
constexpr int32_t kMaxType = std::numeric_limits<int32_t>::max();
constexpr int32_t kMaxCompleted = std::numeric_limits<int32_t>::max();  // Complete's high end
constexpr size_t kMaxRecords = 10'000;                                  // records of one table
constexpr size_t kMaxTextBytes = 4096;                                  // a localized text or a text key
constexpr size_t kMaxTableBytes = 4 << 20;                              // one table file
constexpr int kMaxNesting = 8;  // arrays and objects inside each other in a table file

// Throws the table error for `member` when value lies outside [least, most]; `what` names
// the range's meaning ("the largest board side").
inline void RequireBetween(int64_t value, int64_t least, int64_t most, const std::string& member,
                           const std::string& what) {
  if (value < least)
    throw SerializationException("." + member, std::to_string(value) + " is below " + std::to_string(least));
  if (value > most)
    throw SerializationException(
        "." + member, std::to_string(value) + " is above " + what + " (" + std::to_string(most) + ")");
}

// `Complete` of the map and piece tables: [lowest, highest] completed-map count.
inline void RequireCompleteRange(const std::vector<int32_t>& complete) {
  if (complete.size() != 2)
    throw SerializationException(".Complete", "expected [low, high], found " + ListToString(complete));
  if (complete[0] < 0)
    throw SerializationException(".Complete", "low " + std::to_string(complete[0]) + " is negative");
  if (complete[0] > complete[1])
    throw SerializationException(
        ".Complete", "low " + std::to_string(complete[0]) + " is above high " + std::to_string(complete[1]));
}

inline void RequireTextSize(const std::string& text, const char* member) {
  if (text.size() > kMaxTextBytes)
    throw SerializationException(std::string(".") + member, std::to_string(text.size()) +
                                                                " bytes, more than a text may have (" +
                                                                std::to_string(kMaxTextBytes) + ")");
}

}  // namespace cfg::Tpl::TableLimits
