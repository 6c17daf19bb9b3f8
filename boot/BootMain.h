#pragma once
// The first code that runs: on the boot scene, it makes the bundle cache and the content
// catalog ready, then finds the game's code module among the application's modules and
// calls its entry "StartUp"."Boot" by name. Its object lives for the whole run and hosts
// the frame tasks other layers start on it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "boot/CodeModule.h"
#include "engine/core/Component.h"

class BootLoadingPanel;
namespace Res {
class Orv_AddressOpInfo;
}
namespace engine {
class TextAsset;
}

class BootMain : public engine::Component {
 public:
  // Not read by the boot order below; slots for a content-update step.
  std::shared_ptr<BootLoadingPanel> loadingPanle;
  std::shared_ptr<Res::Orv_AddressOpInfo> downResOpInfo;
  int64_t NeedDownloadSize = 0;
  float PreProgress = 0;
  float FrameCountTick = 0;

  static inline BootMain* Instance = nullptr;
  // The framework's and the game's code modules; the framework root clears both once its
  // modules are up.
  static inline CodeModulePtr FrameConfig;
  static inline CodeModulePtr LevelConfig;
  static inline std::vector<std::string> AotMetadataConfigs;

  // Bundle cache, then the content catalog as a frame task that ends in BootStart.
  void Initialize();
  // Finds the two modules and calls "StartUp"."Boot". allDlls is not read. False (with an
  // error line) when a module, the type or the method is missing.
  static bool BootStart(const std::map<std::string, std::shared_ptr<engine::TextAsset>>* allDlls);

  // The scene object BootMain.Instance lives on (frame tasks are started on it).
  static engine::GameObject* HostObject();

  bool WantsUpdate() const override { return false; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
