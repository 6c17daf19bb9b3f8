/*
 * Reads the record of run-wide settings: five whole numbers, each held to its own range once all
 * of them have been read. Sundry owns the result and exposes the fields.
 */
#include "tables/cfg/Tpl/TplSundry.h"

#include "tables/cfg/Tpl/TableLimits.h"

namespace cfg::Tpl {

TplSundry::TplSundry(const Json& json) {
  RequireObject(json);
  JigsawUnitRefreshTime = JsonRead::Int(json, "JigsawUnitRefreshTime");
  EachMapJigsawUnitReward = JsonRead::Int(json, "EachMapJigsawUnitReward");
  InitOneJigsawUnit = JsonRead::Int(json, "InitOneJigsawUnit");
  GameTime = JsonRead::Int(json, "GameTime");
  OptionalNumber = JsonRead::Int(json, "OptionalNumber");
  using namespace TableLimits;
  // 0 is accepted; the top is 24 * 60 * 60 = 86400 seconds.
  RequireBetween(JigsawUnitRefreshTime, 0, kMaxSeconds, "JigsawUnitRefreshTime",
                 "the longest time in seconds");
  // 0 passes as well, so code that divides by this value has to handle it.
  RequireBetween(EachMapJigsawUnitReward, 0, kMaxMapsPerReward, "EachMapJigsawUnitReward",
                 "the most maps per reward piece");
  RequireBetween(InitOneJigsawUnit, 0, kMaxRewardPieces, "InitOneJigsawUnit", "the most reward pieces");
  // Starts at 1, unlike the refresh time above: a GameTime of 0 is refused.
  RequireBetween(GameTime, 1, kMaxSeconds, "GameTime", "the longest time in seconds");
  // 1 to 10 inclusive, so there is at least one slot.
  RequireBetween(OptionalNumber, 1, kMaxTraySlots, "OptionalNumber", "the most tray slots");
}

// Five parameters of one type in a row: a swapped pair compiles, and no range check runs here to
// notice it.
TplSundry::TplSundry(int32_t jigsawUnitRefreshTime, int32_t eachMapJigsawUnitReward,
                     int32_t initOneJigsawUnit, int32_t gameTime, int32_t optionalNumber)
    : JigsawUnitRefreshTime(jigsawUnitRefreshTime),
      EachMapJigsawUnitReward(eachMapJigsawUnitReward),
      InitOneJigsawUnit(initOneJigsawUnit),
      GameTime(gameTime),
      OptionalNumber(optionalNumber) {}

// Either returns a record or throws, never null, which the accessors of Sundry depend on.
std::shared_ptr<TplSundry> TplSundry::DeserializeTplSundry(const Json& json) {
  return std::make_shared<TplSundry>(json);
}

// Prints the members in the order they are read, with a comma after the last.
std::string TplSundry::ToString() const {
  return "{ JigsawUnitRefreshTime:" + std::to_string(JigsawUnitRefreshTime) +
         ",EachMapJigsawUnitReward:" + std::to_string(EachMapJigsawUnitReward) +
         ",InitOneJigsawUnit:" + std::to_string(InitOneJigsawUnit) + ",GameTime:" + std::to_string(GameTime) +
         ",OptionalNumber:" + std::to_string(OptionalNumber) + ",}";
}

}  // namespace cfg::Tpl
