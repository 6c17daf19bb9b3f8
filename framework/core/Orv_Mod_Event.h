#pragma once
#include <unordered_map>
#include <vector>

#include "framework/core/IOrv_Mod_Event.h"

namespace Orv_Runtime {

// Synchronous publish/subscribe. Each id has a doubly linked list of callbacks walked from
// its head: a callback appended during the walk is called in the same walk, and a removed
// node loses its successor, so a callback that removes itself ends the walk.
class Orv_Mod_Event : public IOrv_Mod_Event {
 public:
  Orv_Mod_Event();
  ~Orv_Mod_Event() override;

  engine::Task Initialize() override;
  void Running(float, float) override {}

  void Add(IOrv_EventHandler* obj) override;
  void Add(const Orv_EventAction& action) override;
  void Remove(IOrv_EventHandler* obj) override;
  void Remove(const Orv_EventAction& action) override;
  void Call(const Orv_EventIdView& cmd, const Orv_ObjectPtr& data) override;
  using IOrv_Mod_Event::Call;

  // Number of callbacks registered for an id (diagnostics and tests).
  size_t ListenerCount(Orv_EventIdView cmd) const;
  bool IsRegistered(const IOrv_EventHandler* obj) const { return m_Checks.count(obj) != 0; }

 private:
  struct Node {
    const void* Target;
    const void* Operation;
    Orv_EventCallback Fn;
    Node* Prev = nullptr;
    Node* Next = nullptr;
  };
  struct List {
    Node* Head = nullptr;
    Node* Tail = nullptr;
    size_t Count = 0;
  };
  List& ListFor(const Orv_EventId& cmd);
  List* FindList(const Orv_EventIdView& cmd);
  void Append(List& list, const void* target, const void* operation, Orv_EventCallback fn);
  void Unlink(List& list, Node* node);

  std::unordered_map<Orv_EventId, List, Orv_EventIdHash, Orv_EventIdEqual> m_Events;
  // The ids raised most recently and their lists (lists are never erased, so the pointers
  // stay valid): a raise of a recent id compares names instead of hashing them.
  struct RecentId {
    std::string Name;
    const std::type_info* Type = nullptr;
    List* Events = nullptr;
  };
  static constexpr size_t kRecentIds = 4;
  RecentId m_Recent[kRecentIds];
  size_t m_RecentNext = 0;
  std::unordered_map<const IOrv_EventHandler*, bool> m_Checks;
  // Nodes removed while a dispatch may still stand on them; freed when the outermost
  // dispatch returns.
  std::vector<Node*> m_Removed;
  int m_CallDepth = 0;
};

}  // namespace Orv_Runtime
