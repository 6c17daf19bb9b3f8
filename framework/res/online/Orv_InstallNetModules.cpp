#include "framework/res/online/Orv_InstallNetModules.h"

#include "framework/core/Orv.h"
#include "framework/res/http/Orv_Mod_Http.h"
#include "framework/res/online/Orv_Mod_OnlineImg.h"
#include "framework/res/online/Orv_Mod_Preload.h"

namespace Orv_Runtime {

void Orv_InstallNetModules() {
  Orv::InstallModule(Orv_ModSlot::Http, [] { return std::make_unique<Orv_Mod_Http>(); });
  Orv::InstallModule(Orv_ModSlot::OnlineImg, [] { return std::make_unique<Orv_Mod_OnlineImg>(); });
  Orv::InstallModule(Orv_ModSlot::Preload, [] { return std::make_unique<Orv_Mod_Preload>(); });
}

}  // namespace Orv_Runtime
