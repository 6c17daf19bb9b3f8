#pragma once
// Handler objects and single callbacks of the event module.
//
// A handler class lists its tagged operations, in declaration order, in a static table:
//
//   class VC_Map : public ..., public IOrv_EventHandler {
//     ORV_EVENT_HANDLERS(VC_Map,
//       ORV_EVENT_HANDLE("EventUpdateMap", OnEventUpdateMap),
//       ORV_EVENT_HANDLE(Orv_EventId::Of<LanguageChangeEvent>(), OnLanguageChangeEvent))
//     void OnEventUpdateMap(const Orv_ObjectPtr& data);
//   };
//
// A subclass that adds handlers lists its base class's table first with
// ORV_EVENT_HANDLERS_INHERIT(Class, Base, ...). A handler operation takes the event data.
//
// A single callback carries the event id of its operation: Orv_EventAction::Of<&C::M>(obj)
// takes the id declared for C::M with ORV_EVENT_TAG(&C::M, id) at namespace scope;
// Orv_EventAction::Make<&C::M>(obj, id) gives it directly. Two actions are equal when they
// call the same operation on the same object.
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "framework/core/Orv_EventId.h"
#include "framework/core/Orv_Object.h"

namespace Orv_Runtime {

class IOrv_EventHandler;
using Orv_EventCallback = std::function<void(const Orv_ObjectPtr&)>;

namespace detail {
template <auto M>
struct OperationKey {
  static inline const char Key = 0;
};
template <class M>
struct MemberClass;
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...)> {
  using type = C;
};
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...) noexcept> {
  using type = C;
};
}  // namespace detail

// The identity of a member operation, for comparing callbacks.
template <auto M>
const void* Orv_OperationKey() {
  return &detail::OperationKey<M>::Key;
}

struct Orv_EventHandleEntry {
  Orv_EventId Cmd;
  const void* Operation;
  Orv_EventCallback (*Bind)(IOrv_EventHandler& self);

  template <auto M>
  static Orv_EventHandleEntry Make(Orv_EventId cmd) {
    return Orv_EventHandleEntry{std::move(cmd), Orv_OperationKey<M>(), &BindImpl<M>};
  }

 private:
  template <auto M>
  static Orv_EventCallback BindImpl(IOrv_EventHandler& self) {
    using C = typename detail::MemberClass<decltype(M)>::type;
    C* obj = dynamic_cast<C*>(&self);
    return [obj](const Orv_ObjectPtr& data) { (obj->*M)(data); };
  }
};

using Orv_EventHandleTable = std::vector<Orv_EventHandleEntry>;

class IOrv_EventHandler {
 public:
  virtual ~IOrv_EventHandler() = default;
  // The class's tagged operations in declaration order (see ORV_EVENT_HANDLERS).
  virtual const Orv_EventHandleTable& EventHandleTable() const {
    static const Orv_EventHandleTable empty;
    return empty;
  }
};

#define ORV_EVENT_HANDLERS(Class, ...)                                           \
  using OrvEventSelf_ = Class;                                                   \
  const ::Orv_Runtime::Orv_EventHandleTable& EventHandleTable() const override { \
    static const ::Orv_Runtime::Orv_EventHandleTable table{__VA_ARGS__};         \
    return table;                                                                \
  }
#define ORV_EVENT_HANDLERS_INHERIT(Class, Base, ...)                                   \
  using OrvEventSelf_ = Class;                                                         \
  const ::Orv_Runtime::Orv_EventHandleTable& EventHandleTable() const override {       \
    static const ::Orv_Runtime::Orv_EventHandleTable table = [this] {                  \
      ::Orv_Runtime::Orv_EventHandleTable t = this->Base::EventHandleTable();          \
      for (auto& e : ::Orv_Runtime::Orv_EventHandleTable{__VA_ARGS__}) t.push_back(e); \
      return t;                                                                        \
    }();                                                                               \
    return table;                                                                      \
  }
#define ORV_EVENT_HANDLE(cmd, Method) ::Orv_Runtime::Orv_EventHandleEntry::Make<&OrvEventSelf_::Method>(cmd)

// The event id an operation is tagged with; ORV_EVENT_TAG specialises it.
template <auto M>
struct Orv_EventTag {
  static std::optional<Orv_EventId> Cmd() { return std::nullopt; }
};
#define ORV_EVENT_TAG(MemberPointer, cmd)                                    \
  template <>                                                                \
  struct Orv_Runtime::Orv_EventTag<MemberPointer> {                          \
    static std::optional<::Orv_Runtime::Orv_EventId> Cmd() { return (cmd); } \
  }

class Orv_EventAction {
 public:
  Orv_EventAction() = default;
  // A callback with an explicit id; target and operation identify it for Remove.
  Orv_EventAction(std::optional<Orv_EventId> cmd, const void* target, const void* operation,
                  Orv_EventCallback fn)
      : Cmd(std::move(cmd)), Target(target), Operation(operation), Fn(std::move(fn)) {}

  template <auto M, class C>
  static Orv_EventAction Of(C* obj) {
    return Orv_EventAction(Orv_EventTag<M>::Cmd(), obj, Orv_OperationKey<M>(), Bound<M>(obj));
  }
  template <auto M, class C>
  static Orv_EventAction Make(C* obj, Orv_EventId cmd) {
    return Orv_EventAction(std::move(cmd), obj, Orv_OperationKey<M>(), Bound<M>(obj));
  }

  bool Empty() const { return !Fn; }
  bool operator==(const Orv_EventAction& o) const { return Target == o.Target && Operation == o.Operation; }

  std::optional<Orv_EventId> Cmd;
  const void* Target = nullptr;
  const void* Operation = nullptr;
  Orv_EventCallback Fn;

 private:
  template <auto M, class C>
  static Orv_EventCallback Bound(C* obj) {
    return [obj](const Orv_ObjectPtr& data) { (obj->*M)(data); };
  }
};

}  // namespace Orv_Runtime
