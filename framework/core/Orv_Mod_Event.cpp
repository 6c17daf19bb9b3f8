#include "framework/core/Orv_Mod_Event.h"

#include <cstdint>
#include <cstring>

#include "framework/core/Orv.h"
#include "framework/core/Orv_Guard.h"
#include "framework/core/Orv_TypeName.h"

namespace Orv_Runtime {

namespace {
// Event names are a few dozen bytes: comparing them a word at a time in line costs less than
// the call into memcmp, which was a fifth of a raise.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  size_t n = a.size();
  for (; n >= 8; n -= 8, x += 8, y += 8) {
    uint64_t wx, wy;
    std::memcpy(&wx, x, 8);
    std::memcpy(&wy, y, 8);
    if (wx != wy) return false;
  }
  for (; n > 0; --n)
    if (*x++ != *y++) return false;
  return true;
}
}  // namespace

Orv_Mod_Event::Orv_Mod_Event() {
  m_Events.reserve(64);
  m_Removed.reserve(16);
}

Orv_Mod_Event::~Orv_Mod_Event() {
  for (auto& [id, list] : m_Events) {
    for (Node* n = list.Head; n;) {
      Node* next = n->Next;
      delete n;
      n = next;
    }
  }
  for (Node* n : m_Removed) delete n;
}

engine::Task Orv_Mod_Event::Initialize() { co_return; }

Orv_Mod_Event::List& Orv_Mod_Event::ListFor(const Orv_EventId& cmd) {
  auto it = m_Events.find(cmd.View());
  if (it != m_Events.end()) return it->second;
  return m_Events.emplace(cmd, List{}).first->second;
}

Orv_Mod_Event::List* Orv_Mod_Event::FindList(const Orv_EventIdView& cmd) {
  const std::type_info* type = cmd.Type();
  for (const RecentId& r : m_Recent) {
    if (!r.Events) continue;
    if (type ? (r.Type && (r.Type == type || *r.Type == *type)) : (!r.Type && SameName(r.Name, cmd.Name())))
      return r.Events;
  }
  auto it = m_Events.find(cmd);
  if (it == m_Events.end()) return nullptr;
  RecentId& slot = m_Recent[m_RecentNext];
  m_RecentNext = (m_RecentNext + 1) % kRecentIds;
  slot.Name.assign(cmd.Name());
  slot.Type = cmd.Type();
  slot.Events = &it->second;
  return &it->second;
}

void Orv_Mod_Event::Append(List& list, const void* target, const void* operation, Orv_EventCallback fn) {
  Node* n = new Node{target, operation, std::move(fn)};
  n->Prev = list.Tail;
  if (list.Tail)
    list.Tail->Next = n;
  else
    list.Head = n;
  list.Tail = n;
  ++list.Count;
}

void Orv_Mod_Event::Unlink(List& list, Node* n) {
  if (n->Prev)
    n->Prev->Next = n->Next;
  else
    list.Head = n->Next;
  if (n->Next)
    n->Next->Prev = n->Prev;
  else
    list.Tail = n->Prev;
  n->Prev = n->Next = nullptr;
  --list.Count;
  if (m_CallDepth > 0)
    m_Removed.push_back(n);
  else
    delete n;
}

void Orv_Mod_Event::Add(IOrv_EventHandler* obj) {
  if (!obj) return;
  if (m_Checks.count(obj)) {
    Orv::Log->LogError(Orv_TypeName::ShortOf(*obj) + " has been add event list", {});
    return;
  }
  m_Checks.emplace(obj, true);
  for (const auto& entry : obj->EventHandleTable())
    Append(ListFor(entry.Cmd), obj, entry.Operation, entry.Bind(*obj));
}

void Orv_Mod_Event::Add(const Orv_EventAction& action) {
  if (action.Empty() || !action.Cmd) return;
  Append(ListFor(*action.Cmd), action.Target, action.Operation, action.Fn);
}

void Orv_Mod_Event::Remove(IOrv_EventHandler* obj) {
  if (!obj) return;
  m_Checks.erase(obj);
  for (const auto& entry : obj->EventHandleTable()) {
    List* list = FindList(entry.Cmd);
    if (!list) continue;
    for (Node* n = list->Head; n; n = n->Next) {
      if (n->Target == obj) {
        Unlink(*list, n);
        break;
      }
    }
  }
}

void Orv_Mod_Event::Remove(const Orv_EventAction& action) {
  if (action.Empty() || !action.Cmd) return;
  List* list = FindList(*action.Cmd);
  if (!list) return;
  for (Node* n = list->Head; n; n = n->Next) {
    if (n->Target == action.Target && n->Operation == action.Operation) {
      Unlink(*list, n);
      return;
    }
  }
}

void Orv_Mod_Event::Call(const Orv_EventIdView& cmd, const Orv_ObjectPtr& data) {
  if (List* list = FindList(cmd)) {
    ++m_CallDepth;
    for (Node* n = list->Head; n; n = n->Next) {
      Orv_GuardedCall([&] { n->Fn(data); });
    }
    if (--m_CallDepth == 0 && !m_Removed.empty()) {
      for (Node* n : m_Removed) delete n;
      m_Removed.clear();
    }
  }
  if (auto* item = dynamic_cast<IOrv_PoolItem*>(data.get())) item->BackPool();
}

size_t Orv_Mod_Event::ListenerCount(Orv_EventIdView cmd) const {
  auto it = m_Events.find(cmd);
  return it == m_Events.end() ? 0 : it->second.Count;
}

}  // namespace Orv_Runtime
