#pragma once
// A logical scene: optionally a scene file of the content catalog (loaded additively and
// made active) and a list of object templates to preload.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "framework/core/Orv_Object.h"

namespace Orv_Runtime {

class Orv_Entity;

class Orv_BaseScene : public virtual Orv_Object {
 public:
  Orv_BaseScene();
  ~Orv_BaseScene() override = default;

  const std::string& ScenePath() const { return _m_ScenePath; }
  const std::shared_ptr<engine::SceneInstance>& SceneInstance() const { return m_SceneInstance; }
  // The engine scene's name (its key), empty without a scene file.
  std::string Scene() const { return m_SceneInstance ? m_SceneInstance->Name : std::string(); }
  const std::string& SceneName() const { return m_SceneName; }
  const std::vector<std::string>& ScenePreLoads() const { return _m_ScenePreLoads; }

  virtual engine::Task PreEnterScene();
  virtual void EnterScene() {}
  // May return no task (an invalid one): nothing to wait for.
  virtual engine::Task Preload();
  virtual float GetPreLoadProgress() { return 0.f; }
  virtual void Dispose() { m_RootSceneObjects.clear(); }

  void SetSceneInstance(std::shared_ptr<engine::SceneInstance> sceneInstance);
  engine::Transform* GetRootTransform(const std::string& rootName);
  std::shared_ptr<Orv_Entity> CreateEntity(const std::string& rootName);

 protected:
  std::shared_ptr<engine::SceneInstance> m_SceneInstance;
  std::string m_SceneName;
  std::string _m_ScenePath;
  std::map<std::string, engine::WeakRef<engine::GameObject>> m_RootSceneObjects;
  std::vector<std::string> _m_ScenePreLoads;

 private:
  friend class Orv_Mod_Scene;
  // The class name is known only once the object is complete.
  void NameAfterClass();
};

}  // namespace Orv_Runtime
