#pragma once
#include <string>
#include <vector>

#include "framework/core/IOrv_Module.h"

namespace Orv_Runtime {

class IOrv_Mod_Font : public IOrv_Module {
 public:
  virtual void AppendFontPathWithConfig(const std::vector<std::string>& config) = 0;
};

}  // namespace Orv_Runtime
