/*
 * Keys the boards by Type, which TableSetRules uses to find the first.
 */
#include "tables/cfg/Tpl/Map.h"

namespace cfg::Tpl {

Map::Map(const Json& root) : MapTable(root, "Type", [](const TplMap& r) { return r.Type; }) {}

}  // namespace cfg::Tpl
