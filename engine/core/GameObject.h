#pragma once
// Scene objects. Objects are shared-owned: a root object by the world, a child by its
// parent. Destroy is deferred to the end of the frame; a destroyed object tests as gone
// through WeakRef and IsDestroyed().
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakRef.h"

namespace engine {

class GameObject;
using GameObjectPtr = std::shared_ptr<GameObject>;

// Originals to copies, filled by Instantiate for Component::OnCloned.
class CloneMap {
 public:
  GameObject* Map(GameObject* original) const;
  Component* Map(Component* original) const;
  template <class T>
  std::shared_ptr<T> Map(const std::shared_ptr<T>& original) const {
    if (!original) return nullptr;
    Component* c = Map(static_cast<Component*>(original.get()));
    if (c == original.get()) return original;
    return std::static_pointer_cast<T>(c->shared_from_this());
  }
  template <class T>
  WeakRef<T> Map(const WeakRef<T>& original) const {
    return Map(original.Get());
  }
  std::shared_ptr<GameObject> MapObject(const std::shared_ptr<GameObject>& original) const;

 private:
  friend class GameObject;
  std::unordered_map<const GameObject*, GameObject*> m_Objects;
  std::unordered_map<const Component*, Component*> m_Components;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
  struct Private {};

 public:
  GameObject(Private, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  // A new object: a root of the world when parent is null.
  static GameObjectPtr Create(std::string name = "GameObject", Transform* parent = nullptr);
  // A new object outside the world (a template): it gets no callbacks until it is parented
  // under a world object or added as a root with World::AddRoot.
  static GameObjectPtr CreateDetached(std::string name = "GameObject");
  // A deep copy of the tree (components that can Clone()); parent null makes it a world root.
  static GameObjectPtr Instantiate(const GameObject& original, Transform* parent = nullptr);

  // Deferred to the end of the frame; children go with their parent.
  static void Destroy(GameObject* obj);
  static void Destroy(Component* component);
  static void DestroyImmediate(GameObject* obj);
  static void DontDestroyOnLoad(GameObject* obj);
  // The first active object with this name (roots first, then depth-first); "a/b" paths too.
  static GameObject* Find(std::string_view nameOrPath);
  template <class T>
  static std::shared_ptr<T> FindObjectOfType(bool includeInactive = false);

  const std::string& name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  const std::string& tag() const { return m_Tag; }
  void SetTag(std::string tag) { m_Tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
  int layer() const { return m_Layer; }
  void SetLayer(int layer) { m_Layer = layer; }

  bool activeSelf() const { return m_ActiveSelf; }
  bool activeInHierarchy() const { return m_ActiveInHierarchy; }
  void SetActive(bool active);

  Transform* transform() { return &m_Transform; }
  const Transform* transform() const { return &m_Transform; }

  bool IsDestroyed() const { return m_Destroyed; }
  bool IsDestroying() const { return m_Destroyed || m_PendingDestroy; }
  bool IsInWorld() const;
  bool IsDontDestroyOnLoad() const;

  template <class T, class... Args>
  std::shared_ptr<T> AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    AttachComponent(c);
    return c;
  }
  void AttachComponent(std::shared_ptr<Component> component);

  template <class T>
  std::shared_ptr<T> GetComponent() const {
    for (auto& c : m_Components)
      if (!c->IsDestroyed())
        if (auto t = std::dynamic_pointer_cast<T>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<std::shared_ptr<T>> GetComponents() const {
    std::vector<std::shared_ptr<T>> out;
    for (auto& c : m_Components)
      if (!c->IsDestroyed())
        if (auto t = std::dynamic_pointer_cast<T>(c)) out.push_back(t);
    return out;
  }
  template <class T>
  std::shared_ptr<T> GetComponentInChildren(bool includeInactive = false) const {
    std::shared_ptr<T> found;
    VisitTree(includeInactive, [&](const GameObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<std::shared_ptr<T>> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<std::shared_ptr<T>> out;
    VisitTree(includeInactive, [&](const GameObject& o) {
      for (auto& c : o.GetComponents<T>()) out.push_back(c);
      return true;
    });
    return out;
  }
  template <class T>
  std::shared_ptr<T> GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->ParentObject())
      if (auto c = o->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& Components() const { return m_Components; }

  GameObject* ParentObject() const {
    return m_Transform.parent() ? m_Transform.parent()->gameObject() : nullptr;
  }
  // Depth-first, this object first; the visitor returns false to stop.
  void VisitTree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

 private:
  friend class Transform;
  friend class World;
  friend class Component;
  // Recomputes active-in-hierarchy for this subtree and fires Awake/OnEnable/OnDisable.
  void RefreshActive();
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void MarkPendingDestroy();
  void FinishDestroy();
  static GameObjectPtr CloneTree(const GameObject& original, CloneMap& map);
  bool VisitTreeImpl(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

  std::string m_Name;
  std::string m_Tag = "Untagged";
  int m_Layer = 0;
  bool m_ActiveSelf = true;
  bool m_ActiveInHierarchy = false;
  bool m_PendingDestroy = false;
  bool m_Destroyed = false;
  bool m_IsWorldRoot = false;
  bool m_DontDestroyOnLoad = false;
  Transform m_Transform;
  std::vector<std::shared_ptr<Component>> m_Components;
};

template <class T>
std::shared_ptr<T> Component::GetComponent() const {
  return m_GameObject ? m_GameObject->GetComponent<T>() : nullptr;
}

}  // namespace engine

#include "engine/core/World.h"

namespace engine {
template <class T>
std::shared_ptr<T> GameObject::FindObjectOfType(bool includeInactive) {
  for (auto& root : World::Instance().Roots()) {
    if (auto c = root->GetComponentInChildren<T>(includeInactive)) return c;
  }
  return nullptr;
}
}  // namespace engine
