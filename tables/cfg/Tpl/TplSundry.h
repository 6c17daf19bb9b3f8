#pragma once
#include <memory>

#include "tables/cfg/BeanBase.h"

namespace cfg::Tpl {

// The run's miscellaneous numbers: tray refresh seconds, reward spacing, starting reward
// pieces, run seconds and the number of tray slots.
class TplSundry final : public BeanBase {
 public:
  static constexpr int32_t __ID__ = 1422116401;

  explicit TplSundry(const Json& json);
  TplSundry(int32_t jigsawUnitRefreshTime, int32_t eachMapJigsawUnitReward, int32_t initOneJigsawUnit,
            int32_t gameTime, int32_t optionalNumber);
  static std::shared_ptr<TplSundry> DeserializeTplSundry(const Json& json);

  int32_t JigsawUnitRefreshTime = 0;
  int32_t EachMapJigsawUnitReward = 0;
  int32_t InitOneJigsawUnit = 0;
  int32_t GameTime = 0;
  int32_t OptionalNumber = 0;

  int32_t GetTypeId() const override { return __ID__; }
  std::string ToString() const override;
};

}  // namespace cfg::Tpl
