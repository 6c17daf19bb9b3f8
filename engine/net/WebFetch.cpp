// Web requests in a browser page: the browser's fetch (emscripten's fetch API), with no
// thread. The browser calls back between frames; Web::Pump(), a pre-update hook of the
// frame as on the desktop, hands every answer that arrived to the main loop's code in the
// order they arrived, so callers see the same life of a request as with libcurl (Web.cpp).
// What the browser keeps for itself: redirects (it follows its own limit), trust roots
// (its own), compression and the user agent.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <deque>
#include <list>
#include <memory>

#include "engine/core/Application.h"
#include "engine/net/ImageCodec.h"
#include "engine/net/Web.h"
#include "engine/net/WebOpState.h"

namespace engine {

using detail::WebOpState;

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kAborted = "Request aborted";

// One request handed to the browser. FetchSender owns it through a unique_ptr, so its address
// stays fixed while the browser holds it as the fetch's userData. It is freed only in Pump(),
// after End() has cleared that pointer.
struct Transfer {
  std::shared_ptr<WebOpState> m_Op;
  WebRequest m_Request;
  emscripten_fetch_t* m_Fetch = nullptr;
  // Kept alive for the fetch: its header list points into them.
  std::vector<std::string> m_HeaderText;
  // Name and value pointers in turn, closed by a null pointer, which is the form emscripten_fetch
  // expects.
  std::vector<const char*> m_HeaderList;
  Clock::time_point m_Start = Clock::now();
  // Starts at creation rather than at the first byte, so a server that never answers also counts
  // as quiet.
  Clock::time_point m_LastByte = Clock::now();
  bool m_Ended = false;  // the browser called back for the last time
  bool m_OverLimit = false;
  WebResponse m_Response;
};

// Finds one header in the browser's raw header text and gives its first value, or "" when there is
// none. `wanted` must be lower case, since only the names read are lowered. "Content-Type:
// image/png\r\n" asked for as "content-type" gives "image/png".
std::string ResponseHeader(emscripten_fetch_t* f, const std::string& wanted) {
  const size_t n = emscripten_fetch_get_response_headers_length(f);
  if (n == 0) return "";
  // One byte more than the reported length, for the terminating null that the call writes.
  std::string all(n + 1, '\0');
  emscripten_fetch_get_response_headers(f, all.data(), all.size());
  size_t at = 0;
  while (at < all.size()) {
    size_t end = all.find('\n', at);
    if (end == std::string::npos) end = all.size();
    const std::string line = all.substr(at, end - at);
    at = end + 1;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name != wanted) continue;
    std::string value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.erase(0, 1);
    // The null is trimmed too, because a last line without a newline runs to the end of the
    // buffer.
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\0'))
      value.pop_back();
    return value;
  }
  return "";
}

// Carries every request on the main thread. A transfer waits in m_Active until End() queues its
// answer in m_Ready; Pump() then closes the fetch and completes the operation. Refused requests
// and image files skip m_Active and go straight to m_Ready.
class FetchSender {
 public:
  static FetchSender& Instance() {
    static FetchSender s;
    return s;
  }

  WebOperation Send(WebRequest request) {
    InstallFrameHook();
    auto op = std::make_shared<WebOpState>();
    op->m_Url = request.m_Url;
    // Counted before the refusal check, because Pump() takes one off for every answer, refusals
    // included.
    ++m_Pending;
    if (std::string why = detail::Refusal(request); !why.empty()) {
      FailAtOnce(op, std::move(why), request.m_Url);
      return WebOperation(op);
    }
    auto t = std::make_unique<Transfer>();
    t->m_Op = op;
    t->m_Request = std::move(request);
    Transfer* raw = t.get();
    m_Active.push_back(std::move(t));
    Start(*raw);
    return WebOperation(op);
  }

  // The page's files are in memory: read and decoded at once, answered on the next Pump.
  WebOperation ReadImageFile(std::string path) {
    InstallFrameHook();
    auto op = std::make_shared<WebOpState>();
    op->m_Url = path;
    ++m_Pending;
    WebResponse r;
    r.m_FinalUrl = path;
    std::string error;
    r.m_Image = LoadImageFile(path, &error);
    r.m_Result = r.m_Image ? WebResult::Success : WebResult::DataProcessingError;
    r.m_Error = std::move(error);
    m_Ready.push_back({op, std::move(r)});
    return WebOperation(op);
  }

  // Ends the transfer at once, but its answer still waits for the next Pump(). An operation whose
  // answer is already queued, such as a refused request or an image file, matches no running
  // transfer and keeps that answer.
  void Abort(const std::shared_ptr<WebOpState>& op) {
    op->m_Abort = true;
    for (auto& t : m_Active)
      if (t->m_Op == op && !t->m_Ended) End(*t, Failure(kAborted));
  }

