#pragma once
// Logical objects beside scene objects: an entity owns a transform, view components
// attached to transforms below it (at most one per class per transform), and child
// entities grouped by class. Lifecycle callbacks go to components and children in fixed
// orders, each guarded so that one failing part does not stop the others.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "framework/core/IOrv_Component.h"

namespace Orv_Runtime {

class Orv_EntityMonoComponent;

class Orv_Entity : public IOrv_Component, public std::enable_shared_from_this<Orv_Entity> {
 public:
  Orv_Entity();
  ~Orv_Entity() override;
  Orv_Entity(const Orv_Entity&) = delete;
  Orv_Entity& operator=(const Orv_Entity&) = delete;

  static std::shared_ptr<Orv_Entity> Create(engine::Transform* root);
  template <class T>
  static std::shared_ptr<T> Create(engine::Transform* root) {
    auto e = std::make_shared<T>();
    e->SetRoot(root);
    return e;
  }

  uint64_t EntityID() const { return m_EntityID; }

  // IOrv_Component
  IOrv_Component* Holder() const override { return m_Holder.Get(); }
  void SetHolder(IOrv_Component* holder) override { m_Holder.Set(holder); }
  engine::Transform* Root() const override;
  void SetRoot(engine::Transform* root) override;
  bool enabled() const override { return m_Enabled; }
  void SetEnabled(bool value) override;
  bool active() const override { return IsActived; }
  const Orv_Args& Args() const override { return m_Args; }
  void SetArgs(Orv_Args args) override { m_Args = std::move(args); }
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void SetActive(bool active) override;
  void Dispose() override;
  void Destroy() override;

  engine::Transform* transform() const { return Root(); }
  engine::GameObject* gameObject() const;
  Orv_Entity* UpLevel() const { return m_UpLevel.Get(); }

  // View components
  template <class T>
  std::shared_ptr<T> GetViewComponent(const std::string& path, const Orv_Args& args = {}) {
    engine::Transform* trans = ResolvePath(path);
    return trans ? GetViewComponent<T>(trans, args) : nullptr;
  }
  template <class T>
  std::shared_ptr<T> GetViewComponent(engine::Transform* trans, const Orv_Args& args = {});
  template <class T>
  void RemoveViewComponent(const std::string& path) {
    if (engine::Transform* trans = ResolvePath(path)) RemoveViewComponent(typeid(T), trans);
  }
  template <class T>
  void RemoveViewComponent(engine::Transform* trans) {
    if (!trans) return LogNotFound("");
    RemoveViewComponent(typeid(T), trans);
  }
  void RemoveViewComponent(std::type_index type, engine::Transform* trans);
  template <class T>
  void RemoveViewAllComponent() {
    RemoveViewAllComponent(typeid(T));
  }
  void RemoveViewAllComponent(std::type_index type);
  template <class T>
  std::shared_ptr<T> GetComponent(const std::string& path) {
    engine::Transform* trans = ResolvePath(path);
    return trans ? trans->gameObject()->GetComponent<T>() : nullptr;
  }
  template <class T>
  std::shared_ptr<T> GetComponent(engine::Transform* trans) {
    if (!trans) {
      LogNotFound("");
      return nullptr;
    }
    return trans->gameObject()->GetComponent<T>();
  }

  // Child entities
  template <class T>
  void AddChild(std::shared_ptr<Orv_Entity> child) {
    AddChild(typeid(T), std::move(child));
  }
  void AddChild(std::type_index type, std::shared_ptr<Orv_Entity> child);
  void RemoveChild(Orv_Entity* child, bool isDispose);
  template <class T>
  bool HasChild() const {
    return HasChild(typeid(T));
  }
  bool HasChild(std::type_index type) const;
  template <class T>
  const std::vector<std::shared_ptr<Orv_Entity>>* GetChild() const {
    return GetChild(typeid(T));
  }
  const std::vector<std::shared_ptr<Orv_Entity>>* GetChild(std::type_index type) const;

