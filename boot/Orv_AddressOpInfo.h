#pragma once
// One running or finished content catalog operation, pooled. A frame task can wait for it:
// `co_await *info;` resumes once IsFinish() holds.
#include <functional>
#include <memory>
#include <queue>

#include "engine/content/ContentCatalog.h"
#include "engine/core/Task.h"

namespace Res {

class Orv_AddressOpInfo : public std::enable_shared_from_this<Orv_AddressOpInfo> {
 public:
  using Callback = std::function<void(std::shared_ptr<engine::ContentObject>)>;
  Orv_AddressOpInfo() = default;
  Orv_AddressOpInfo(const Orv_AddressOpInfo&) = delete;
  Orv_AddressOpInfo& operator=(const Orv_AddressOpInfo&) = delete;

  static std::queue<std::shared_ptr<Orv_AddressOpInfo>> opInfoPool;
  engine::ContentHandle opHandle;
  std::shared_ptr<engine::ContentObject> res;
  bool autoRelease = false;
  Callback callback;

  // Takes a record from the pool (or makes one) and follows the handle at once.
  static std::shared_ptr<Orv_AddressOpInfo> Create(engine::ContentHandle _handle, bool autoRelease,
                                                   Callback cb);
  void Run(engine::ContentHandle _handle);
  bool IsFinish() const { return m_IsFinish; }
  // 1 when finished, else the handle's completion fraction.
  float Pregress() const;
  // Completes with the result once the record has finished.
  engine::Async<std::shared_ptr<engine::ContentObject>> OpTask() const;
  const std::shared_ptr<engine::ContentObject>& GetRes() const { return res; }
  template <class T>
  std::shared_ptr<T> GetResAs() const {
    return std::dynamic_pointer_cast<T>(res);
  }
  const engine::ContentHandle& GetHandle() const { return opHandle; }
  // Clears the result and puts the record back into the pool.
  void Recyle();

  struct Awaiter {
    std::shared_ptr<Orv_AddressOpInfo> self;
    uint64_t generation;
    bool await_ready() const noexcept { return self->m_IsFinish; }
    void await_suspend(std::coroutine_handle<engine::Task::promise_type> h) const;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() { return {shared_from_this(), m_Generation}; }

 private:
  static engine::Task RunLoading(std::shared_ptr<Orv_AddressOpInfo> self, uint64_t generation);
  bool m_IsFinish = false;
  uint64_t m_Generation = 0;  // bumped on every reuse, so a stale follower stops
  bool m_InPool = false;
  std::shared_ptr<engine::AsyncSource<std::shared_ptr<engine::ContentObject>>> m_Done;
};

}  // namespace Res
