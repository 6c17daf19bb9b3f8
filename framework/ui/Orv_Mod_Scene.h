/*
 * Declares a scene module that keeps the current scene and a separate loading scene side by side,
 * with one status value beside them. LoadScene returns nothing while the private routines return
 * engine::Task, so a caller follows a change through the status and the two event calls.
 */
#pragma once
// Switches between logical scenes behind the loading screen, reporting a tip text and a
// progress value while it works; hides the boot screen's canvas once the framework's own
// screens are up.
#include <functional>
#include <memory>
#include <string>

#include "boot/Orv_AddressOpInfo.h"
#include "engine/core/GameObject.h"
#include "framework/core/IOrv_Mod_Scene.h"
#include "framework/ui/Orv_BaseScene.h"
#include "framework/ui/Orv_SceneEvents.h"

namespace Orv_Runtime {

class Orv_Mod_Scene : public IOrv_Mod_Scene {
 public:
  static constexpr const char* TipLoadingScene = "Loading scene";
  static constexpr const char* TipLoadingResource = "Loading resource";

  Orv_Mod_Scene();
  engine::Task Initialize() override;
  void Running(float elapseSeconds, float realElapseSeconds) override;

  using IOrv_Mod_Scene::LoadScene;
  // The using line above keeps the base overloads of LoadScene visible; this override would
  // otherwise hide them from calls made on this class.
  void LoadScene(const Orv_Type& type, bool ignoreLoading) override;
  std::string GetCurSceneName() override;
  bool IsScenePreLoadObj(const std::string& key) override;
  void HideBootMainCanvas() override;

  Orv_LoadingStatus LoadingStatus() const { return m_LoadingStatus; }
  const std::shared_ptr<Orv_BaseScene>& CurrentScene() const { return m_CurrentScene; }
  const std::shared_ptr<Orv_BaseScene>& LoadingScene() const { return m_LoadingScene; }
  // Null once the canvas object is gone, since the member is a weak reference. The raw pointer
  // does not keep the object alive either, so don't store it.
  engine::GameObject* BootMainCanvas() const { return m_BootMainCanvas.Get().get(); }

  void CallEventShowTip(const std::string& tip);
  void CallEventShowProgress(float progress);

 private:
  // The type comes in as a pointer, and a coroutine copies just that pointer into its frame, so
  // the Orv_Type must outlive the task.
  engine::Task LoadSceneRoutine(const Orv_Type* type, bool ignoreLoading);
  engine::Task LoadSceneEnd();
  void StartLoadSceneEnd();
  std::function<void(engine::GameObjectPtr)> PreloadArrival(std::shared_ptr<size_t> arrived, size_t count);

  Orv_LoadingStatus m_LoadingStatus = Orv_LoadingStatus::Empty;
  std::string m_LoadingSceneName;
  engine::WeakRef<engine::GameObject> m_BootMainCanvas;
  std::shared_ptr<Orv_BaseScene> m_CurrentScene;
  std::shared_ptr<Orv_BaseScene> m_LoadingScene;
  std::shared_ptr<Res::Orv_AddressOpInfo> m_OperationData;
  std::shared_ptr<Orv_FrameLoadingTipEvent> m_FrameLoadingTipEvent;
  std::shared_ptr<Orv_FrameLoadingProgressEvent> m_FrameLoadingProgressEvent;
  bool m_BootCanvasHidden = false;
  std::shared_ptr<int> m_Life = std::make_shared<int>(0);
};

}  // namespace Orv_Runtime
