/*
 * Switches between logical scenes as a chain of coroutines. LoadSceneRoutine covers the screen,
 * disposes the old scene, creates the new one, loads its scene file if it has one, runs its
 * preload and requests its objects. The last object to arrive starts LoadSceneEnd, which activates
 * the engine scene, enters the logical one and opens the loading screen. Meanwhile Running turns
 * the loading status into progress events. After their waits the switch routines check m_Life
 * before touching the module again.
 */
#include "framework/ui/Orv_Mod_Scene.h"

#include <algorithm>

#include "boot/AddressMgr.h"
#include "engine/core/World.h"
#include "framework/core/Orv.h"
#include "framework/core/Orv_FrameConfig.h"
#include "framework/core/Orv_Guard.h"
#include "framework/ui/Orv_FrameLoadingPanel.h"

namespace Orv_Runtime {

// Callbacks and predicates for the routines below are made here, outside the coroutine
// bodies: this compiler destroys a capturing lambda created inside a coroutine twice when
// it is converted to a std::function argument.
namespace {
std::function<void(engine::GameObjectPtr)> CountArrival(std::shared_ptr<size_t> arrived) {
  // The object itself is not looked at, so a null one counts as arrived too and cannot stall the
  // wait.
  return [arrived](engine::GameObjectPtr) { ++*arrived; };
}
engine::WaitUntil WaitCovered(std::weak_ptr<Orv_FrameLoadingPanel> weak) {
  return engine::WaitUntil([weak] {
    // A panel that is gone ends the wait as well; otherwise the switch would hang on a flag nobody
    // can set.
    auto p = weak.lock();
    return !p || p->IsEnter;
  });
}
}  // namespace

std::function<void(engine::GameObjectPtr)> Orv_Mod_Scene::PreloadArrival(std::shared_ptr<size_t> arrived,
                                                                         size_t count) {
  std::weak_ptr<int> life = m_Life;
  return [this, life, arrived, count](engine::GameObjectPtr) {
    // Checked before any member is used, since an object may arrive after the module is gone.
    if (life.expired()) return;
    // With three keys the first two arrivals only count, and the third starts the end phase.
    if (++*arrived == count) StartLoadSceneEnd();
  };
}

Orv_Mod_Scene::Orv_Mod_Scene()
    : m_FrameLoadingTipEvent(std::make_shared<Orv_FrameLoadingTipEvent>()),
      m_FrameLoadingProgressEvent(std::make_shared<Orv_FrameLoadingProgressEvent>()) {}

engine::Task Orv_Mod_Scene::Initialize() {
  const std::vector<std::string> keys = Orv_FrameConfig::ObjectPreLoads;
  if (keys.empty()) co_return;
  auto arrived = std::make_shared<size_t>(0);
  // All requests go out before the wait begins, so no object waits for the one before it.
  for (const auto& key : keys) Orv::Gobj->GetObjAsset(key, CountArrival(arrived));
  while (*arrived < keys.size()) co_await engine::NextFrame{};
}

void Orv_Mod_Scene::Running(float, float) {
  // Progress comes from the scene object during its preload and from the load operation while the
  // scene file loads. In the Empty status nothing is sent.
  if (m_LoadingStatus == Orv_LoadingStatus::LoadingResource && m_LoadingScene)
    CallEventShowProgress(m_LoadingScene->GetPreLoadProgress());
  else if (m_LoadingStatus == Orv_LoadingStatus::LoadingScene && m_OperationData)
    CallEventShowProgress(m_OperationData->Pregress());
}

void Orv_Mod_Scene::LoadScene(const Orv_Type& type, bool ignoreLoading) {
  // The routine keeps this pointer across its waits, so the type must stay alive until the scene
  // has been created.
  engine::Tasks::Start(LoadSceneRoutine(&type, ignoreLoading));
}

engine::Task Orv_Mod_Scene::LoadSceneRoutine(const Orv_Type* type, bool ignoreLoading) {
  std::weak_ptr<int> life = m_Life;
  m_LoadingStatus = Orv_LoadingStatus::Empty;
  const std::string name = type->Name;
  // The scene last requested is ignored, also after it has finished loading.
  if (m_LoadingSceneName == name) co_return;
  m_LoadingSceneName = name;

  if (!ignoreLoading) {
    Orv::UI->OpenPanel<Orv_FrameLoadingPanel>(Orv_Args{});
    if (auto panel = Orv::UI->GetPanel<Orv_FrameLoadingPanel>()) {
      std::weak_ptr<Orv_FrameLoadingPanel> weak = panel;
      // The strong reference is dropped before waiting, so the coroutine does not keep the panel
      // alive and the weak one can expire.
      panel = nullptr;
      engine::WaitUntil covered = WaitCovered(weak);
      co_await covered;
      if (life.expired()) co_return;
    }
  }

  if (m_CurrentScene && m_CurrentScene->SceneName() == name) co_return;
  if (m_CurrentScene) {
    std::shared_ptr<engine::SceneInstance> old;
    // Fetched before Dispose and held locally, because the unload below still needs it.
    if (!m_CurrentScene->ScenePath().empty()) old = m_CurrentScene->SceneInstance();
    m_CurrentScene->Dispose();
    if (old) Res::AddressMgr::Instance().UnLoadSceneAsync(old);
  }

  std::shared_ptr<Orv_BaseScene> scene;
  try {
    // A type without a factory gives null and so ends in the same error as a type that is not a
    // scene.
    std::shared_ptr<Orv_Object> made = type->Create ? type->Create() : nullptr;
    scene = std::dynamic_pointer_cast<Orv_BaseScene>(made);
    if (!scene)
      throw std::runtime_error("type " + type->FullName + " is not a scene class that can be created");
    // Needed before the switch goes on: later checks compare SceneName() with the requested name.
    scene->NameAfterClass();
  } catch (...) {
    // The loading screen stays up: nothing can be shown in its place.
    Orv::Log->LogError(Orv_LogObject(Orv_CurrentExceptionText()));
    co_return;
  }
  // Published now so that Running can ask it for preload progress.
  m_LoadingScene = scene;
  // Memory of the old scene goes with its last reference; nothing to collect here.

  if (!scene->ScenePath().empty()) {
    CallEventShowTip(TipLoadingScene);
    m_OperationData =
        Res::AddressMgr::Instance().LoadSceneAsync(scene->ScenePath(), engine::LoadSceneMode::Additive);
    m_LoadingStatus = Orv_LoadingStatus::LoadingScene;
    // The local copy keeps the operation alive through the wait, as the member can be replaced or
    // cleared meanwhile.
    auto op = m_OperationData;
    co_await *op;
    if (life.expired()) co_return;
    auto instance = op->GetResAs<engine::SceneInstance>();
    // A failed load is only logged; the switch goes on with a scene that has no instance.
    if (!instance) Orv::Log->LogError("scene {0} load {1} fail", {name, scene->ScenePath()});
    scene->SetSceneInstance(instance);
  }

  // Called after SetSceneInstance, so the preload can already look up the scene's roots.
  engine::Task preload = scene->Preload();
  CallEventShowTip(TipLoadingResource);
  m_LoadingStatus = Orv_LoadingStatus::LoadingResource;
  if (preload.Valid()) co_await preload;
  if (life.expired()) co_return;

  // Only now does the new scene become current; until here GetCurSceneName still gives the old
  // one.
  m_CurrentScene = scene;
  m_LoadingScene = nullptr;
  const std::vector<std::string> keys = scene->ScenePreLoads();
  // With no objects to wait for, no arrival would ever start the end phase, so it is started here.
  if (keys.empty()) {
    StartLoadSceneEnd();
    co_return;
  }
  auto arrived = std::make_shared<size_t>(0);
  const size_t count = keys.size();
  for (const auto& key : keys) Orv::Gobj->GetObjAsset(key, PreloadArrival(arrived, count));
}

void Orv_Mod_Scene::StartLoadSceneEnd() { engine::Tasks::Start(LoadSceneEnd()); }

engine::Task Orv_Mod_Scene::LoadSceneEnd() {
  std::weak_ptr<int> life = m_Life;
  // Held locally, so the scene entered after the wait is the one this call began with, even if the
  // current scene has changed.
  std::shared_ptr<Orv_BaseScene> scene = m_CurrentScene;
  if (!scene) co_return;
  if (!scene->ScenePath().empty() && scene->SceneInstance())
    engine::World::Instance().SetActiveSceneName(scene->SceneInstance()->Name);
  m_OperationData = nullptr;
  // Stops Running from sending progress while the scene is being entered.
  m_LoadingStatus = Orv_LoadingStatus::Empty;
  engine::Task preEnter = scene->PreEnterScene();
  co_await preEnter;
  if (life.expired()) co_return;
  scene->EnterScene();
  // An older switch must not close the loading screen of a newer one.
  if (m_CurrentScene && m_LoadingSceneName == m_CurrentScene->SceneName())
    if (auto panel = Orv::UI->GetPanel<Orv_FrameLoadingPanel>()) panel->QuitLoading(nullptr);
}

std::string Orv_Mod_Scene::GetCurSceneName() {
  return m_CurrentScene ? m_CurrentScene->SceneName() : std::string();
}

bool Orv_Mod_Scene::IsScenePreLoadObj(const std::string& key) {
  if (!m_CurrentScene) return false;
  const auto& keys = m_CurrentScene->ScenePreLoads();
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void Orv_Mod_Scene::HideBootMainCanvas() {
  if (m_BootCanvasHidden) return;
  engine::GameObject* canvas = engine::GameObject::Find("Main/Canvas");
  // The flag stays unset when the canvas is not found, so a later call looks again.
  if (!canvas) return;
  m_BootMainCanvas = canvas->shared_from_this();
  m_BootCanvasHidden = true;
  canvas->SetActive(false);
}

void Orv_Mod_Scene::CallEventShowTip(const std::string& tip) {
  // One event object is reused for all tips, so a handler that keeps it will see its text change
  // with the next call.
  m_FrameLoadingTipEvent->TipString = tip;
  Orv::Event->Call(Orv_EventIdView(typeid(Orv_FrameLoadingTipEvent)), m_FrameLoadingTipEvent);
}

void Orv_Mod_Scene::CallEventShowProgress(float progress) {
  m_FrameLoadingProgressEvent->Progress = progress;
  Orv::Event->Call(Orv_EventIdView(typeid(Orv_FrameLoadingProgressEvent)), m_FrameLoadingProgressEvent);
}

}  // namespace Orv_Runtime
