/*
 * Keys the piece rows by Type; MapTable reads them and refuses duplicates.
 */
#include "tables/cfg/Tpl/JigsawUnit.h"

namespace cfg::Tpl {

JigsawUnit::JigsawUnit(const Json& root)
    : MapTable(root, "Type", [](const TplJigsawUnit& r) { return r.Type; }) {}

}  // namespace cfg::Tpl
