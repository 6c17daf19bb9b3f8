#pragma once
// A link from a part to the part that holds it. The link reads as empty once the holder has
// been destroyed, so a part that outlives its holder (kept by a caller, left on a scene
// object) never reaches freed memory through it.
#include <memory>

namespace Orv_Runtime {

// Owned by every attachable part: expires when the part is destroyed. Copying a part (a
// cloned engine component) gives the copy a lifetime of its own.
class Orv_Lifetime {
 public:
  Orv_Lifetime() = default;
  Orv_Lifetime(const Orv_Lifetime&) : Orv_Lifetime() {}
  Orv_Lifetime& operator=(const Orv_Lifetime&) { return *this; }
  std::weak_ptr<const void> Watch() const { return m_Token; }
  // Ends it before the owner's members go, so links never see a half-destroyed holder.
  void End() { m_Token.reset(); }

 private:
  std::shared_ptr<const void> m_Token = std::make_shared<char>();
};

template <class T>
class Orv_HolderLink {
 public:
  void Set(T* holder) {
    m_Holder = holder;
    m_Alive = holder ? holder->Lifetime() : std::weak_ptr<const void>();
  }
  T* Get() const { return m_Alive.expired() ? nullptr : m_Holder; }

 private:
  T* m_Holder = nullptr;
  std::weak_ptr<const void> m_Alive;
};

}  // namespace Orv_Runtime
