#include "framework/core/Orv_Entity.h"

#include <algorithm>
#include <stdexcept>

#include "framework/core/Orv.h"
#include "framework/core/Orv_Guard.h"

namespace Orv_Runtime {
namespace {
// Every call into a component or child: an exception is logged and the caller goes on.
template <class F>
void GuardedEntityCall(F&& f) {
  Orv_GuardedCall(std::forward<F>(f), Orv_Caught::AsText);
}
engine::WeakRef<engine::GameObject> RefOf(engine::Transform* t) {
  if (!t || !t->gameObject()) return {};
  return engine::WeakRef<engine::GameObject>(t->gameObject()->shared_from_this());
}
}  // namespace

Orv_Entity::Orv_Entity() {
  if (!Orv::Entity) Orv::CreateModules();  // numbering needs no initialisation
  IsActived = true;
  m_EntityID = Orv::Entity->AddEntity(this);
  m_Registered = true;
}

Orv_Entity::~Orv_Entity() {
  EndLifetime();
  // An entity dropped without Dispose must not stay findable by its id.
  if (m_Registered && Orv::Entity) Orv::Entity->RemoveEntity(this);
}

std::shared_ptr<Orv_Entity> Orv_Entity::Create(engine::Transform* root) { return Create<Orv_Entity>(root); }

engine::Transform* Orv_Entity::Root() const {
  auto obj = m_Root.Get();
  return obj ? obj->transform() : nullptr;
}

void Orv_Entity::SetRoot(engine::Transform* root) { m_Root = RefOf(root); }

engine::GameObject* Orv_Entity::gameObject() const {
  engine::Transform* t = Root();
  return t ? t->gameObject() : nullptr;
}

void Orv_Entity::SetEnabled(bool value) {
  if (value)
    OnEnabled();
  else
    OnDisabled();
}

void Orv_Entity::OnCreated() {
  if (engine::GameObject* obj = gameObject()) IsActived = obj->activeSelf();
}

void Orv_Entity::OnEnabled() {
  m_Enabled = true;
  DeliverToComponents(true);
}

void Orv_Entity::OnDisabled() {
  m_Enabled = false;
  DeliverToComponents(false);
}

void Orv_Entity::DeliverToComponents(bool enable) {
  // Indices, not iterators: a callback may attach further components.
  for (size_t t = 0; t < m_Components.size(); ++t) {
    for (size_t c = 0; c < m_Components[t].Components.size(); ++c) {
      std::shared_ptr<IOrv_Component> component = m_Components[t].Components[c].Component;
      if (!component->active()) continue;
      GuardedEntityCall([&] {
        if (enable)
          component->OnEnabled();
        else
          component->OnDisabled();
      });
    }
  }
}

void Orv_Entity::SetActive(bool active) {
  if (engine::GameObject* obj = gameObject()) obj->SetActive(active);
  if (active)
    OnEnabled();
  else
    OnDisabled();
  IsActived = active;
}

Orv_Entity::TransformComponents& Orv_Entity::ComponentsOf(engine::Transform* trans) {
  if (auto* found = FindComponents(trans)) return *found;
  m_Components.push_back(TransformComponents{trans, RefOf(trans), {}});
  return m_Components.back();
}

Orv_Entity::TransformComponents* Orv_Entity::FindComponents(engine::Transform* trans) {
  for (auto& entry : m_Components)
    if (entry.Trans == trans && entry.Object) return &entry;
  return nullptr;
}

engine::Transform* Orv_Entity::ResolvePath(const std::string& path) {
  engine::Transform* root = Root();
  engine::Transform* trans = path.empty() ? root : (root ? root->Find(path) : nullptr);
  if (!trans) LogNotFound(path);
  return trans;
}

void Orv_Entity::LogNotFound(const std::string& what) { Orv::Log->LogError("not found {0}", {what}); }

void Orv_Entity::AttachNew(engine::Transform* trans, std::type_index type,
                           std::shared_ptr<IOrv_Component> component, const Orv_Args& args) {
  component->SetHolder(this);
  component->SetRoot(trans);
  component->SetArgs(args);
  GuardedEntityCall([&] {
    component->OnCreated();
    if (m_Enabled) component->OnEnabled();
  });
  // The map may have grown during the callbacks; look the transform up again.
  ComponentsOf(trans).Components.push_back(Attached{type, std::move(component)});
}

void Orv_Entity::DisposeComponent(IOrv_Component& component) {
  auto* mono = dynamic_cast<Orv_EntityMonoComponent*>(&component);
  if (!mono) {
    component.Dispose();
    return;
  }
  if (m_AddMonoComponent.erase(&component)) {
    component.Dispose();
    engine::GameObject::Destroy(mono);
  }
}

void Orv_Entity::ReleaseLinks(IOrv_Component& part) {
  if (part.Holder() == this) part.SetHolder(nullptr);
  if (auto* child = dynamic_cast<Orv_Entity*>(&part); child && child->UpLevel() == this)
    child->m_UpLevel.Set(nullptr);
}

void Orv_Entity::RemoveViewComponent(std::type_index type, engine::Transform* trans) {
  TransformComponents* entry = FindComponents(trans);
  if (!entry) return;
  auto it = std::find_if(entry->Components.begin(), entry->Components.end(),
                         [&](const Attached& a) { return a.Type == type; });
  if (it == entry->Components.end()) return;
  std::shared_ptr<IOrv_Component> component = std::move(it->Component);
  entry->Components.erase(it);
  GuardedEntityCall([&] {
    component->OnDisabled();
    if (dynamic_cast<Orv_EntityMonoComponent*>(component.get())) {
      if (m_AddMonoComponent.count(component.get())) DisposeComponent(*component);
      // found already present: only disabled and forgotten
    } else {
      component->Dispose();
    }
  });
  ReleaseLinks(*component);
}

void Orv_Entity::RemoveViewAllComponent(std::type_index type) {
  std::vector<engine::Transform*> holders;
  for (auto& entry : m_Components)
    for (auto& a : entry.Components)
      if (a.Type == type) holders.push_back(entry.Trans);
  for (engine::Transform* t : holders) RemoveViewComponent(type, t);
}

size_t Orv_Entity::ComponentCount(engine::Transform* trans) const {
  for (auto& entry : m_Components)
    if (entry.Trans == trans) return entry.Components.size();
  return 0;
}

void Orv_Entity::AddChild(std::type_index type, std::shared_ptr<Orv_Entity> child) {
  if (!child) return;
  auto it = std::find_if(m_Childs.begin(), m_Childs.end(), [&](auto& p) { return p.first == type; });
  if (it == m_Childs.end()) {
    m_Childs.emplace_back(type, std::vector<std::shared_ptr<Orv_Entity>>{});
    it = std::prev(m_Childs.end());
  }
  it->second.push_back(child);
  child->SetHolder(this);
  child->m_UpLevel.Set(this);
  engine::Transform* mine = Root();
  engine::Transform* theirs = child->Root();
  if (mine && theirs) {
    theirs->SetParent(mine, false);
    theirs->SetLocalScale(engine::Vec3(1, 1, 1));
    theirs->SetLocalPosition(engine::Vec3(0, 0, 0));
    theirs->SetLocalEulerAngles(engine::Vec3(0, 0, 0));
  }
  GuardedEntityCall([&] { child->OnCreated(); });
  if (engine::GameObject* obj = child->gameObject()) obj->SetActive(true);
  GuardedEntityCall([&] { child->OnEnabled(); });
}

void Orv_Entity::RemoveChild(Orv_Entity* child, bool isDispose) {
  if (!child) return;
  const std::type_index type(typeid(*child));
  auto list = std::find_if(m_Childs.begin(), m_Childs.end(), [&](auto& p) { return p.first == type; });
  if (list == m_Childs.end()) return;
  auto it = std::find_if(list->second.begin(), list->second.end(), [&](auto& c) { return c.get() == child; });
  if (it == list->second.end()) return;
  std::shared_ptr<Orv_Entity> keep = *it;  // the caller may hold only this list's reference
  list->second.erase(it);
  engine::Transform* mine = Root();
  engine::Transform* theirs = child->Root();
  if (mine && theirs) theirs->SetParent(nullptr, true);
  if (engine::GameObject* obj = child->gameObject()) obj->SetActive(true);
  GuardedEntityCall([&] { child->OnDisabled(); });
  if (isDispose) GuardedEntityCall([&] { child->Dispose(); });
  ReleaseLinks(*child);
}

bool Orv_Entity::HasChild(std::type_index type) const {
  const auto* list = GetChild(type);
  return list && !list->empty();
}

const std::vector<std::shared_ptr<Orv_Entity>>* Orv_Entity::GetChild(std::type_index type) const {
  for (auto& p : m_Childs)
    if (p.first == type) return &p.second;
  return nullptr;
}

void Orv_Entity::Dispose() {
  auto self = weak_from_this().lock();  // stay alive while the parts let go of us
  for (size_t t = 0; t < m_Components.size(); ++t) {
    for (size_t c = 0; c < m_Components[t].Components.size(); ++c) {
      std::shared_ptr<IOrv_Component> component = m_Components[t].Components[c].Component;
      GuardedEntityCall([&] { DisposeComponent(*component); });
    }
  }
  for (size_t l = 0; l < m_Childs.size(); ++l) {
    auto children = m_Childs[l].second;
    for (auto& child : children) GuardedEntityCall([&] { child->Dispose(); });
  }
  for (auto& entry : m_Components)
    for (auto& a : entry.Components) ReleaseLinks(*a.Component);
  for (auto& [type, children] : m_Childs)
    for (auto& child : children) ReleaseLinks(*child);
  m_Components.clear();
  m_AddMonoComponent.clear();
  m_Childs.clear();
  if (m_Registered && Orv::Entity) Orv::Entity->RemoveEntity(this);
  m_Registered = false;
}

void Orv_Entity::Destroy() {
  if (auto* holder = dynamic_cast<Orv_Entity*>(Holder())) {
    holder->RemoveViewComponent(typeid(*this), Root());
    return;
  }
  GuardedEntityCall([&] { Dispose(); });
}

// ---------------------------------------------------------------- Orv_EntityMonoComponent

engine::Transform* Orv_EntityMonoComponent::Root() const {
  auto obj = m_Root.Get();
  return obj ? obj->transform() : nullptr;
}

void Orv_EntityMonoComponent::SetRoot(engine::Transform* root) { m_Root = RefOf(root); }

void Orv_EntityMonoComponent::SetEnabled(bool value) {
  if (value == m_Enabled) return;
  engine::Component::SetEnabled(value);
  if (value)
    OnEnabled();
  else
    OnDisabled();
}

void Orv_EntityMonoComponent::SetActive(bool active) {
  if (engine::Transform* root = Root()) root->gameObject()->SetActive(active);
  SetEnabled(active);
  IsActived = active;
}

void Orv_EntityMonoComponent::Dispose() {
  m_Root = {};
  engine::GameObject::Destroy(static_cast<engine::Component*>(this));
}

void Orv_EntityMonoComponent::Destroy() {
  if (auto* holder = dynamic_cast<Orv_Entity*>(Holder())) {
    holder->RemoveViewComponent(typeid(*this), Root());
    return;
  }
  Dispose();
}

}  // namespace Orv_Runtime
