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
class IOrv_Mod_Pool;
class IOrv_Mod_Log;
class IOrv_Mod_Event;
class IOrv_Mod_Timer;
class IOrv_Mod_UI;
class IOrv_Mod_Data;
class IOrv_Mod_Font;
class IOrv_Mod_Http;
class IOrv_Mod_Gobj;
class IOrv_Mod_LocalImg;
class IOrv_Mod_OnlineImg;
class IOrv_Mod_Scene;
class IOrv_Mod_Preload;
class IOrv_Mod_Behavior;
class IOrv_Mod_Sound;
class IOrv_Mod_Effect;
class IOrv_Mod_Entity;
class IOrv_Mod_Material;
class IOrv_Mod_LocalTex;
class IOrv_Mod_Guide;

class Orv : public Orv_MonoSingleton<Orv> {
 public:
  static inline IOrv_Mod_Pool* Pool = nullptr;
  static inline IOrv_Mod_Log* Log = nullptr;
  static inline IOrv_Mod_Event* Event = nullptr;
  static inline IOrv_Mod_Timer* Timer = nullptr;
  static inline IOrv_Mod_UI* UI = nullptr;
  static inline IOrv_Mod_Data* Data = nullptr;
  static inline IOrv_Mod_Font* Font = nullptr;
  static inline IOrv_Mod_Http* Http = nullptr;
  static inline IOrv_Mod_Gobj* Gobj = nullptr;
  static inline IOrv_Mod_LocalImg* LocalImg = nullptr;
  static inline IOrv_Mod_OnlineImg* OnlineImg = nullptr;
  static inline IOrv_Mod_Scene* Scene = nullptr;
  static inline IOrv_Mod_Preload* Preload = nullptr;
  static inline IOrv_Mod_Behavior* Behavior = nullptr;
  static inline IOrv_Mod_Sound* Sound = nullptr;
  static inline IOrv_Mod_Effect* Effect = nullptr;
  static inline IOrv_Mod_Entity* Entity = nullptr;
  static inline IOrv_Mod_Material* Mat = nullptr;
  static inline IOrv_Mod_LocalTex* LocalTex = nullptr;
  static inline IOrv_Mod_Guide* Guide = nullptr;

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
