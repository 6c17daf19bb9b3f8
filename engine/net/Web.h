#pragma once
// Web requests. One worker thread drives libcurl's multi interface; finished requests
// wait in a queue until the main thread calls Web::Pump(), which completes them there,
// so every completion callback and every resumed frame task runs on the main thread.
//
//   engine::WebRequest req;
//   req.m_Url = "https://example.org/a.json";
//   engine::WebOperation op = engine::Web::Send(std::move(req));
//   auto response = co_await op;         // inside an engine::Task
//
// The first request installs Web::Pump() as a pre-update hook of engine::Application, so
// the frame loop pumps by itself; tools and tests without a frame loop call Pump() or
// RunUntilDone() themselves.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "engine/core/Task.h"
#include "engine/net/WebRequest.h"

namespace engine {

using WebResponsePtr = std::shared_ptr<const WebResponse>;

namespace detail {
struct WebOpState;
}

// A handle to one request in flight or finished. Copies share the request.
class WebOperation {
 public:
  WebOperation() = default;
  explicit WebOperation(std::shared_ptr<detail::WebOpState> state) : m_State(std::move(state)) {}

  bool Valid() const { return static_cast<bool>(m_State); }
  // Whether both handles follow the same request.
  bool SameAs(const WebOperation& other) const { return m_State == other.m_State; }
  // True once the main thread has taken the answer (in Web::Pump).
  bool IsDone() const;
  // The answer; null until IsDone().
  WebResponsePtr Response() const;
  // Download progress 0 to 1 (0 while the size is unknown, 1 once done).
  float Progress() const;
  std::uint64_t DownloadedBytes() const;
  // Size announced by the server; 0 while unknown.
  std::uint64_t TotalBytes() const;
  const std::string& Url() const;
  // Stops the transfer; the operation completes with a ConnectionError "Request aborted"
  // on a later Pump (at once when it has not reached the worker yet).
  void Abort() const;
  // Runs on the main thread when done (at once when already done).
  void OnComplete(std::function<void(const WebResponsePtr&)> callback) const;
  Async<WebResponsePtr> AsAsync() const;

  bool await_ready() const noexcept { return IsDone(); }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) const;
  WebResponsePtr await_resume() const { return Response(); }

 private:
  std::shared_ptr<detail::WebOpState> m_State;
};

class Web {
 public:
  // Starts a request (the worker starts on first use). A URL that is not http or https,
  // or a method the worker does not speak, completes with a ConnectionError on the next
  // Pump and never reaches the network.
  static WebOperation Send(WebRequest request);
  // Reads and decodes an image file (PNG, JPEG) on the worker, off the main thread; it
  // completes like an image download (DataProcessingError when it cannot be read). Caches
  // of downloaded images use it instead of file:// requests, which no URL can reach.
  static WebOperation ReadImageFile(std::string path);
  // Main thread: completes every request that finished since the last call, in the order
  // they finished. Returns how many completed.
  static std::size_t Pump();
  // Blocks until a finished request waits for Pump() or the time is up (for tools and
  // tests that drive the loop themselves). True when one is waiting.
  static bool WaitForCompletion(std::chrono::milliseconds timeout);
  // Pumps until the operation is done or the time is up; true when done.
  static bool RunUntilDone(const WebOperation& op, std::chrono::milliseconds timeout);
  // Requests sent and not yet completed through Pump.
  static std::size_t Pending();
  // Aborts everything in flight and stops the worker (it starts again on the next Send).
  // Aborted requests complete on the next Pump.
  static void Shutdown();
  // Transfers actually started on the network since the process began (not counting
  // requests refused before they reached the worker).
  static std::uint64_t StartedTransfers();
};

}  // namespace engine
