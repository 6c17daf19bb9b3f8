#pragma once
// One HTTP request in flight: the request as built, its sending operation, and whether an
// image comes from the local cache. Taken from its pool when a request starts and given
// back (which drops the request) when the caller has read the answer.
#include <memory>
#include <optional>
#include <string>

#include "engine/net/Web.h"
#include "engine/render/Texture.h"
#include "framework/core/Orv_Pool.h"
#include "framework/core/Orv_PoolItem.h"

namespace Orv_Runtime {

class Orv_HttpOpData : public Orv_PoolItem {
 public:
  static std::shared_ptr<Orv_Pool<Orv_HttpOpData>> pool();

  engine::WebRequest request;
  engine::WebOperation asyncOperation;
  // The image is read from the local cache file at request.m_Url rather than downloaded.
  bool IsLocal = false;

  // A record from the pool with the request stored and sent.
  static std::shared_ptr<Orv_HttpOpData> Get(engine::WebRequest _request, bool isLocal = false);
  void Init(engine::WebRequest _request, bool isLocal = false);

  const std::string& url() const { return request.m_Url; }
  const engine::WebOperation& AsyncOperation() const { return asyncOperation; }
  // The downloaded image; null until done, on failure, or for a text request.
  engine::TexturePtr texture();
  // The body; null until done and on failure.
  std::optional<std::string> text() const;
  std::string errorMsg() const;
  bool isSuccess() const;
  bool isDone() const { return asyncOperation.IsDone(); }
  float progress() const { return isDone() ? 1.f : 0.f; }

  void Clear() override;
  void Dispose();

  // A frame task that awaits the record resumes once its request is done.
  bool await_ready() const noexcept { return isDone(); }
  void await_suspend(std::coroutine_handle<engine::Task::promise_type> h) const {
    asyncOperation.await_suspend(h);
  }
  void await_resume() const noexcept {}

 private:
  engine::TexturePtr m_Texture;
};

}  // namespace Orv_Runtime
