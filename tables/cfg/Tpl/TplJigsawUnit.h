#pragma once
#include <memory>
#include <vector>

#include "tables/cfg/BeanBase.h"

namespace cfg::Tpl {

// Piece sizes offered for a range of completed-map counts: `Shape` holds [cell count, weight]
// pairs for a weighted choice.
class TplJigsawUnit final : public BeanBase {
 public:
  static constexpr int32_t __ID__ = -1078455721;

  explicit TplJigsawUnit(const Json& json);
  TplJigsawUnit(int32_t type, std::vector<int32_t> complete, std::vector<std::vector<int32_t>> shape);
  static std::shared_ptr<TplJigsawUnit> DeserializeTplJigsawUnit(const Json& json);

  int32_t Type = 0;
  std::vector<int32_t> Complete;
  std::vector<std::vector<int32_t>> Shape;

  int32_t GetTypeId() const override { return __ID__; }
  std::string ToString() const override;
};

}  // namespace cfg::Tpl
