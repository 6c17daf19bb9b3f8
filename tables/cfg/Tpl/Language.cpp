/*
 * Keys the texts by their Key string; MapTable refuses duplicates.
 */
#include "tables/cfg/Tpl/Language.h"

namespace cfg::Tpl {

Language::Language(const Json& root) : MapTable(root, "Key", [](const TplLanguage& r) { return r.Key; }) {}

}  // namespace cfg::Tpl
