/*
 * Gives the framework root one factory for each of four asset module slots; the factories capture
 * nothing, and each call of one returns a new module owned by the unique_ptr it hands back.
 */
#include "framework/res/assets/Orv_InstallResModules.h"

#include "framework/core/Orv.h"
#include "framework/res/assets/Orv_Mod_Gobj.h"
#include "framework/res/assets/Orv_Mod_LocalImg.h"
#include "framework/res/assets/Orv_Mod_LocalTex.h"
#include "framework/res/assets/Orv_Mod_Material.h"

namespace Orv_Runtime {

void Orv_InstallResModules() {
  Orv::InstallModule(Orv_ModSlot::Gobj, [] { return std::make_unique<Orv_Mod_Gobj>(); });
  Orv::InstallModule(Orv_ModSlot::LocalImg, [] { return std::make_unique<Orv_Mod_LocalImg>(); });
  Orv::InstallModule(Orv_ModSlot::LocalTex, [] { return std::make_unique<Orv_Mod_LocalTex>(); });
  Orv::InstallModule(Orv_ModSlot::Mat, [] { return std::make_unique<Orv_Mod_Material>(); });
}

}  // namespace Orv_Runtime
