#pragma once
// The shared state of one request (engine/net/Web.h), between WebOperation and the
// platform's sender: libcurl's worker on the desktop (Web.cpp), the browser's fetch in a
// page (WebFetch.cpp).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/net/Web.h"

namespace engine::detail {
struct WebOpState {
  std::string m_Url;
  std::atomic<std::uint64_t> m_Downloaded{0};
  std::atomic<std::uint64_t> m_Total{0};
  std::atomic<bool> m_Abort{false};
  // Main thread only.
  AsyncSource<WebResponsePtr> m_Source;
  WebResponsePtr m_Response;
};

// The sender's side of WebOperation::Abort: stops the transfer of a request not yet done.
void AbortRequest(const std::shared_ptr<WebOpState>& state);
// Why a request cannot be sent at all (not http or https, a malformed URL or header, an
// unknown method), or "" when it can.
std::string Refusal(const WebRequest& request);
}  // namespace engine::detail
