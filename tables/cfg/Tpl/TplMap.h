#pragma once
#include <memory>
#include <vector>

#include "tables/cfg/BeanBase.h"

namespace cfg::Tpl {

// One board kind: its size, obstacle count, reward seconds and the range of completed-map
// counts for which it is chosen as the next board.
class TplMap final : public BeanBase {
 public:
  static constexpr int32_t __ID__ = -266673078;

  explicit TplMap(const Json& json);
  TplMap(int32_t type, std::vector<int32_t> complete, int32_t row, int32_t col, int32_t obstacle,
         int32_t rewardTime);
  static std::shared_ptr<TplMap> DeserializeTplMap(const Json& json);

  int32_t Type = 0;
  std::vector<int32_t> Complete;
  int32_t Row = 0;
  int32_t Col = 0;
  int32_t Obstacle = 0;
  int32_t RewardTime = 0;

  int32_t GetTypeId() const override { return __ID__; }
  std::string ToString() const override;
};

}  // namespace cfg::Tpl
