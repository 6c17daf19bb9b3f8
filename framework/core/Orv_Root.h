#pragma once
// The framework root: twenty static module slots, the start-up task that initialises the
// modules in order, and the per-frame tick. Include "framework/core/Orv.h" to use the
// slots; this header only declares them.
//
// Module classes of the layers above this one are installed by those layers: each offers
// an install function (for example Orv_InstallUiModules()) that calls InstallModule for
// its slots, and the top layer calls them before the root is first used. CreateModules
// fills every slot that has a module, in slot order; a slot without one stays empty (its
// module is neither initialised nor ticked) until its layer is linked in.
#include <functional>
#include <memory>

#include "engine/core/Task.h"
#include "framework/core/Orv_ModSlot.h"
#include "framework/core/Orv_MonoSingleton.h"

namespace Orv_Runtime {

class IOrv_Module;
#define ORV_MOD_SLOT_DECLARE(slot, iface) class iface;
ORV_MOD_SLOTS(ORV_MOD_SLOT_DECLARE)
#undef ORV_MOD_SLOT_DECLARE

class Orv : public Orv_MonoSingleton<Orv> {
 public:
  // Orv::Pool, Orv::Log, ... Orv::Guide: the module in each slot, typed by its interface.
#define ORV_MOD_SLOT_POINTER(slot, iface) static inline iface* slot = nullptr;
  ORV_MOD_SLOTS(ORV_MOD_SLOT_POINTER)
#undef ORV_MOD_SLOT_POINTER

  using ModuleFactory = std::function<std::unique_ptr<IOrv_Module>()>;
  // Registers the module class of a slot; the module must implement the slot's interface.
  // A slot already filled is never replaced.
  static void InstallModule(Orv_ModSlot slot, ModuleFactory factory);
  static bool HasModuleFactory(Orv_ModSlot slot);
  // Creates the modules of every empty slot that has a factory, in slot order. Safe to call
  // again; the framework's own modules are always present.
  static void CreateModules();
  static IOrv_Module* GetModule(Orv_ModSlot slot);

  // The boot layer's hand-over: called once the last module has been initialised, to drop
  // the boot layer's references to the loaded code units.
  static void SetReleaseBootCodeUnits(std::function<void()> release);

  Orv();
  ~Orv() override;

  void Initialize(std::function<void()> logicAction);
  bool IsInitialization() const { return m_IsInitialization; }

  // Test isolation only: drops every module, every installed factory and the root instance,
  // so the next test starts from an uncreated framework (layers install their modules again).
  static void ResetForTesting();

 protected:
  void Update() override;

 private:
  engine::Task InitializeMod();
  static void FillSlot(Orv_ModSlot slot, IOrv_Module* module);

  bool m_IsInitialization = false;
  std::function<void()> m_LogicAction;
};

}  // namespace Orv_Runtime
