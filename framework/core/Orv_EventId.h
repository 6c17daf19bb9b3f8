#pragma once
// Event ids: a name (the game's events) or a class identity (typed events). Names compare
// by value, classes by identity. Orv_EventIdView is the non-owning form used to raise and
// look up events without copying the name.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Orv_Runtime {

class Orv_EventId;

class Orv_EventIdView {
 public:
  Orv_EventIdView(const char* name) : m_Name(name) {}
  Orv_EventIdView(std::string_view name) : m_Name(name) {}
  Orv_EventIdView(const std::string& name) : m_Name(name) {}
  Orv_EventIdView(const Orv_EventId& id);
  explicit Orv_EventIdView(const std::type_info& type) : m_Type(&type) {}

  bool IsType() const { return m_Type != nullptr; }
  std::string_view Name() const { return m_Name; }
  const std::type_info* Type() const { return m_Type; }
  size_t Hash() const {
    return m_Type ? m_Type->hash_code() ^ 0x9e3779b97f4a7c15ull : std::hash<std::string_view>{}(m_Name);
  }
  bool operator==(const Orv_EventIdView& o) const {
    if (m_Type || o.m_Type) return m_Type && o.m_Type && *m_Type == *o.m_Type;
    return m_Name == o.m_Name;
  }
  std::string ToString() const;

 private:
  std::string_view m_Name;
  const std::type_info* m_Type = nullptr;
};

class Orv_EventId {
 public:
  Orv_EventId(const char* name) : m_Name(name) {}
  Orv_EventId(std::string name) : m_Name(std::move(name)) {}
  Orv_EventId(std::string_view name) : m_Name(name) {}
  explicit Orv_EventId(Orv_EventIdView view) : m_Name(view.Name()), m_Type(view.Type()) {}
  template <class T>
  static Orv_EventId Of() {
    return Orv_EventId(Orv_EventIdView(typeid(T)));
  }

  Orv_EventIdView View() const { return *this; }
  bool IsType() const { return m_Type != nullptr; }
  const std::string& Name() const { return m_Name; }
  const std::type_info* Type() const { return m_Type; }
  bool operator==(const Orv_EventId& o) const { return View() == o.View(); }
  std::string ToString() const { return View().ToString(); }

 private:
  friend class Orv_EventIdView;
  std::string m_Name;
  const std::type_info* m_Type = nullptr;
};

inline Orv_EventIdView::Orv_EventIdView(const Orv_EventId& id) : m_Name(id.m_Name), m_Type(id.m_Type) {}

// Transparent hashing, so maps keyed by Orv_EventId are searched with a view.
struct Orv_EventIdHash {
  using is_transparent = void;
  size_t operator()(Orv_EventIdView v) const { return v.Hash(); }
  size_t operator()(const Orv_EventId& v) const { return v.View().Hash(); }
};
struct Orv_EventIdEqual {
  using is_transparent = void;
  bool operator()(Orv_EventIdView a, Orv_EventIdView b) const { return a == b; }
};

}  // namespace Orv_Runtime
