#pragma once
// A weak handle to a scene object or component that also tests as gone once the target
// has been destroyed, even while someone still holds a shared pointer to it.
#include <memory>

namespace engine {

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  WeakRef(const std::shared_ptr<T>& p) : m_Ptr(p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  WeakRef(const std::shared_ptr<U>& p) : m_Ptr(std::shared_ptr<T>(p)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  WeakRef(const WeakRef<U>& o) : m_Ptr(o.Get()) {}

  // The target, or null when it expired or was destroyed.
  std::shared_ptr<T> Get() const {
    auto p = m_Ptr.lock();
    if (p && p->IsDestroyed()) return nullptr;
    return p;
  }
  T* operator->() const { return Get().get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { m_Ptr.reset(); }
  bool operator==(const WeakRef& o) const {
    return !m_Ptr.owner_before(o.m_Ptr) && !o.m_Ptr.owner_before(m_Ptr);
  }

 private:
  std::weak_ptr<T> m_Ptr;
};

template <class T>
bool IsAlive(const std::shared_ptr<T>& p) {
  return p && !p->IsDestroyed();
}

}  // namespace engine