  std::size_t Pump() {
    // Timers go first, so a request that times out now is closed and completed in this same call.
    CheckTimers();
    // Fetches that ended are closed here, outside the browser's callbacks.
    for (auto it = m_Active.begin(); it != m_Active.end();) {
      if (!(*it)->m_Ended) {
        ++it;
        continue;
      }
      if ((*it)->m_Fetch) emscripten_fetch_close((*it)->m_Fetch);
      it = m_Active.erase(it);
    }
    std::deque<Ready> ready;
    // The queue is taken whole before anything completes. A callback that sends a refused request
    // adds to m_Ready, and that answer waits for the next Pump() instead of changing the queue
    // being walked.
    ready.swap(m_Ready);
    for (auto& r : ready) {
      auto response = std::make_shared<const WebResponse>(std::move(r.m_Response));
      // Stored before SetResult, so code resumed by it already sees IsDone() as true and can read
      // Response().
      r.m_Op->m_Response = response;
      --m_Pending;
      r.m_Op->m_Source.SetResult(response);
    }
    return ready.size();
  }

  bool HasReady() const { return !m_Ready.empty(); }
  std::size_t Pending() const { return m_Pending; }
  std::uint64_t Started() const { return m_Started; }

  // Ends every running transfer but leaves it in m_Active; the next Pump() closes the fetches and
  // delivers the answers. There is no thread to stop, so a later Send() works as before.
  void Stop() {
    for (auto& t : m_Active)
      if (!t->m_Ended) End(*t, Failure(kAborted));
  }

 private:
  struct Ready {
    std::shared_ptr<WebOpState> m_Op;
    WebResponse m_Response;
  };

  // Runs on each request, but the flag lets only the first one add the hook. The hook may keep
  // `this` because the sender is a static that lives as long as the program.
  void InstallFrameHook() {
    if (m_HookInstalled) return;
    m_HookInstalled = true;
    Application::Instance().AddHook(
        FramePhase::PreUpdate, [this] { Pump(); }, -100);
  }

  static WebResponse Failure(std::string why, WebResult result = WebResult::ConnectionError) {
    WebResponse r;
    r.m_Result = result;
    r.m_Error = std::move(why);
    return r;
  }

  void FailAtOnce(const std::shared_ptr<WebOpState>& op, std::string why, const std::string& url) {
    WebResponse r = Failure(std::move(why));
    r.m_FinalUrl = url;
    m_Ready.push_back({op, std::move(r)});
  }

