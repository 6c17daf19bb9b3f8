/*
 * Builds, activates, copies and destroys trees of scene objects and calls the lifecycle methods of
 * their components. An object is active when it and its ancestors are switched on and their root
 * belongs to the world; RefreshActive works this out from the parent down, with one Awake per
 * component and OnEnable and OnDisable in pairs. Callbacks may change the tree meanwhile, so
 * RefreshActive and FinishDestroy walk copies of the lists and hold a shared pointer to the
 * object. Destroy only marks and queues an object, while FinishDestroy takes it apart. Instantiate
 * copies a tree outside the world, lets the clones remap their references, then places it.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "engine/core/ComponentGuard.h"
#include "engine/core/Console.h"

namespace engine {
namespace {
template <class F>
void Guard(Component& c, const char* what, F&& f) {
  GuardComponentCall(c, what, std::forward<F>(f));
}
}  // namespace

// ---------------------------------------------------------------- Component

std::shared_ptr<GameObject> Component::GetGameObject() const {
  return m_GameObject ? m_GameObject->shared_from_this() : nullptr;
}

Transform* Component::transform() const { return m_GameObject ? m_GameObject->transform() : nullptr; }

const std::string& Component::name() const {
  static const std::string empty;
  return m_GameObject ? m_GameObject->name() : empty;
}

bool Component::IsActiveAndEnabled() const {
  return !m_Destroyed && m_Enabled && m_GameObject && m_GameObject->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (m_Enabled == on) return;
  m_Enabled = on;
  // On an inactive object only the flag changes; ActivateComponent reads it once the object
  // becomes active.
  if (!m_GameObject || m_Destroyed || !m_GameObject->activeInHierarchy()) return;
  if (on)
    m_GameObject->ActivateComponent(*this);
  else
    m_GameObject->DeactivateComponent(*this);
}

// ---------------------------------------------------------------- CloneMap

GameObject* CloneMap::Map(GameObject* original) const {
  // An object outside the copied tree maps to itself, so a clone keeps its references to things
  // that were not copied.
  auto it = m_Objects.find(original);
  return it == m_Objects.end() ? original : it->second;
}

Component* CloneMap::Map(Component* original) const {
  auto it = m_Components.find(original);
  return it == m_Components.end() ? original : it->second;
}

std::shared_ptr<GameObject> CloneMap::MapObject(const std::shared_ptr<GameObject>& original) const {
  if (!original) return nullptr;
  GameObject* o = Map(original.get());
  return o == original.get() ? original : o->shared_from_this();
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(Private, std::string name) : m_Name(std::move(name)), m_Transform(this) {}

GameObject::~GameObject() {
  // A component is shared and can outlive its object; without this its back pointer would dangle.
  for (auto& c : m_Components) c->m_GameObject = nullptr;
}

GameObjectPtr GameObject::CreateDetached(std::string name) {
  return std::make_shared<GameObject>(Private{}, std::move(name));
}

GameObjectPtr GameObject::Create(std::string name, Transform* parent) {
  auto obj = CreateDetached(std::move(name));
  if (parent)
    obj->m_Transform.SetParent(parent, false);
  else
    World::Instance().AddRoot(obj);
  return obj;
}

bool GameObject::IsInWorld() const {
  const GameObject* o = this;
  while (o->ParentObject()) o = o->ParentObject();
  return o->m_IsWorldRoot;
}

bool GameObject::IsDontDestroyOnLoad() const {
  const GameObject* o = this;
  while (o->ParentObject()) o = o->ParentObject();
  return o->m_DontDestroyOnLoad;
}

void GameObject::SetActive(bool active) {
  if (m_ActiveSelf == active) return;
  m_ActiveSelf = active;
  RefreshActive();
}

void GameObject::AttachComponent(std::shared_ptr<Component> component) {
  if (!component || m_Destroyed) return;
  component->m_GameObject = this;
  // Listed before activation, so that Awake can already find the component through GetComponent.
  m_Components.push_back(component);
  if (m_ActiveInHierarchy) ActivateComponent(*component);
}

void GameObject::ActivateComponent(Component& c) {
  if (c.m_Destroyed) return;
  if (!c.m_Awoken) {
    // Set before the call, so that an activation nested inside Awake cannot run it a second time.
    c.m_Awoken = true;
    Guard(c, "Awake", [&] { c.Awake(); });
  }
  // Awake may have disabled or destroyed the component or switched the object off, so everything
  // is tested after it. m_EnableCalled keeps a repeated activation from sending OnEnable twice.
  if (c.m_Enabled && !c.m_EnableCalled && m_ActiveInHierarchy && !c.m_Destroyed) {
    c.m_EnableCalled = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
  }
}

void GameObject::DeactivateComponent(Component& c) {
  // A component that was disabled when its object became active had no OnEnable, so it gets no
  // OnDisable either.
  if (!c.m_EnableCalled) return;
  c.m_EnableCalled = false;
  Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void GameObject::RefreshActive() {
  const GameObject* parent = ParentObject();
  // A root outside the world counts as inactive, and its children take that over, which is why a
  // detached tree gets no callbacks. A child that is switched on under an inactive parent also
  // yields false here.
  const bool now = !m_Destroyed && m_ActiveSelf && (parent ? parent->m_ActiveInHierarchy : m_IsWorldRoot);
  // The children depend on this object only through this flag, so when it is unchanged the subtree
  // needs no visit.
  if (now == m_ActiveInHierarchy) return;
  m_ActiveInHierarchy = now;
  auto keepAlive = shared_from_this();
  auto components = m_Components;
  for (auto& c : components) {
    if (now)
      ActivateComponent(*c);
    else
      DeactivateComponent(*c);
    // A callback may have flipped the state again; the nested refresh did the rest.
    if (m_ActiveInHierarchy != now) return;
  }
  auto children = m_Transform.m_Children;
  // A callback may have moved a child to another parent, whose state then decides; such a child is
  // skipped.
  for (auto& child : children)
    if (child->ParentObject() == this) child->RefreshActive();
}

void GameObject::VisitTree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
  VisitTreeImpl(includeInactive, visit);
}

bool GameObject::VisitTreeImpl(bool includeInactive,
                               const std::function<bool(const GameObject&)>& visit) const {
  // True means carry on with the siblings: a destroyed or inactive object hides its own subtree
  // only. False from the visitor ends the whole walk.
  if (m_Destroyed) return true;
  if (!includeInactive && !m_ActiveInHierarchy) return true;
  if (!visit(*this)) return false;
  for (auto& c : m_Transform.m_Children)
    if (!c->VisitTreeImpl(includeInactive, visit)) return false;
  return true;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  const size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view head = nameOrPath.substr(0, slash);
    for (auto& root : World::Instance().Roots()) {
      if (!root->activeInHierarchy() || root->name() != head) continue;
      // For "a/b/c" the root must be named "a" and its transform looks up "b/c". If that fails or
      // the result is inactive, the next root with the same name is tried.
      if (Transform* t = root->transform()->Find(nameOrPath.substr(slash + 1)))
        if (t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
  }
  GameObject* found = nullptr;
  for (auto& root : World::Instance().Roots()) {
    root->VisitTree(false, [&](const GameObject& o) {
      if (o.name() == nameOrPath) found = const_cast<GameObject*>(&o);
      return found == nullptr;
    });
    if (found) break;
  }
  return found;
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  GameObject* root = obj;
  while (root->ParentObject()) root = root->ParentObject();
  // The flag is kept on the root, where IsDontDestroyOnLoad reads it, so the whole tree is covered
  // even when a child was passed.
  root->m_DontDestroyOnLoad = true;
}

void GameObject::Destroy(GameObject* obj) {
  if (!obj || obj->IsDestroying()) return;
  obj->MarkPendingDestroy();
  World::Instance().QueueDestroy(obj->shared_from_this());
}

void GameObject::Destroy(Component* component) {
  if (!component || component->m_Destroyed) return;
  World::Instance().QueueDestroy(component->shared_from_this());
}

void GameObject::DestroyImmediate(GameObject* obj) {
  if (!obj || obj->m_Destroyed) return;
  // Leaving the parent or the world can release the last owner; this reference keeps the object
  // alive until the call returns.
  auto keep = obj->shared_from_this();
  obj->FinishDestroy();
}

void GameObject::MarkPendingDestroy() {
  m_PendingDestroy = true;
  // Marking the subtree makes a later Destroy on one of its children return early, as the parent's
  // destruction includes it.
  for (auto& c : m_Transform.m_Children) c->MarkPendingDestroy();
}

void GameObject::FinishDestroy() {
  if (m_Destroyed) return;
  auto keepAlive = shared_from_this();
  // Disable first (the whole subtree), then OnDestroy children before their parent.
  m_ActiveSelf = false;
  // With m_ActiveSelf false this yields inactive for the whole subtree, so each OnDisable runs
  // while the objects are still linked together.
  RefreshActive();
  // Each child removes itself from m_Children as it finishes, which would upset a loop over the
  // original list.
  auto children = m_Transform.m_Children;
  for (auto& child : children) child->FinishDestroy();
  auto components = m_Components;
  for (auto& c : components) {
    if (c->m_Destroyed) continue;
    // Set before OnDestroy, so that GetComponent no longer returns the component and a nested
    // destroy passes over it. One that never had Awake gets no OnDestroy.
    c->m_Destroyed = true;
    if (c->m_Awoken) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
  }
  m_Destroyed = true;
  if (Transform* p = m_Transform.m_Parent) {
    p->RemoveChild(this);
    m_Transform.m_Parent = nullptr;
  } else if (m_IsWorldRoot) {
    World::Instance().RemoveRoot(this);
  }
}

GameObjectPtr GameObject::CloneTree(const GameObject& original, CloneMap& map) {
  auto copy = CreateDetached(original.m_Name);
  copy->m_Tag = original.m_Tag;
  copy->m_Layer = original.m_Layer;
  copy->m_ActiveSelf = original.m_ActiveSelf;
  const Transform& ot = original.m_Transform;
  Transform& ct = copy->m_Transform;
  ct.m_LocalZ = ot.m_LocalZ;
  ct.m_LocalEuler = ot.m_LocalEuler;
  ct.m_LocalScale = ot.m_LocalScale;
  ct.m_AnchorMin = ot.m_AnchorMin;
  ct.m_AnchorMax = ot.m_AnchorMax;
  ct.m_Pivot = ot.m_Pivot;
  ct.m_AnchoredPosition = ot.m_AnchoredPosition;
  ct.m_SizeDelta = ot.m_SizeDelta;
  map.m_Objects[&original] = copy.get();
  for (auto& c : original.m_Components) {
    if (c->m_Destroyed) continue;
    auto cc = c->Clone();
    if (!cc) continue;
    cc->m_GameObject = copy.get();
    cc->m_Enabled = c->m_Enabled;
    copy->m_Components.push_back(cc);
    map.m_Components[c.get()] = cc.get();
  }
  for (auto& child : ot.m_Children) {
    if (child->m_Destroyed) continue;
    auto cchild = CloneTree(*child, map);
    // Linked directly instead of through SetParent: the local values were copied as they stand,
    // and the tree must stay without callbacks until it is complete.
    cchild->m_Transform.m_Parent = &ct;
    ct.m_Children.push_back(cchild);
  }
  return copy;
}

GameObjectPtr GameObject::Instantiate(const GameObject& original, Transform* parent) {
  CloneMap map;
  auto copy = CloneTree(original, map);
  // The map is complete only now, so a clone can look up any copied object, even one later in the
  // tree. It also runs before the copy is placed, thus ahead of Awake. The map is unordered, so
  // OnCloned must not rely on other clones having had theirs.
  for (auto& [orig, clone] : map.m_Components) clone->OnCloned(map);
  if (parent)
    copy->m_Transform.SetParent(parent, false);
  else
    World::Instance().AddRoot(copy);
  return copy;
}

}  // namespace engine
