/*
 * Keeps the table of modules behind the framework's root and drives it. Factories are installed
 * per slot, CreateModules turns them into modules and publishes each through its static Orv
 * pointer, Initialize starts the coroutine that initialises them one after another, and Update
 * ticks them once that is done. The table is one function-local static shared by the static
 * functions and the root object. The free functions at the end pass handlers and data events to
 * the event module, and registering or raising creates the modules if that slot is still empty.
 */
#include "framework/core/Orv.h"

#include <array>

#include "engine/core/AppInfo.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "framework/core/Orv_CoreModules.h"
#include "framework/core/Orv_Format.h"
#include "framework/core/Orv_FrameConfig.h"
#include "framework/core/Orv_Lifecycle.h"
#include "framework/core/Orv_TypeName.h"

namespace Orv_Runtime {
namespace {
// Both arrays are indexed by slot value. The modules are owned here and the static Orv pointers
// only refer to them, so a pointer must be emptied before its module is destroyed.
struct RootState {
  std::array<Orv::ModuleFactory, Orv_ModSlotCount> factories;
  std::array<std::unique_ptr<IOrv_Module>, Orv_ModSlotCount> modules;
  std::function<void()> releaseBootCodeUnits;
  bool coreInstalled = false;
  // At process exit the slots are emptied before any module goes, so objects a module owns
  // (entities, panels) find no half-destroyed module behind a slot while they are dropped.
  ~RootState() {
#define ORV_MOD_SLOT_EMPTY(slot, iface) Orv::slot = nullptr;
    ORV_MOD_SLOTS(ORV_MOD_SLOT_EMPTY)
#undef ORV_MOD_SLOT_EMPTY
    for (auto it = modules.rbegin(); it != modules.rend(); ++it) it->reset();
  }
};
// Built on the first call, so InstallModule works even from another file's static initialiser.
RootState& State() {
  static RootState s;
  return s;
}
}  // namespace

const char* Orv_ModSlotName(Orv_ModSlot slot) {
#define ORV_MOD_SLOT_NAME(slot, iface) #slot,
  static constexpr const char* names[] = {ORV_MOD_SLOTS(ORV_MOD_SLOT_NAME)};
#undef ORV_MOD_SLOT_NAME
  const auto i = static_cast<size_t>(slot);
  return i < Orv_ModSlotCount ? names[i] : "?";
}

void Orv::InstallModule(Orv_ModSlot slot, ModuleFactory factory) {
  State().factories[static_cast<size_t>(slot)] = std::move(factory);
}

// A null m empties the slot: the cast yields null and the check after the switch lets it pass. A
// module of the wrong class also leaves the slot null, then throws.
void Orv::FillSlot(Orv_ModSlot slot, IOrv_Module* m) {
  // The interface of each slot, checked once at creation.
  bool ok = true;
  switch (slot) {
#define ORV_MOD_SLOT_FILL(slot, iface)     \
  case Orv_ModSlot::slot:                  \
    ok = (slot = dynamic_cast<iface*>(m)); \
    break;
    ORV_MOD_SLOTS(ORV_MOD_SLOT_FILL)
#undef ORV_MOD_SLOT_FILL
  }
  if (!ok && m)
    throw std::logic_error(std::string("module ") + Orv_TypeName::FullOf(*m) +
                           " does not implement the interface of slot " + Orv_ModSlotName(slot));
}

void Orv::CreateModules() {
  auto& s = State();
  if (!s.coreInstalled) {
    // Set before the install call, so a nested CreateModules would not install the core a second
    // time.
    s.coreInstalled = true;
    Orv_InstallCoreModules();
  }
  for (size_t i = 0; i < Orv_ModSlotCount; ++i) {
    // Existing modules are kept: repeated calls fill only empty slots, and a factory installed
    // after its slot's module was made has no effect on it.
    if (s.modules[i] || !s.factories[i]) continue;
    std::unique_ptr<IOrv_Module> module = s.factories[i]();
    if (!module) continue;
    const auto slot = static_cast<Orv_ModSlot>(i);
    try {
      FillSlot(slot, module.get());
    } catch (const std::exception& e) {
      FillSlot(slot, nullptr);
      engine::Console::Error(e.what());
      continue;
    }
    s.modules[i] = std::move(module);
  }
}

bool Orv::HasModuleFactory(Orv_ModSlot slot) {
  return static_cast<bool>(State().factories[static_cast<size_t>(slot)]);
}

IOrv_Module* Orv::GetModule(Orv_ModSlot slot) { return State().modules[static_cast<size_t>(slot)].get(); }

void Orv::SetReleaseBootCodeUnits(std::function<void()> release) {
  State().releaseBootCodeUnits = std::move(release);
}

Orv::Orv() { CreateModules(); }
Orv::~Orv() = default;

void Orv::Initialize(std::function<void()> logicAction) {
  // Picks up factories installed since the constructor ran.
  CreateModules();
  m_LogicAction = std::move(logicAction);
  Log->Log(Orv_Format("Screen.currentResolution.refreshRate : {0}", {engine::AppInfo::refreshRate()}), {});
  engine::AppInfo::SetVSyncCount(0);
  engine::AppInfo::SetTargetFrameRate(engine::AppInfo::refreshRate());
  engine::AppInfo::SetSleepTimeout(Orv_FrameConfig::ScreenTimeout);
  Orv_Lifecycle::Install();
  engine::Tasks::Start(InitializeMod(), gameObject());
}

engine::Task Orv::InitializeMod() {
  for (Orv_ModSlot slot : Orv_InitializeOrder) {
    IOrv_Module* module = GetModule(slot);
    if (!module) continue;  // its layer is not linked in
    co_await module->Initialize();
  }
  if (auto& release = State().releaseBootCodeUnits) release();
  // Opens Update's gate only after the last module's routine has ended, so no module is ticked
  // half initialised.
  m_IsInitialization = true;
  if (m_LogicAction) {
    m_LogicAction();
    m_LogicAction = nullptr;
  }
}

void Orv::Update() {
  if (!m_IsInitialization) return;
  for (Orv_ModSlot slot : Orv_TickOrder) {
    // While the run stands still (the application in the background), no timer fires.
    if (slot == Orv_ModSlot::Timer && Orv_Lifecycle::IsPaused()) continue;
    if (IOrv_Module* module = GetModule(slot))
      module->Running(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
  }
}

// Pointers go first, then the modules in reverse slot order, as at process exit. With the
// factories and the core flag cleared too, the next CreateModules installs the core factories
// afresh.
void Orv::ResetForTesting() {
  Orv_Lifecycle::Reset();
  auto& s = State();
  for (size_t i = 0; i < Orv_ModSlotCount; ++i) FillSlot(static_cast<Orv_ModSlot>(i), nullptr);
  for (auto it = s.modules.rbegin(); it != s.modules.rend(); ++it) it->reset();
  for (auto& f : s.factories) f = nullptr;
  s.coreInstalled = false;
  s.releaseBootCodeUnits = nullptr;
  Orv_MonoSingleton<Orv>::ResetForTesting();
}

// The event module needs no initialisation, so singletons made before the root may still
// register: the slots are filled on that first use.
void Orv_RegisterEventHandler(IOrv_EventHandler* handler) {
  if (!Orv::Event) Orv::CreateModules();
  Orv::Event->Add(handler);
}
// Creates nothing: with an empty slot there is no list to leave, so handlers destroyed after the
// table has emptied its slots pass through here without effect.
void Orv_UnregisterEventHandler(IOrv_EventHandler* handler) {
  if (Orv::Event) Orv::Event->Remove(handler);
}
void Orv_CallObserveEvent(std::string_view ev, const Orv_Args& argvs) {
  if (!Orv::Event) Orv::CreateModules();
  Orv::Event->Call(ev, std::make_shared<Orv_ObjectArray>(argvs));
}

}  // namespace Orv_Runtime
