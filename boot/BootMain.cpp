/*
 * Carries the start from the boot scene to the game's entry: Start prepares the bundle cache, runs
 * the catalog's init as a task, then the content update, and BootStart comes last as the callback
 * of that chain. Instance is set in Awake, so other objects can reach this one before the chain
 * begins.
 */
#include "boot/BootMain.h"

#include "boot/AddressMgr.h"
#include "boot/BootMainConfig.h"
#include "boot/BundleMgr.h"
#include "boot/ContentUpdate.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"

void BootMain::Awake() { Instance = this; }

void BootMain::OnDestroy() {
  // If a newer BootMain has taken over Instance, the older one's end must not clear it.
  if (Instance == this) Instance = nullptr;
}

void BootMain::Start() { Initialize(); }

engine::GameObject* BootMain::HostObject() { return Instance ? Instance->gameObject() : nullptr; }

void BootMain::Initialize() {
  BundleMgr::Instance().Initialize();
  auto& address = Res::AddressMgr::Instance();
  // Between the catalog and the hand-over: the content update (it only logs one line when
  // no content store is configured).
  engine::Tasks::Start(address.DoInit([] { ContentUpdate::Start([] { BootMain::BootStart(nullptr); }); }),
                       address.gameObject());
}

// Everything is looked up before the entry is called, so a false result means that no game code
// was run from here.
bool BootMain::BootStart(const std::map<std::string, std::shared_ptr<engine::TextAsset>>*) {
  LevelConfig = CodeModules::Find(BootMainConfig::GameModuleName);
  if (!LevelConfig) {
    engine::Console::Error("boot: the game's code module \"" + BootMainConfig::GameModuleName +
                           "\" is not loaded");
    return false;
  }
  FrameConfig = CodeModules::Find(BootMainConfig::FrameModuleName);
  if (!FrameConfig) {
    engine::Console::Error(std::string("boot: the framework's code module \"") +
                           BootMainConfig::FrameModuleName + "\" is not loaded");
    return false;
  }
  // Type and method are matched as strings: renaming either in the game's module shows up only at
  // run time, as the error below.
  const CodeModule::StaticMethod* boot = LevelConfig->FindStaticMethod("StartUp", "Boot");
  if (!boot) {
    engine::Console::Error("boot: " +
                           std::string(LevelConfig->HasType("StartUp") ? "the method \"Boot\" of \"StartUp\""
                                                                       : "the type \"StartUp\"") +
                           " is missing in \"" + LevelConfig->Name() + "\"");
    return false;
  }
  (*boot)();
  return true;
}
