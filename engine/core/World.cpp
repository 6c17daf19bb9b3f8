#include "engine/core/World.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <typeinfo>

#include "engine/core/ComponentGuard.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"

namespace engine {

World& World::Instance() {
  static World w;
  return w;
}

void World::AddRoot(std::shared_ptr<GameObject> obj) {
  if (!obj || obj->IsDestroyed()) return;
  if (std::find(m_Roots.begin(), m_Roots.end(), obj) == m_Roots.end()) m_Roots.push_back(obj);
  obj->m_IsWorldRoot = true;
  obj->RefreshActive();
}

void World::RemoveRoot(GameObject* obj) {
  auto it = std::find_if(m_Roots.begin(), m_Roots.end(), [&](auto& r) { return r.get() == obj; });
  if (it != m_Roots.end()) m_Roots.erase(it);
  obj->m_IsWorldRoot = false;
}

void World::UnloadSceneObjects() {
  auto roots = m_Roots;
  for (auto& r : roots)
    if (!r->m_DontDestroyOnLoad) GameObject::Destroy(r.get());
}

namespace {
template <class F>
void GuardCall(Component& c, const char* what, F&& f) {
  GuardComponentCall(c, what, std::forward<F>(f));
}

// The walk works on copies of each list, so that callbacks may add components, reparent or
// destroy objects on the way. The copies live in buffers kept per nesting level (a deque:
// growing it leaves the levels in use where they are), so a frame's walk allocates nothing
// once the buffers have grown to the tree.
template <class T>
class WalkCopy {
 public:
  explicit WalkCopy(const std::vector<std::shared_ptr<T>>& from) : m_List(Level()) {
    m_List.assign(from.begin(), from.end());
  }
  ~WalkCopy() {
    m_List.clear();  // the references go now; the capacity stays for the next frame
    --Depth();
  }
  WalkCopy(const WalkCopy&) = delete;
  WalkCopy& operator=(const WalkCopy&) = delete;
  const std::vector<std::shared_ptr<T>>& List() const { return m_List; }

 private:
  static int& Depth() {
    static int depth = 0;
    return depth;
  }
  static std::vector<std::shared_ptr<T>>& Level() {
    static std::deque<std::vector<std::shared_ptr<T>>> levels;
    const int d = Depth()++;
    if (static_cast<size_t>(d) >= levels.size()) levels.emplace_back();
    return levels[static_cast<size_t>(d)];
  }
  std::vector<std::shared_ptr<T>>& m_List;
};

void VisitActive(GameObject& obj, const std::function<void(Component&)>& f) {
  if (!obj.activeInHierarchy() || obj.IsDestroying()) return;
  {
    const WalkCopy<Component> components(obj.Components());
    for (const auto& c : components.List()) {
      if (!c->IsActiveAndEnabled()) continue;
      f(*c);
      if (!obj.activeInHierarchy()) return;
    }
  }
  const WalkCopy<GameObject> children(obj.transform()->Children());
  for (const auto& child : children.List())
    if (child->ParentObject() == &obj) VisitActive(*child, f);
}
}  // namespace

void World::UpdateComponents() {
  const WalkCopy<GameObject> roots(m_Roots);
  for (const auto& r : roots.List()) {
    VisitActive(*r, [](Component& c) {
      if (!c.m_Started) {
        c.m_Started = true;
        GuardCall(c, "Start", [&] { c.Start(); });
        if (!c.IsActiveAndEnabled()) return;
      }
      if (c.WantsUpdate()) GuardCall(c, "Update", [&] { c.Update(); });
    });
  }
}

void World::LateUpdateComponents() {
  const WalkCopy<GameObject> roots(m_Roots);
  for (const auto& r : roots.List()) {
    VisitActive(*r, [](Component& c) {
      if (c.m_Started && c.WantsUpdate()) GuardCall(c, "LateUpdate", [&] { c.LateUpdate(); });
    });
  }
}

void World::QueueDestroy(std::shared_ptr<GameObject> obj) { m_DestroyObjects.push_back(std::move(obj)); }
void World::QueueDestroy(std::shared_ptr<Component> component) {
  m_DestroyComponents.push_back(std::move(component));
}

void World::FlushDestroys() {
  // Destroy callbacks may queue more; run until the queues stay empty (bounded against loops).
  for (int round = 0; round < 64 && (!m_DestroyObjects.empty() || !m_DestroyComponents.empty()); ++round) {
    auto components = std::move(m_DestroyComponents);
    m_DestroyComponents.clear();
    for (auto& c : components) {
      if (c->m_Destroyed) continue;
      GameObject* owner = c->m_GameObject;
      if (owner) owner->DeactivateComponent(*c);
      c->m_Destroyed = true;
      if (c->m_Awoken) GuardCall(*c, "OnDestroy", [&] { c->OnDestroy(); });
      if (owner) {
        auto& list = owner->m_Components;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
      }
    }
    auto objects = std::move(m_DestroyObjects);
    m_DestroyObjects.clear();
    for (auto& o : objects) o->FinishDestroy();
  }
}

void World::Clear() {
  m_DestroyComponents.clear();
  m_DestroyObjects.clear();
  auto roots = m_Roots;
  for (auto& r : roots) r->FinishDestroy();
  m_Roots.clear();
  m_SceneName = "Boot";
}

}  // namespace engine
