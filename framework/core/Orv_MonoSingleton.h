#pragma once
// The one component of class T. Instance finds an existing T among the active scene
// objects or creates one on a new object under "Boot"; once the instance has been
// destroyed, Instance stays empty for the rest of the process.
#include <memory>

#include "engine/core/GameObject.h"
#include "framework/core/Orv_TypeName.h"

namespace Orv_Runtime {

template <class T>
class Orv_MonoSingleton : public engine::Component {
 public:
  static std::shared_ptr<T> Instance() {
    if (s_Destroying) return nullptr;
    std::shared_ptr<T> inst = s_Instance.lock();
    if (inst && inst->IsDestroyed()) inst = nullptr;
    if (!inst) {
      inst = engine::GameObject::FindObjectOfType<T>();
      s_Instance = inst;
    }
    if (!inst) {
      engine::GameObjectPtr obj = engine::GameObject::Create(Orv_TypeName::Short<T>());
      inst = obj->AddComponent<T>();
      s_Instance = inst;
      engine::GameObject::DontDestroyOnLoad(obj.get());
      engine::GameObject* boot = engine::GameObject::Find("Boot");
      if (!boot) {
        engine::GameObjectPtr created = engine::GameObject::Create("Boot");
        engine::GameObject::DontDestroyOnLoad(created.get());
        boot = created.get();
      }
      obj->transform()->SetParent(boot->transform());
    }
    return inst;
  }

  void DestroySelf() {
    if (gameObject()) engine::GameObject::Destroy(gameObject());
  }
  virtual void OnDispose() {}

  // Test isolation only: forget the instance and the destroyed state.
  static void ResetForTesting() {
    s_Instance.reset();
    s_Destroying = false;
  }

 protected:
  void OnDestroy() override {
    std::shared_ptr<T> cached = s_Instance.lock();
    if (cached && cached.get() != static_cast<T*>(this)) return;  // a stray duplicate
    OnDispose();
    s_Instance.reset();
    s_Destroying = true;
  }

 private:
  static inline std::weak_ptr<T> s_Instance;
  static inline bool s_Destroying = false;
};

}  // namespace Orv_Runtime