  void Start(Transfer& t) {
    const WebRequest& r = t.m_Request;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // The copy stops one byte short of the array; attr_init has zeroed it, so the method stays
    // terminated.
    std::strncpy(attr.requestMethod, r.m_Method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.userData = &t;
    attr.onsuccess = &OnEnd;
    attr.onerror = &OnEnd;
    attr.onprogress = &OnProgress;
    for (const auto& [name, value] : r.m_Headers.Items()) {
      t.m_HeaderText.push_back(name);
      t.m_HeaderText.push_back(value);
    }
    // The pointers are taken in a second loop, once m_HeaderText has stopped growing. Growth can
    // move the strings and leave earlier pointers dangling.
    for (const auto& s : t.m_HeaderText) t.m_HeaderList.push_back(s.c_str());
    t.m_HeaderList.push_back(nullptr);
    attr.requestHeaders = t.m_HeaderList.data();
    // POST, PUT and PATCH send their body even when it is empty, DELETE only when it has one. A
    // body set on GET or HEAD is ignored.
    const bool sendsBody = r.m_Method == "POST" || r.m_Method == "PUT" || r.m_Method == "PATCH" ||
                           (r.m_Method == "DELETE" && !r.m_Body.empty());
    if (sendsBody) {
      // Points into the request kept in the Transfer, which therefore has to outlive the fetch.
      attr.requestData = r.m_Body.data();
      attr.requestDataSize = r.m_Body.size();
    }
    ++m_Started;
    t.m_Fetch = emscripten_fetch(&attr, r.m_Url.c_str());
    // Ends like any other transfer, so the caller still gets a valid operation, answered on the
    // next Pump().
    if (!t.m_Fetch) End(t, Failure("Cannot create the request"));
  }

  static void OnProgress(emscripten_fetch_t* f) {
    auto* t = static_cast<Transfer*>(f->userData);
    if (!t || t->m_Ended) return;
    t->m_LastByte = Clock::now();
    // The chunk's offset plus its length is the count received so far. With a limit of 1000, an
    // announced total of 5000 ends the request after the first 200 bytes; with no announced total
    // (0), it ends once the count passes 1000.
    const std::uint64_t got = f->dataOffset + f->numBytes;
    t->m_Op->m_Total.store(f->totalBytes, std::memory_order_relaxed);
    t->m_Op->m_Downloaded.store(got, std::memory_order_relaxed);
    // An announced or received length over the limit ends the request before the rest comes.
    if (f->status < 400 && std::max<std::uint64_t>(f->totalBytes, got) > t->m_Request.m_MaxBodyBytes)
      Instance().End(*t, Instance().OverLimit(*t));
  }

  static void OnEnd(emscripten_fetch_t* f) {
    auto* t = static_cast<Transfer*>(f->userData);
    if (!t || t->m_Ended) return;
    Instance().End(*t, Instance().Finish(*t, f));
  }

  WebResponse OverLimit(Transfer& t) {
    t.m_OverLimit = true;
    return Failure("Response body larger than " + std::to_string(t.m_Request.m_MaxBodyBytes) + " bytes",
                   WebResult::DataProcessingError);
  }

  WebResponse Finish(Transfer& t, emscripten_fetch_t* f) {
    WebResponse r;
    r.m_Status = f->status;
    r.m_ContentType = ResponseHeader(f, "content-type");
    // Copied, because the fetch's own buffer goes when Pump() closes it. Data is null for an empty
    // answer, which gives an empty body.
    std::string body(f->data ? f->data : "", f->data ? static_cast<size_t>(f->numBytes) : 0);
    if (f->status == 0) {
      // No answer at all: the browser does not say why (a refused connection, a blocked
      // cross-origin request, a lost network), only that none came.
      return Failure(f->statusText[0] ? std::string("Cannot connect: ") + f->statusText : "Cannot connect");
    }
    if (f->status >= 400) {
      r.m_Result = WebResult::ProtocolError;
      r.m_Error = "HTTP/1.1 " + std::to_string(f->status);
      // An error page is cut to the limit rather than refused, and OnProgress spares these
      // statuses for the same reason. A 404 with 5000 bytes and a limit of 1000 keeps the first
      // 1000.
      body.resize(std::min(body.size(), t.m_Request.m_MaxBodyBytes));
      r.m_Body = std::move(body);
      return r;
    }
    // Checked again on the finished body, in case no progress call reported the excess. A body of
    // exactly the limit passes.
    if (body.size() > t.m_Request.m_MaxBodyBytes) return OverLimit(t);
    // Replaces the announced size, which may have been 0, with the real one, so both counts agree
    // at the end.
    t.m_Op->m_Total.store(body.size());
    t.m_Op->m_Downloaded.store(body.size());
    if (t.m_Request.m_Download == WebDownload::Image) {
      std::string error;
      r.m_Image = DecodeImage(body.data(), body.size(), &error);
      if (!r.m_Image) {
        r.m_Result = WebResult::DataProcessingError;
        r.m_Error = error;
        // The undecoded bytes stay in the answer for the caller to inspect; a decoded image leaves
        // m_Body empty.
        r.m_Body = std::move(body);
        return r;
      }
    } else {
      r.m_Body = std::move(body);
    }
    r.m_Result = WebResult::Success;
    return r;
  }

  // The single way out for a transfer. Only the first call counts, so an abort, a timeout and a
  // browser callback cannot queue two answers. It doesn't close the fetch, as it may be running
  // inside one of that fetch's callbacks.
  void End(Transfer& t, WebResponse r) {
    if (t.m_Ended) return;
    t.m_Ended = true;
    if (t.m_Fetch) t.m_Fetch->userData = nullptr;  // a late callback of an aborted fetch finds nothing
    r.m_Seconds = std::chrono::duration<double>(Clock::now() - t.m_Start).count();
    if (r.m_FinalUrl.empty()) r.m_FinalUrl = t.m_Request.m_Url;
    m_Ready.push_back({t.m_Op, std::move(r)});
  }

  // Limits are measured only when Pump() runs, so a request can overrun by up to one frame. Zero
  // or less turns a limit off. With a timeout of 30 s and a stall limit of 10 s, data last seen at
  // 12 s ends the request at about 22 s.
  void CheckTimers() {
    const auto now = Clock::now();
    for (auto& t : m_Active) {
      if (t->m_Ended) continue;
      const WebRequest& r = t->m_Request;
      const double spent = std::chrono::duration<double>(now - t->m_Start).count();
      const double quiet = std::chrono::duration<double>(now - t->m_LastByte).count();
      if (r.m_TimeoutSeconds > 0 && spent >= r.m_TimeoutSeconds)
        End(*t, Failure("Request timeout"));
      else if (r.m_StallSeconds > 0 && quiet >= r.m_StallSeconds)
        End(*t, Failure("Request stalled (no data for " + std::to_string(r.m_StallSeconds) + " s)"));
    }
  }

  std::list<std::unique_ptr<Transfer>> m_Active;
  std::deque<Ready> m_Ready;
  std::size_t m_Pending = 0;
  std::uint64_t m_Started = 0;
  bool m_HookInstalled = false;
};

}  // namespace

void detail::AbortRequest(const std::shared_ptr<WebOpState>& state) { FetchSender::Instance().Abort(state); }

WebOperation Web::Send(WebRequest request) { return FetchSender::Instance().Send(std::move(request)); }

WebOperation Web::ReadImageFile(std::string path) {
  return FetchSender::Instance().ReadImageFile(std::move(path));
}

std::size_t Web::Pump() { return FetchSender::Instance().Pump(); }

// A page cannot block: it only tells whether an answer waits.
bool Web::WaitForCompletion(std::chrono::milliseconds) { return FetchSender::Instance().HasReady(); }

std::size_t Web::Pending() { return FetchSender::Instance().Pending(); }

void Web::Shutdown() { FetchSender::Instance().Stop(); }

std::uint64_t Web::StartedTransfers() { return FetchSender::Instance().Started(); }

}  // namespace engine
