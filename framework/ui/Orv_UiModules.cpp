/*
 * Registers the template component types, then fills the five UI-layer module slots.
 */
#include "framework/ui/Orv_UiModules.h"

#include "framework/core/Orv.h"
#include "framework/ui/Orv_Mod_Font.h"
#include "framework/ui/Orv_Mod_Guide.h"
#include "framework/ui/Orv_Mod_Scene.h"
#include "framework/ui/Orv_Mod_Sound.h"
#include "framework/ui/Orv_Mod_UI.h"
#include "framework/ui/Orv_UiTemplateTypes.h"

namespace Orv_Runtime {

void Orv_InstallUiModules() {
  Orv_RegisterUiTemplateTypes();
  // Each slot receives a factory, not a finished module. The factory returns a unique_ptr, so
  // whoever calls it owns the new module, and each call would make another one.
  Orv::InstallModule(Orv_ModSlot::UI, [] { return std::make_unique<Orv_Mod_UI>(); });
  Orv::InstallModule(Orv_ModSlot::Scene, [] { return std::make_unique<Orv_Mod_Scene>(); });
  Orv::InstallModule(Orv_ModSlot::Font, [] { return std::make_unique<Orv_Mod_Font>(); });
  Orv::InstallModule(Orv_ModSlot::Guide, [] { return std::make_unique<Orv_Mod_Guide>(); });
  Orv::InstallModule(Orv_ModSlot::Sound, [] { return std::make_unique<Orv_Mod_Sound>(); });
}

}  // namespace Orv_Runtime
