/*
 * Reads one board row from JSON, all six members first and their ranges after, so a missing member
 * is reported ahead of a value out of range.
 */
#include "tables/cfg/Tpl/TplMap.h"

#include "tables/cfg/Tpl/TableLimits.h"

namespace cfg::Tpl {

TplMap::TplMap(const Json& json) {
  RequireObject(json);
  Type = JsonRead::Int(json, "Type");
  Complete = JsonRead::IntList(json, "Complete");
  Row = JsonRead::Int(json, "Row");
  Col = JsonRead::Int(json, "Col");
  Obstacle = JsonRead::Int(json, "Obstacle");
  RewardTime = JsonRead::Int(json, "RewardTime");
  using namespace TableLimits;
  RequireBetween(Type, 1, kMaxType, "Type", "the largest type");
  // Both ends may be equal: [0,0] passes, [3,2] does not.
  RequireCompleteRange(Complete);
  // Row and Col are checked before Obstacle because its upper bound is computed from them. A 3 by
  // 4 board allows 0 to 11 obstacles, and a 1 by 1 board allows none.
  RequireBetween(Row, 1, kMaxBoardSide, "Row", "the largest board side");
  RequireBetween(Col, 1, kMaxBoardSide, "Col", "the largest board side");
  // At least one cell stays open, or the board would be complete before a piece is laid.
  RequireBetween(Obstacle, 0, int64_t{Row} * Col - 1, "Obstacle", "the board's cell count less one");
  RequireBetween(RewardTime, 0, kMaxSeconds, "RewardTime", "the longest time in seconds");
}

// Stores the values as given, without the range checks of the JSON constructor.
TplMap::TplMap(int32_t type, std::vector<int32_t> complete, int32_t row, int32_t col, int32_t obstacle,
               int32_t rewardTime)
    : Type(type),
      Complete(std::move(complete)),
      Row(row),
      Col(col),
      Obstacle(obstacle),
      RewardTime(rewardTime) {}

std::shared_ptr<TplMap> TplMap::DeserializeTplMap(const Json& json) { return std::make_shared<TplMap>(json); }

// Each member is followed by a comma, the last one too, so the text ends in ",}".
std::string TplMap::ToString() const {
  return "{ Type:" + std::to_string(Type) + ",Complete:" + ListToString(Complete) +
         ",Row:" + std::to_string(Row) + ",Col:" + std::to_string(Col) +
         ",Obstacle:" + std::to_string(Obstacle) + ",RewardTime:" + std::to_string(RewardTime) + ",}";
}

}  // namespace cfg::Tpl
