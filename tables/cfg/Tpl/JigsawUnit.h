#pragma once
#include <string>

#include "tables/cfg/MapTable.h"
#include "tables/cfg/Tpl/TplJigsawUnit.h"

namespace cfg::Tpl {

// The TplJigsawUnit records keyed by `Type`, in file order.
class JigsawUnit final : public MapTable<TplJigsawUnit, int32_t> {
 public:
  explicit JigsawUnit(const Json& root);
};

}  // namespace cfg::Tpl
