#pragma once
#include <string>
#include <vector>

#include "framework/core/IOrv_Module.h"

namespace Orv_Runtime {

// Fallback fonts: after AppendFontPathWithConfig, characters missing from the default
// font are looked up in the listed fonts (shipped font files first, then system fonts).
// Names that cannot be found are skipped; the default font always stays.
class IOrv_Mod_Font : public IOrv_Module {
 public:
  virtual void AppendFontPathWithConfig(const std::vector<std::string>& config) = 0;
};

}  // namespace Orv_Runtime
