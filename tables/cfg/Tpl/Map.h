#pragma once
#include <string>

#include "tables/cfg/MapTable.h"
#include "tables/cfg/Tpl/TplMap.h"

namespace cfg::Tpl {

// The TplMap records keyed by `Type`, in file order.
class Map final : public MapTable<TplMap, int32_t> {
 public:
  explicit Map(const Json& root);
};

}  // namespace cfg::Tpl
