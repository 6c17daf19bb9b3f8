#pragma once
// Frame tasks: C++20 coroutines that the host steps once per frame.
//
//   engine::Task Load() {
//     co_await engine::NextFrame{};              // resume next frame
//     co_await OtherTask();                      // run it, resume when it ends
//     co_await engine::WaitUntil([&] { return op.isDone; });
//     auto sprite = co_await LoadSpriteAsync(key); // an engine::Async<T>
//   }
//   engine::Tasks::Start(Load(), ownerObject);   // stops when the owner is destroyed
//
// A started task runs at once up to its first wait. Awaiting a task runs it at once and
// resumes the awaiting task in the same step when it ends. An exception ends that task
// only: it is reported on the error channel (or rethrown into an awaiting task).
//
// g++ 12 destroys a lambda temporary inside a co_await expression twice: never write
// `co_await WaitUntil([value] {...})` with captures by value. Name the lambda (or the
// awaiter) in a statement of its own first; captures by reference are harmless.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "engine/core/Coroutine.h"

#include "engine/core/WeakRef.h"

namespace engine {

class GameObject;
struct TaskRecord;
class Task;
namespace detail {
// Records that the coroutine h now waits for ready(); the scheduler resumes h once it holds.
void SetWait(void* promise, std::coroutine_handle<> h, std::function<bool()> ready);
}  // namespace detail

class Task {
 public:
  struct promise_type {
    std::coroutine_handle<> m_Continuation;
    std::exception_ptr m_Error;
    std::function<bool()> m_Ready;   // wait condition of the current suspension, if any
    TaskRecord* m_Record = nullptr;  // the root this coroutine runs under
    bool m_Done = false;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        h.promise().m_Done = true;
        if (auto c = h.promise().m_Continuation) return c;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { m_Error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : m_Handle(h) {}
  Task(Task&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Reset();
      m_Handle = std::exchange(o.m_Handle, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool Valid() const { return static_cast<bool>(m_Handle); }
  bool Done() const { return !m_Handle || m_Handle.promise().m_Done; }

  // Awaiting a task from another task.
  struct Awaiter {
    Handle m_Child;
    bool await_ready() const noexcept { return !m_Child || m_Child.promise().m_Done; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      m_Child.promise().m_Continuation = parent;
      m_Child.promise().m_Record = parent.promise().m_Record;
      return m_Child;
    }
    void await_resume() {
      if (m_Child && m_Child.promise().m_Error) std::rethrow_exception(m_Child.promise().m_Error);
    }
  };
  Awaiter operator co_await() const& noexcept { return Awaiter{m_Handle}; }
  Awaiter operator co_await() const&& noexcept { return Awaiter{m_Handle}; }

  Handle GetHandle() const { return m_Handle; }

 private:
  void Reset() {
    if (m_Handle) m_Handle.destroy();
    m_Handle = {};
  }
  Handle m_Handle;
};

// Suspends the current task until the predicate holds (checked once per step, first on
// the next step).
struct WaitUntil {
  std::function<bool()> m_Predicate;
  explicit WaitUntil(std::function<bool()> predicate) : m_Predicate(std::move(predicate)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) {
    detail::SetWait(&h.promise(), h, m_Predicate);
  }
  void await_resume() const noexcept {}
};

// Resumes on the next step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) {
    detail::SetWait(&h.promise(), h, [] { return true; });
  }
  void await_resume() const noexcept {}
};

// Waits the given seconds of scaled time (or unscaled with realtime).
WaitUntil WaitForSeconds(float seconds, bool realtime = false);

using TaskId = uint64_t;

class Tasks {
 public:
  // Runs the task at once up to its first wait; then steps it once per Step(). With an
  // owner, the task is dropped when the owner is destroyed or inactive-destroyed.
  static TaskId Start(Task task, WeakRef<GameObject> owner = {});
  static TaskId Start(Task task, GameObject* owner);
  // Stops a running task (its coroutine frames are destroyed); false if it is not running.
  static bool Stop(TaskId id);
  static void StopAllOwnedBy(const GameObject* owner);
  static bool IsRunning(TaskId id);
  // Resumes every task whose wait is over. The host calls it once per frame.
  static void Step();
  static size_t Count();
  // Drops every task (test isolation).
  static void Clear();
};

// ------------------------------------------------------------------ asynchronous results

template <class T>
struct AsyncState {
  bool m_Done = false;
  std::optional<T> m_Value;
  std::vector<std::function<void(const T&)>> m_Callbacks;
};

// The completing side of an asynchronous operation; completes on the main thread.
template <class T>
class AsyncSource;

// An asynchronous result: poll IsDone()/Result(), attach a callback with Then(), or
// co_await it inside a task.
template <class T>
class Async {
 public:
  Async() : m_State(std::make_shared<AsyncState<T>>()) {}
  static Async FromValue(T value) {
    Async a;
    a.m_State->m_Done = true;
    a.m_State->m_Value = std::move(value);
    return a;
  }
  bool IsDone() const { return m_State->m_Done; }
  const T& Result() const { return *m_State->m_Value; }
  // Runs at once when already done.
  void Then(std::function<void(const T&)> cb) const {
    if (m_State->m_Done)
      cb(*m_State->m_Value);
    else
      m_State->m_Callbacks.push_back(std::move(cb));
  }

  bool await_ready() const noexcept { return m_State->m_Done; }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) const {
    auto s = m_State;
    detail::SetWait(&h.promise(), h, [s] { return s->m_Done; });
  }
  T await_resume() const { return *m_State->m_Value; }

 private:
  friend class AsyncSource<T>;
  std::shared_ptr<AsyncState<T>> m_State;
};

template <class T>
class AsyncSource {
 public:
  Async<T> GetAsync() const { return m_Async; }
  bool IsDone() const { return m_Async.IsDone(); }
  // Completes once; later calls are ignored. Callbacks run now, in the order attached.
  void SetResult(T value) {
    auto& s = *m_Async.m_State;
    if (s.m_Done) return;
    s.m_Done = true;
    s.m_Value = std::move(value);
    auto callbacks = std::move(s.m_Callbacks);
    s.m_Callbacks.clear();
    for (auto& cb : callbacks) cb(*s.m_Value);
  }

 private:
  Async<T> m_Async;
};

}  // namespace engine
