#include "framework/core/Orv_CoreModules.h"

#include "framework/core/Orv.h"
#include "framework/core/Orv_Mod_Behavior.h"
#include "framework/core/Orv_Mod_Data.h"
#include "framework/core/Orv_Mod_Effect.h"
#include "framework/core/Orv_Mod_Entity.h"
#include "framework/core/Orv_Mod_Event.h"
#include "framework/core/Orv_Mod_Log.h"
#include "framework/core/Orv_Mod_Pool.h"
#include "framework/core/Orv_Mod_Timer.h"

namespace Orv_Runtime {

namespace {
template <class T>
void InstallIfAbsent(Orv_ModSlot slot) {
  // A factory installed before (a test's recording subclass) takes precedence.
  if (!Orv::HasModuleFactory(slot)) Orv::InstallModule(slot, [] { return std::make_unique<T>(); });
}
}  // namespace

void Orv_InstallCoreModules() {
  InstallIfAbsent<Orv_Mod_Pool>(Orv_ModSlot::Pool);
  InstallIfAbsent<Orv_Mod_Log>(Orv_ModSlot::Log);
  InstallIfAbsent<Orv_Mod_Event>(Orv_ModSlot::Event);
  InstallIfAbsent<Orv_Mod_Timer>(Orv_ModSlot::Timer);
  InstallIfAbsent<Orv_Mod_Data>(Orv_ModSlot::Data);
  InstallIfAbsent<Orv_Mod_Behavior>(Orv_ModSlot::Behavior);
  InstallIfAbsent<Orv_Mod_Effect>(Orv_ModSlot::Effect);
  InstallIfAbsent<Orv_Mod_Entity>(Orv_ModSlot::Entity);
}

}  // namespace Orv_Runtime
