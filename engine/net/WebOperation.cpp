// The handle of a request, the same whichever sender carries it (engine/net/WebOpState.h).
#include <algorithm>
#include <cctype>
#include <chrono>

#include "base/Guard.h"
#include "engine/core/Console.h"
#include "engine/net/Web.h"
#include "engine/net/WebOpState.h"

namespace engine {

namespace {
bool HasHttpScheme(const std::string& url) {
  auto starts = [&](const char* prefix) {
    const std::size_t n = std::char_traits<char>::length(prefix);
    if (url.size() <= n) return false;
    for (std::size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// Compares exactly, so "get" in lower case is refused.
bool KnownMethod(const std::string& m) {
  return m == "GET" || m == "POST" || m == "PUT" || m == "HEAD" || m == "DELETE" || m == "PATCH";
}

}  // namespace

// Gives the first problem found, and an empty string means the request can be sent.
std::string detail::Refusal(const WebRequest& r) {
  if (!HasHttpScheme(r.m_Url)) return "Unsupported URL (only http and https are allowed): " + r.m_Url;
  if (HasLineBreak(r.m_Url) || r.m_Url.find(' ') != std::string::npos) return "Malformed URL: " + r.m_Url;
  if (!KnownMethod(r.m_Method)) return "Unsupported method: " + r.m_Method;
  for (const auto& [name, value] : r.m_Headers.Items()) {
    // A line break would end the header early and begin another, and a colon would move the split
    // between name and value. An empty value is accepted.
    if (name.empty() || HasLineBreak(name) || name.find(':') != std::string::npos)
      return "Invalid header name: '" + name + "'";
    if (HasLineBreak(value)) return "Invalid value of header " + name;
  }
  return "";
}

bool WebOperation::IsDone() const { return m_State && m_State->m_Response != nullptr; }

WebResponsePtr WebOperation::Response() const { return m_State ? m_State->m_Response : nullptr; }

// 300 of 1200 bytes gives 0.25. The division is done in double because float cannot hold large
// byte counts exactly, and the cap covers a count that runs past the announced size.
float WebOperation::Progress() const {
  if (!m_State) return 0.f;
  if (m_State->m_Response) return 1.f;
  const auto total = m_State->m_Total.load(std::memory_order_relaxed);
  if (total == 0) return 0.f;
  const auto now = m_State->m_Downloaded.load(std::memory_order_relaxed);
  return std::min(1.f, static_cast<float>(static_cast<double>(now) / static_cast<double>(total)));
}

std::uint64_t WebOperation::DownloadedBytes() const { return m_State ? m_State->m_Downloaded.load() : 0; }

std::uint64_t WebOperation::TotalBytes() const { return m_State ? m_State->m_Total.load() : 0; }

const std::string& WebOperation::Url() const {
  // Gives a handle without a request something lasting to return a reference to.
  static const std::string empty;
  return m_State ? m_State->m_Url : empty;
}

void WebOperation::Abort() const {
  if (m_State && !m_State->m_Response) detail::AbortRequest(m_State);
}

void WebOperation::OnComplete(std::function<void(const WebResponsePtr&)> callback) const {
  if (!m_State || !callback) return;
  // The URL is copied so the error message doesn't depend on any handle still existing. A callback
  // that fails is logged with it.
  auto guarded = [cb = std::move(callback), url = m_State->m_Url](const WebResponsePtr& r) {
    base::GuardedCall([&] { cb(r); },
                      [&](const std::string& why, bool) {
                        Console::Error("web request callback for " + url + " failed: " + why);
                      });
  };
  m_State->m_Source.GetAsync().Then(std::move(guarded));
}

Async<WebResponsePtr> WebOperation::AsAsync() const {
  // A handle without a request yields a null answer at once rather than one that never comes.
  if (!m_State) return Async<WebResponsePtr>::FromValue(nullptr);
  return m_State->m_Source.GetAsync();
}

void WebOperation::await_suspend(std::coroutine_handle<Task::promise_type> h) const {
  // The condition holds its own share of the state, so the handle may go away while the task
  // waits. A null state counts as finished, so the task isn't left waiting.
  auto s = m_State;
  detail::SetWait(&h.promise(), h, [s] { return !s || s->m_Response != nullptr; });
}

bool Web::RunUntilDone(const WebOperation& op, std::chrono::milliseconds timeout) {
  // The deadline is fixed once, and each round waits only for what is left of it. A wait can end
  // because another request finished, so the loop pumps and checks this one again.
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!op.IsDone()) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= until) return false;
    WaitForCompletion(std::chrono::duration_cast<std::chrono::milliseconds>(until - now));
    Pump();
  }
  return true;
}

}  // namespace engine
