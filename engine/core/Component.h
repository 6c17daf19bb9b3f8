#pragma once
// Base of everything attached to a GameObject. Lifecycle, in the order such engines use:
// Awake (once, when the object is first active in the hierarchy), OnEnable (each time it
// becomes active and enabled), Start (once, before its first Update), Update and LateUpdate
// every frame while active and enabled, OnDisable, and OnDestroy (once, if it was awoken).
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class GameObject;
class Transform;
class CloneMap;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component& other) : std::enable_shared_from_this<Component>(), m_Enabled(other.m_Enabled) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject* gameObject() const { return m_GameObject; }
  std::shared_ptr<GameObject> GetGameObject() const;
  Transform* transform() const;
  const std::string& name() const;

  bool enabled() const { return m_Enabled; }
  void SetEnabled(bool on);
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return m_Destroyed; }

  template <class T>
  std::shared_ptr<T> GetComponent() const;

  // A copy for Instantiate; components that cannot be copied return null and are left out.
  virtual std::shared_ptr<Component> Clone() const { return nullptr; }
  // After a whole tree was cloned: point references to originals at their copies.
  virtual void OnCloned(const CloneMap& map) {}

  // Update sweep opts out when false, so purely passive components cost nothing per frame.
  virtual bool WantsUpdate() const { return true; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The object's active-in-hierarchy state or its parent changed.
  virtual void OnTransformParentChanged() {}

 private:
  friend class GameObject;
  friend class World;
  friend class Transform;
  GameObject* m_GameObject = nullptr;
  bool m_Enabled = true;
  bool m_Awoken = false;
  bool m_Started = false;
  bool m_EnableCalled = false;
  bool m_Destroyed = false;
};

// CRTP helper: a component whose copy constructor makes a correct copy.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::shared_ptr<Component> Clone() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
