/*
 * Runs coroutines from one table of records ordered by id. Start files a record and resumes its
 * root at once; after that, Step asks the wait condition of the record's leaf and resumes that
 * coroutine when it holds. WaitUntil, NextFrame and Async hand their condition to SetWait, which
 * stores it in the promise and moves the leaf. Erasing a record destroys the root's frame,
 * together with the awaited tasks that frame holds.
 */
#include "engine/core/Task.h"

#include <algorithm>
#include <map>

#include "base/Guard.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

struct TaskRecord {
  TaskId m_Id = 0;
  Task m_Root;
  WeakRef<GameObject> m_Owner;
  bool m_HasOwner = false;
  // Compared as an address only, never dereferenced.
  const GameObject* m_OwnerRaw = nullptr;
  std::coroutine_handle<Task::promise_type> m_Leaf;  // innermost suspended coroutine
  bool m_StopRequested = false;                      // stopped from inside its own step: dropped after it
};

namespace {
struct Scheduler {
  TaskId m_NextId = 1;
  std::map<TaskId, std::unique_ptr<TaskRecord>> m_Tasks;  // ordered: tasks step in start order
  TaskRecord* m_Current = nullptr;
};
Scheduler& Sched() {
  static Scheduler s;
  return s;
}

// Resumes can nest: when task 1 starts task 2, m_Current goes 1, 2 and back to 1, so the previous
// value is restored rather than cleared.
void Resume(TaskRecord& rec, std::coroutine_handle<> h) {
  auto& s = Sched();
  TaskRecord* prev = s.m_Current;
  s.m_Current = &rec;
  h.resume();
  s.m_Current = prev;
}

bool Finished(TaskRecord& rec) {
  auto& p = rec.m_Root.GetHandle().promise();
  if (!p.m_Done) return false;
  if (p.m_Error) {
    Console::Error("frame task failed: " + base::ExceptionText(p.m_Error));
  }
  return true;
}
}  // namespace

namespace detail {
void SetWait(void* promise, std::coroutine_handle<> h, std::function<bool()> ready) {
  auto& p = *static_cast<Task::promise_type*>(promise);
  p.m_Ready = std::move(ready);
  // When an awaited child ends, its final awaiter continues the parent, whose next wait points the
  // leaf back at the parent.
  if (p.m_Record) p.m_Record->m_Leaf = std::coroutine_handle<Task::promise_type>::from_promise(p);
}
}  // namespace detail

WaitUntil WaitForSeconds(float seconds, bool realtime) {
  // The deadline is fixed by this call, not by the co_await: at time 10.0 with 2.5 seconds it is
  // 12.5.
  const double until = (realtime ? Time::realtimeSinceStartup() : Time::time()) + seconds;
  return WaitUntil(
      [until, realtime] { return (realtime ? Time::realtimeSinceStartup() : Time::time()) >= until; });
}

namespace {
// A running coroutine cannot be destroyed from inside itself: defer that case.
bool Drop(std::map<TaskId, std::unique_ptr<TaskRecord>>::iterator it) {
  auto& s = Sched();
  if (it->second.get() == s.m_Current) {
    it->second->m_StopRequested = true;
    return true;
  }
  s.m_Tasks.erase(it);
  return true;
}
void EraseIfOver(TaskId id) {
  auto& s = Sched();
  auto it = s.m_Tasks.find(id);
  if (it == s.m_Tasks.end()) return;
  if (it->second->m_StopRequested || Finished(*it->second)) s.m_Tasks.erase(it);
}
}  // namespace

TaskId Tasks::Start(Task task, GameObject* owner) {
  return Start(std::move(task),
               owner ? WeakRef<GameObject>(owner->shared_from_this()) : WeakRef<GameObject>{});
}

TaskId Tasks::Start(Task task, WeakRef<GameObject> owner) {
  // Ids begin at 1, so 0 never names a task.
  if (!task.Valid() || task.Done()) return 0;
  auto& s = Sched();
  auto rec = std::make_unique<TaskRecord>();
  rec->m_Id = s.m_NextId++;
  rec->m_HasOwner = static_cast<bool>(owner);
  rec->m_OwnerRaw = owner.Get().get();
  rec->m_Owner = std::move(owner);
  rec->m_Root = std::move(task);
  auto root = rec->m_Root.GetHandle();
  root.promise().m_Record = rec.get();
  rec->m_Leaf = root;
  TaskRecord* raw = rec.get();
  const TaskId id = rec->m_Id;
  s.m_Tasks.emplace(id, std::move(rec));
  Resume(*raw, root);
  // A task that ends without waiting is erased here, so IsRunning is already false for the
  // returned id.
  EraseIfOver(id);
  return id;
}

bool Tasks::Stop(TaskId id) {
  auto& t = Sched().m_Tasks;
  auto it = t.find(id);
  return it != t.end() && Drop(it);
}

void Tasks::StopAllOwnedBy(const GameObject* owner) {
  auto& t = Sched().m_Tasks;
  std::vector<TaskId> ids;
  // Ids are gathered first because Stop can erase from the map being walked.
  for (auto& [id, rec] : t)
    if (rec->m_HasOwner && rec->m_OwnerRaw == owner) ids.push_back(id);
  for (TaskId id : ids) Stop(id);
}

bool Tasks::IsRunning(TaskId id) { return Sched().m_Tasks.count(id) > 0; }
size_t Tasks::Count() { return Sched().m_Tasks.size(); }
void Tasks::Clear() {
  auto& s = Sched();
  if (s.m_Current) return;  // never from inside a task
  s.m_Tasks.clear();
}

void Tasks::Step() {
  auto& s = Sched();
  // Resumed tasks may start or stop others, so the walk uses a copy of the ids: stopped ones are
  // skipped, and new ones are first checked on the next step.
  std::vector<TaskId> ids;
  ids.reserve(s.m_Tasks.size());
  for (auto& [id, rec] : s.m_Tasks) ids.push_back(id);
  for (TaskId id : ids) {
    auto it = s.m_Tasks.find(id);
    if (it == s.m_Tasks.end()) continue;
    TaskRecord& rec = *it->second;
    if (rec.m_StopRequested || (rec.m_HasOwner && !rec.m_Owner)) {
      s.m_Tasks.erase(it);
      continue;
    }
    auto leaf = rec.m_Leaf;
    auto& ready = leaf.promise().m_Ready;
    bool go = true;
    if (ready) {
      const bool asked = base::GuardedCall(
          [&] { go = ready(); },
          [](const std::string& why, bool) {
            Console::Error("frame task wait condition threw (" + why + "); the task is stopped");
          });
      if (!asked) {
        s.m_Tasks.erase(it);
        continue;
      }
    }
    if (!go) continue;
    // Cleared before resuming, since the coroutine may store its next condition during the resume,
    // and clearing afterwards would wipe it.
    leaf.promise().m_Ready = nullptr;
    Resume(rec, leaf);
    EraseIfOver(id);
  }
}

}  // namespace engine
