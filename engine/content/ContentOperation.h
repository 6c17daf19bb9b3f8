#pragma once
// A running or finished content catalog operation. Completion always happens inside the
// catalog's per-frame update, on the main thread, never inside the call that started it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Task.h"

namespace engine {

enum class OpStatus { None, Succeeded, Failed };

struct DownloadStatus {
  int64_t TotalBytes = 0;
  int64_t DownloadedBytes = 0;
  bool IsDone = false;
  float Percent() const {
    return TotalBytes > 0 ? float(double(DownloadedBytes) / double(TotalBytes)) : (IsDone ? 1.f : 0.f);
  }
};

class Int64Value : public ContentObject {
 public:
  explicit Int64Value(int64_t v) : Value(v) {}
  int64_t Value;
};

class ContentCatalog;

class ContentOperation : public std::enable_shared_from_this<ContentOperation> {
 public:
  bool IsDone() const { return m_Status != OpStatus::None; }
  OpStatus Status() const { return m_Status; }
  bool Succeeded() const { return m_Status == OpStatus::Succeeded; }
  // Null while running and after a failure.
  const std::shared_ptr<ContentObject>& Result() const { return m_Result; }
  template <class T>
  std::shared_ptr<T> ResultAs() const {
    return std::dynamic_pointer_cast<T>(m_Result);
  }
  const std::string& Error() const { return m_Error; }
  const std::string& DebugName() const { return m_Name; }
  float PercentComplete() const;
  DownloadStatus GetDownloadStatus() const;
  // Runs on completion (in the catalog update); at the next update when already done.
  void OnCompleted(std::function<void(ContentOperation&)> callback);
  bool IsReleased() const { return m_Released; }

 private:
  friend class ContentCatalog;
  std::string m_Name;
  OpStatus m_Status = OpStatus::None;
  std::shared_ptr<ContentObject> m_Result;
  std::string m_Error;
  std::vector<std::function<void(ContentOperation&)>> m_Callbacks;
  std::function<float()> m_Progress;
  std::function<DownloadStatus()> m_Download;
  bool m_Released = false;
  ContentCatalog* m_Owner = nullptr;
  // References this operation holds on loaded assets (given back on release).
  std::vector<std::pair<std::string, AssetType>> m_Refs;
  std::vector<std::string> m_BundleRefs;
};

// A shared handle to an operation; empty handles report done and failed. Awaitable in a
// frame task: `auto res = co_await handle;` resumes once it is done.
class ContentHandle {
 public:
  ContentHandle() = default;
  explicit ContentHandle(std::shared_ptr<ContentOperation> op) : m_Op(std::move(op)) {}
  bool IsValid() const { return m_Op != nullptr; }
  bool IsDone() const { return !m_Op || m_Op->IsDone(); }
  OpStatus Status() const { return m_Op ? m_Op->Status() : OpStatus::Failed; }
  std::shared_ptr<ContentObject> Result() const { return m_Op ? m_Op->Result() : nullptr; }
  template <class T>
  std::shared_ptr<T> ResultAs() const {
    return m_Op ? m_Op->ResultAs<T>() : nullptr;
  }
  std::string Error() const { return m_Op ? m_Op->Error() : "invalid operation handle"; }
  float PercentComplete() const { return m_Op ? m_Op->PercentComplete() : 0.f; }
  DownloadStatus GetDownloadStatus() const { return m_Op ? m_Op->GetDownloadStatus() : DownloadStatus{}; }
  void OnCompleted(std::function<void(ContentOperation&)> cb) const {
    if (m_Op) m_Op->OnCompleted(std::move(cb));
  }
  ContentOperation* get() const { return m_Op.get(); }
  const std::shared_ptr<ContentOperation>& Shared() const { return m_Op; }
  bool operator==(const ContentHandle& o) const { return m_Op == o.m_Op; }

  bool await_ready() const noexcept { return IsDone(); }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) const {
    auto op = m_Op;
    detail::SetWait(&h.promise(), h, [op] { return !op || op->IsDone(); });
  }
  std::shared_ptr<ContentObject> await_resume() const { return Result(); }

 private:
  std::shared_ptr<ContentOperation> m_Op;
};

}  // namespace engine
