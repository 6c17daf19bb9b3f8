#pragma once
// The loaded tables as the game reads them. Only Language is replaced after loading (a
// fresh language table applies at once).
#include <memory>

#include "tables/cfg/Tables.h"

class TplDataMap {
 public:
  std::shared_ptr<cfg::Tables> Origin;
  std::shared_ptr<cfg::Tpl::Language> Language;
  std::shared_ptr<cfg::Tpl::Map> Map;
  std::shared_ptr<cfg::Tpl::JigsawUnit> JigsawUnit;
  std::shared_ptr<cfg::Tpl::Sundry> Sundry;

  static std::shared_ptr<TplDataMap> Init(std::shared_ptr<cfg::Tables> tables) {
    auto holder = std::make_shared<TplDataMap>();
    holder->Language = tables->Language();
    holder->Map = tables->Map();
    holder->JigsawUnit = tables->JigsawUnit();
    holder->Sundry = tables->Sundry();
    holder->Origin = std::move(tables);
    return holder;
  }
};
