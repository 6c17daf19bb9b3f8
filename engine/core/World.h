#pragma once
// The set of root objects that receive callbacks, the per-frame update sweep and the
// end-of-frame destroy queue.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Component;

class World {
 public:
  static World& Instance();

  const std::vector<std::shared_ptr<GameObject>>& Roots() const { return m_Roots; }
  void AddRoot(std::shared_ptr<GameObject> obj);
  // Name of the active scene; content loading sets it.
  const std::string& ActiveSceneName() const { return m_SceneName; }
  void SetActiveSceneName(std::string name) { m_SceneName = std::move(name); }
  // Destroys every root not marked to survive scene changes (deferred like Destroy).
  void UnloadSceneObjects();

  // Start for components that have not started, then Update on all active and enabled.
  void UpdateComponents();
  void LateUpdateComponents();
  // Runs the deferred destroys queued so far (and those queued while running them).
  void FlushDestroys();
  // Destroys everything at once: test isolation and process end.
  void Clear();

 private:
  friend class GameObject;
  friend class Transform;
  void RemoveRoot(GameObject* obj);
  void QueueDestroy(std::shared_ptr<GameObject> obj);
  void QueueDestroy(std::shared_ptr<Component> component);

  std::vector<std::shared_ptr<GameObject>> m_Roots;
  std::vector<std::shared_ptr<GameObject>> m_DestroyObjects;
  std::vector<std::shared_ptr<Component>> m_DestroyComponents;
  std::string m_SceneName = "Boot";
};

}  // namespace engine
