#pragma once
#include <string>

#include "tables/cfg/MapTable.h"
#include "tables/cfg/Tpl/TplLanguage.h"

namespace cfg::Tpl {

// The TplLanguage records keyed by `Key`, in file order.
class Language final : public MapTable<TplLanguage, std::string> {
 public:
  explicit Language(const Json& root);
};

}  // namespace cfg::Tpl
