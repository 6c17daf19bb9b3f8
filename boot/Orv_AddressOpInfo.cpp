/*
 * Follows a catalog operation in a frame task and reuses its records through a pool. Create fills
 * a record and Run starts RunLoading, which stores the result, calls the callback, marks the
 * record finished and, with autoRelease, recycles it a frame later. Run and Recyle both raise
 * m_Generation, by which a suspended task or waiter notices that the record has moved on.
 */
#include "boot/Orv_AddressOpInfo.h"

#include "base/Guard.h"
#include "engine/core/Console.h"

namespace Res {

std::queue<std::shared_ptr<Orv_AddressOpInfo>> Orv_AddressOpInfo::opInfoPool;

std::shared_ptr<Orv_AddressOpInfo> Orv_AddressOpInfo::Create(engine::ContentHandle _handle, bool autoRelease,
                                                             Callback cb) {
  std::shared_ptr<Orv_AddressOpInfo> info;
  if (!opInfoPool.empty()) {
    info = opInfoPool.front();
    opInfoPool.pop();
    info->m_InPool = false;
  } else {
    info = std::make_shared<Orv_AddressOpInfo>();
  }
  info->callback = std::move(cb);
  info->autoRelease = autoRelease;
  info->Run(std::move(_handle));
  return info;
}

void Orv_AddressOpInfo::Run(engine::ContentHandle _handle) {
  m_IsFinish = false;
  opHandle = std::move(_handle);
  m_Done = std::make_shared<engine::AsyncSource<std::shared_ptr<engine::ContentObject>>>();
  engine::Tasks::Start(RunLoading(shared_from_this(), ++m_Generation));
}

engine::Task Orv_AddressOpInfo::RunLoading(std::shared_ptr<Orv_AddressOpInfo> self, uint64_t generation) {
  // The local copy stays valid if the record is recycled or run again during the wait.
  engine::ContentHandle handle = self->opHandle;
  co_await handle;
  if (self->m_Generation != generation) co_return;
  self->res = handle.Result();
  if (self->callback) {
    // A try block, not base::GuardedCall: g++ 12 may destroy a lambda made in a coroutine
    // body twice.
    try {
      self->callback(self->res);
    } catch (...) {
      engine::Console::Error("Orv_AddressOpInfo: callback threw: " + base::CurrentExceptionText());
    }
  }
  // The callback may itself have recycled or restarted the record, so the generation is checked
  // again.
  if (self->m_Generation != generation) co_return;
  self->m_IsFinish = true;
  if (auto done = self->m_Done) done->SetResult(self->res);
  if (self->autoRelease) {
    // Recyle clears res, so waiters get one frame to read it.
    co_await engine::NextFrame{};
    if (self->m_Generation != generation) co_return;
    engine::ContentCatalog::Instance().Release(handle);
    self->Recyle();
  }
}

float Orv_AddressOpInfo::Pregress() const {
  if (m_IsFinish) return 1.f;
  return opHandle.PercentComplete();
}

engine::Async<std::shared_ptr<engine::ContentObject>> Orv_AddressOpInfo::OpTask() const {
  if (!m_Done) return engine::Async<std::shared_ptr<engine::ContentObject>>::FromValue(res);
  return m_Done->GetAsync();
}

void Orv_AddressOpInfo::Recyle() {
  if (m_InPool) return;  // a second recycle would hand one record to two owners
  res = nullptr;
  callback = nullptr;
  opHandle = {};
  m_Generation++;
  m_InPool = true;
  opInfoPool.push(shared_from_this());
}

void Orv_AddressOpInfo::Awaiter::await_suspend(std::coroutine_handle<engine::Task::promise_type> h) const {
  // A changed generation ends the wait too; otherwise a waiter from generation 3 would go on
  // waiting for the operation of generation 4. After resuming, res may therefore be null or belong
  // to another run.
  engine::detail::SetWait(&h.promise(), h, [self = self, generation = generation] {
    return self->m_IsFinish || self->m_Generation != generation;
  });
}

}  // namespace Res