  // Number of components attached to a transform (diagnostics and tests).
  size_t ComponentCount(engine::Transform* trans) const;

 protected:
  bool m_Enabled = false;
  bool IsActived = true;

 private:
  struct Attached {
    std::type_index Type;
    std::shared_ptr<IOrv_Component> Component;
  };
  struct TransformComponents {
    engine::Transform* Trans;
    engine::WeakRef<engine::GameObject> Object;
    std::vector<Attached> Components;
  };
  TransformComponents& ComponentsOf(engine::Transform* trans);
  TransformComponents* FindComponents(engine::Transform* trans);
  engine::Transform* ResolvePath(const std::string& path);
  void LogNotFound(const std::string& what);
  void AttachNew(engine::Transform* trans, std::type_index type, std::shared_ptr<IOrv_Component> component,
                 const Orv_Args& args);
  void DeliverToComponents(bool enable);
  void DisposeComponent(IOrv_Component& component);
  // A part this entity lets go of no longer names it as its holder.
  void ReleaseLinks(IOrv_Component& part);

  uint64_t m_EntityID = 0;
  bool m_Registered = false;
  Orv_HolderLink<IOrv_Component> m_Holder;
  Orv_HolderLink<Orv_Entity> m_UpLevel;
  engine::WeakRef<engine::GameObject> m_Root;
  Orv_Args m_Args;
  std::vector<TransformComponents> m_Components;
  std::unordered_set<const IOrv_Component*> m_AddMonoComponent;
  std::vector<std::pair<std::type_index, std::vector<std::shared_ptr<Orv_Entity>>>> m_Childs;
};

// Base of plain (not engine-attached) view components.
class Orv_EntityComponent : public Orv_Entity {};

// A view part that is an engine component, for parts that need engine callbacks.
class Orv_EntityMonoComponent : public engine::Component, public IOrv_Component {
 public:
  ~Orv_EntityMonoComponent() override { EndLifetime(); }
  IOrv_Component* Holder() const override { return m_Holder.Get(); }
  void SetHolder(IOrv_Component* holder) override { m_Holder.Set(holder); }
  engine::Transform* Root() const override;
  void SetRoot(engine::Transform* root) override;
  bool enabled() const override { return m_Enabled; }
  void SetEnabled(bool value) override;
  bool active() const override { return IsActived; }
  const Orv_Args& Args() const override { return m_Args; }
  void SetArgs(Orv_Args args) override { m_Args = std::move(args); }
  void OnCreated() override {}
  void OnEnabled() override { m_Enabled = true; }
  void OnDisabled() override { m_Enabled = false; }
  void SetActive(bool active) override;
  void Dispose() override;
  void Destroy() override;

 protected:
  bool m_Enabled = false;
  bool IsActived = true;

 private:
  Orv_HolderLink<IOrv_Component> m_Holder;
  engine::WeakRef<engine::GameObject> m_Root;
  Orv_Args m_Args;
};

template <class T>
std::shared_ptr<T> Orv_Entity::GetViewComponent(engine::Transform* trans, const Orv_Args& args) {
  static_assert(std::is_base_of_v<IOrv_Component, T>, "view components implement IOrv_Component");
  if (!trans) {
    LogNotFound("");
    return nullptr;
  }
  TransformComponents& entry = ComponentsOf(trans);
  for (auto& a : entry.Components)
    if (a.Type == std::type_index(typeid(T))) return std::dynamic_pointer_cast<T>(a.Component);
  std::shared_ptr<T> component;
  if constexpr (std::is_base_of_v<Orv_EntityMonoComponent, T>) {
    component = trans->gameObject()->template GetComponent<T>();
    if (!component) {
      component = trans->gameObject()->template AddComponent<T>();
      m_AddMonoComponent.insert(component.get());
    }
  } else {
    component = std::make_shared<T>();
  }
  AttachNew(trans, typeid(T), component, args);
  return component;
}

}  // namespace Orv_Runtime
