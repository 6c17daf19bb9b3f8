/*
 * Runs web requests and image file reads on one background thread and hands the answers back on
 * the main thread. Send and ReadImageFile queue a Transfer and wake the worker; its loop drives
 * all transfers through a single curl multi handle and puts each result in the finished list,
 * which Pump empties once per frame. An operation's state object is shared by the caller and the
 * worker, carrying progress one way and the abort flag the other. The thread and libcurl start
 * with the first request, and after Stop the next request starts a new thread.
 */
#include "engine/net/Web.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/ImageCodec.h"
#include "engine/net/WebOpState.h"

namespace engine {

namespace {
// Set before the worker starts, and never unset (see CurlLibrary.h).
const CurlLibrary* g_Curl = nullptr;
}  // namespace

using detail::WebOpState;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kAborted = "Request aborted";

// One queued or running request. Curl is given raw pointers into it (the error buffer, the
// callback data, the request body), so it lives behind a unique_ptr and must keep its address
// until its handle has left the multi handle.
struct Transfer {
  std::shared_ptr<WebOpState> m_Op;
  WebRequest m_Request;
  std::string m_ImageFile;  // set: no transfer, the worker reads and decodes this file
  CURL* m_Easy = nullptr;
  curl_slist* m_Headers = nullptr;
  // What has been received so far; the body to send is in m_Request.
  std::string m_Body;
  // Set by OnBody when it stops a transfer, since curl itself reports only a write error and
  // Finish needs the real cause.
  bool m_OverLimit = false;
  bool m_LengthChecked = false;
  char m_ErrorText[CURL_ERROR_SIZE] = {};
  // Taken when the request is queued, so the reported seconds include the wait for the worker.
  Clock::time_point m_Start = Clock::now();

  // The easy handle must already be out of the multi handle. Image reads and requests refused
  // before Configure have neither field set.
  ~Transfer() {
    if (m_Headers) g_Curl->slist_free_all(m_Headers);
    if (m_Easy) g_Curl->easy_cleanup(m_Easy);
  }
};

struct Finished {
  std::shared_ptr<WebOpState> m_Op;
  WebResponse m_Response;
};

// Curl calls this on the worker thread for each piece of body. Returning anything other than n
// ends the transfer.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (!t->m_LengthChecked) {
    // The announced length decides before the first byte is kept: a body that claims more
    // than the limit is refused at once, and one within it is stored without regrowing.
    t->m_LengthChecked = true;
    long status = 0;
    g_Curl->easy_getinfo(t->m_Easy, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t announced = -1;
    if (g_Curl->easy_getinfo(t->m_Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) != CURLE_OK)
      announced = -1;
    // Error pages skip the early refusal, because they are cut at the limit further down rather
    // than failed. A length that is unknown or zero decides nothing.
    if (status < 400 && announced > 0) {
      if (static_cast<std::uint64_t>(announced) > t->m_Request.m_MaxBodyBytes) {
        t->m_OverLimit = true;
        return 0;
      }
      t->m_Body.reserve(static_cast<std::size_t>(announced));
    }
  }
  // The announced length may be missing, so the running size is checked with each piece too. With
  // a limit of 4096 and 4000 bytes stored, a piece of 200 would make 4200: a normal body stops
  // there, while an error page keeps the first 96 and still returns 200 so that curl carries on.
  if (t->m_Body.size() + n > t->m_Request.m_MaxBodyBytes) {
    long status = 0;
    g_Curl->easy_getinfo(t->m_Easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) {
      // An error page: the status is the answer; its body is only kept up to the limit.
      t->m_Body.append(data, std::min(n, t->m_Request.m_MaxBodyBytes - t->m_Body.size()));
      return n;
    }
    t->m_OverLimit = true;
    return 0;  // stops the transfer with CURLE_WRITE_ERROR
  }
  t->m_Body.append(data, n);
  return n;
}

// Called by curl on the worker thread during multi_perform. The counters are published for other
// threads to read; relaxed order is enough because no other data depends on them. A non-zero
// return makes curl end the transfer, which is how an abort reaches one that is running.
int OnProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  t->m_Op->m_Total.store(static_cast<std::uint64_t>(std::max<curl_off_t>(dltotal, 0)),
                         std::memory_order_relaxed);
  t->m_Op->m_Downloaded.store(static_cast<std::uint64_t>(std::max<curl_off_t>(dlnow, 0)),
                              std::memory_order_relaxed);
  return t->m_Op->m_Abort.load(std::memory_order_relaxed) ? 1 : 0;
}

// Owns the thread, the multi handle and the two queues between the threads. The worker alone
// drives the multi handle; other threads only call multi_wakeup on it, the one multi call that
// curl allows from elsewhere, and they hold m_Mutex so that Stop cannot free it meanwhile.
class Worker {
 public:
  static Worker& Instance() {
    static Worker w;
    return w;
  }

  ~Worker() { Stop(); }

  // The host's frame loop hands completions to the main thread before anything of the
  // frame runs (the content catalog's update included), so a frame sees every answer that
  // arrived before it began.
  void InstallFrameHook() {
    if (m_HookInstalled) return;
    m_HookInstalled = true;
    Application::Instance().AddHook(
        FramePhase::PreUpdate, [this] { Pump(); }, -100);
  }

  // Main thread only, since the pending count and the hook flag have no lock. A request that is
  // refused still returns an operation; its failure waits in the finished list, so the caller can
  // attach a handler before the next Pump delivers it.
  WebOperation Send(WebRequest request) {
    InstallFrameHook();
    auto op = std::make_shared<WebOpState>();
    op->m_Url = request.m_Url;
    ++m_Pending;
    std::string refusal = detail::Refusal(request);
    std::lock_guard lock(m_Mutex);
    // StartLocked writes its reason into the same string, so the test below covers both a refused
    // request and a library that could not be loaded.
    if (refusal.empty()) StartLocked(refusal);
    if (!refusal.empty()) {
      FailLocked(op, std::move(refusal), request.m_Url);
      return WebOperation(op);
    }
    auto t = std::make_unique<Transfer>();
    t->m_Op = op;
    t->m_Request = std::move(request);
    m_Incoming.push_back(std::move(t));
    // Without this the worker could sleep in multi_poll for up to a second before noticing the
    // request. A wakeup sent while it is not polling makes its next poll return at once.
    g_Curl->multi_wakeup(m_Multi);
    return WebOperation(op);
  }

  // Uses the same queue and thread as web requests, so it too fails when libcurl cannot be loaded,
  // although nothing is transferred.
  WebOperation ReadImageFile(std::string path) {
    InstallFrameHook();
    auto op = std::make_shared<WebOpState>();
    op->m_Url = path;
    ++m_Pending;
    std::lock_guard lock(m_Mutex);
    std::string why;
    if (!StartLocked(why)) {
      FailLocked(op, std::move(why), path);
      return WebOperation(op);
    }
    auto t = std::make_unique<Transfer>();
    t->m_Op = op;
    t->m_ImageFile = std::move(path);
    m_Incoming.push_back(std::move(t));
    g_Curl->multi_wakeup(m_Multi);
    return WebOperation(op);
  }

  void Abort(const std::shared_ptr<WebOpState>& op) {
    // The flag is set before the wakeup, so the loop finds it when it comes round. The operation
    // is not completed here: the worker files the aborted result and Pump delivers it.
    op->m_Abort = true;
    std::lock_guard lock(m_Mutex);
    if (m_Multi) g_Curl->multi_wakeup(m_Multi);
  }

  // Main thread only. The list is swapped out under the lock and delivered without it, because a
  // handler may call Send, which takes the same mutex. Whatever finishes during delivery waits for
  // the next call.
  std::size_t Pump() {
    std::deque<Finished> done;
    {
      std::lock_guard lock(m_Mutex);
      done.swap(m_Finished);
    }
    for (auto& f : done) {
      auto response = std::make_shared<const WebResponse>(std::move(f.m_Response));
      f.m_Op->m_Response = response;
      // The response is stored and the count lowered before SetResult, so code it sets off already
      // sees this request as done.
      --m_Pending;
      f.m_Op->m_Source.SetResult(response);
    }
    return done.size();
  }

  // Waits until there is something for Pump to deliver, but delivers nothing itself. Returns true
  // at once when a result is already waiting, and false after the full timeout when none arrives.
  bool WaitForCompletion(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_Mutex);
    return m_DoneCv.wait_for(lock, timeout, [&] { return !m_Finished.empty(); });
  }

  // Counts requests not yet delivered, including finished ones that still wait for Pump.
  std::size_t Pending() const { return m_Pending; }
  std::uint64_t Started() const { return m_Started.load(); }

  // Ends the worker and waits for it. Unfinished requests are filed as aborted and stay in the
  // finished list until a Pump.
  void Stop() {
    std::thread thread;
    {
      std::lock_guard lock(m_Mutex);
      // Never started or already stopped. This lets the destructor run after an explicit shutdown,
      // and g_Curl may still be null here.
      if (!m_Thread.joinable()) return;
      m_Stop = true;
      g_Curl->multi_wakeup(m_Multi);
      // Moved out so that the join happens without the mutex: the worker needs it to read m_Stop
      // and to file the aborted results, and would otherwise deadlock with this thread.
      thread = std::move(m_Thread);
    }
    thread.join();
    std::lock_guard lock(m_Mutex);
    // Only after the join, when no handle is left in it and the worker can no longer touch it.
    // Clearing m_Stop lets a later request start afresh.
    g_Curl->multi_cleanup(m_Multi);
    m_Multi = nullptr;
    m_Stop = false;
  }

 private:
  // A request that cannot even start ends at once, as a connection error with the reason.
  void FailLocked(const std::shared_ptr<WebOpState>& op, std::string why, const std::string& url) {
    WebResponse r;
    r.m_Result = WebResult::ConnectionError;
    r.m_Error = std::move(why);
    r.m_FinalUrl = url;
    m_Finished.push_back({op, std::move(r)});
    m_DoneCv.notify_all();
  }

  // The caller holds m_Mutex. Does nothing when the thread is running; otherwise g_Curl and
  // m_Multi are set before the thread is created, so the worker can read both without a lock.
  // False leaves the reason in why.
  bool StartLocked(std::string& why) {
    if (m_Thread.joinable()) return true;
    if (!g_Curl) g_Curl = LoadCurl(&why);
    if (!g_Curl) return false;
    m_Multi = g_Curl->multi_init();
    // Bounds the sockets to one server however many requests are queued for it; curl holds
    // the rest until a connection frees up. The bound is per host so that a server that
    // hangs never holds up requests to another.
    g_Curl->multi_setopt(m_Multi, CURLMOPT_MAX_HOST_CONNECTIONS, 16L);
    m_Thread = std::thread([this] { Run(); });
    return true;
  }

  // Takes the transfer over and destroys it on return, handle included, so a handle that was added
  // to the multi handle must be removed first. The time covers queueing, transfer and image
  // decoding.
  void Complete(std::unique_ptr<Transfer> t, WebResponse response) {
    response.m_Seconds = std::chrono::duration<double>(Clock::now() - t->m_Start).count();
    if (response.m_FinalUrl.empty()) response.m_FinalUrl = t->m_Request.m_Url;
    std::lock_guard lock(m_Mutex);
    m_Finished.push_back({t->m_Op, std::move(response)});
    m_DoneCv.notify_all();
  }

  void CompleteAborted(std::unique_ptr<Transfer> t) {
    WebResponse r;
    r.m_Result = WebResult::ConnectionError;
    r.m_Error = kAborted;
    Complete(std::move(t), std::move(r));
  }

  // Builds the easy handle for a transfer and stores it in t at once, so that t's destructor frees
  // it whatever happens next.
  bool Configure(Transfer& t) {
    CURL* e = g_Curl->easy_init();
    if (!e) return false;
    t.m_Easy = e;
    const WebRequest& r = t.m_Request;
    g_Curl->easy_setopt(e, CURLOPT_PRIVATE, &t);
    g_Curl->easy_setopt(e, CURLOPT_URL, r.m_Url.c_str());
    g_Curl->easy_setopt(e, CURLOPT_ERRORBUFFER, t.m_ErrorText);
    // Keeps curl from using signals for its time-outs, which is not workable in a program with
    // several threads.
    g_Curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Otherwise curl would also accept its other schemes, such as file or ftp, both in the given
    // address and in a redirect.
    g_Curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    g_Curl->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    g_Curl->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    g_Curl->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!r.m_CaFile.empty()) g_Curl->easy_setopt(e, CURLOPT_CAINFO, r.m_CaFile.c_str());
    // Loopback never goes through a proxy from the environment.
    g_Curl->easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    g_Curl->easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    g_Curl->easy_setopt(e, CURLOPT_USERAGENT, "Quillet");
    // A negative limit means the default of 32; zero makes the first redirect an error.
    const long redirects = r.m_RedirectLimit < 0 ? 32L : static_cast<long>(r.m_RedirectLimit);
    g_Curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    g_Curl->easy_setopt(e, CURLOPT_MAXREDIRS, redirects);
    // Zero or less leaves the whole transfer without a time limit; 15 becomes 15000 ms.
    if (r.m_TimeoutSeconds > 0)
      g_Curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.m_TimeoutSeconds) * 1000L);
    // Less than one byte per second over this many seconds ends the transfer, so a slow download
    // that keeps moving is not cut off by it.
    if (r.m_StallSeconds > 0) {
      g_Curl->easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
      g_Curl->easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(r.m_StallSeconds));
      // A server that accepts and never answers stalls too.
      g_Curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT, static_cast<long>(r.m_StallSeconds));
    }
    g_Curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    g_Curl->easy_setopt(e, CURLOPT_WRITEDATA, &t);
    // Progress calls are off by default, and without them OnProgress would never run.
    g_Curl->easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    g_Curl->easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    g_Curl->easy_setopt(e, CURLOPT_XFERINFODATA, &t);

    const bool sendsBody = r.m_Method == "POST" || r.m_Method == "PUT" || r.m_Method == "PATCH" ||
                           (r.m_Method == "DELETE" && !r.m_Body.empty());
    // HEAD needs NOBODY: set as a mere custom verb, curl would wait for a body that never comes.
    if (r.m_Method == "HEAD") {
      g_Curl->easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (r.m_Method == "POST") {
      g_Curl->easy_setopt(e, CURLOPT_POST, 1L);
    } else if (r.m_Method != "GET") {
      g_Curl->easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.m_Method.c_str());
    }
    if (sendsBody) {
      // Curl keeps this pointer and does not copy the data, so the body has to stay untouched in
      // t.m_Request until the transfer ends. The explicit size lets it contain zero bytes.
      g_Curl->easy_setopt(e, CURLOPT_POSTFIELDS, r.m_Body.data());
      g_Curl->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.m_Body.size()));
    }

    bool hasContentType = false;
    for (const auto& [name, value] : r.m_Headers.Items()) {
      std::string lower = name;
      // Header names are case-insensitive, so a caller's "content-type" has to count as well.
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char c) { return std::tolower(c); });
      if (lower == "content-type") hasContentType = true;
      // "Name;" sends a header with an empty value; "Name:" would drop it.
      const std::string line = value.empty() ? name + ";" : name + ": " + value;
      t.m_Headers = g_Curl->slist_append(t.m_Headers, line.c_str());
    }
    // No form content type is invented for a body the caller did not describe, and no
    // 100-continue round trip delays uploads.
    if (sendsBody && !hasContentType) t.m_Headers = g_Curl->slist_append(t.m_Headers, "Content-Type:");
    t.m_Headers = g_Curl->slist_append(t.m_Headers, "Expect:");
    // Curl does not copy the list; it stays in t and is freed with it.
    g_Curl->easy_setopt(e, CURLOPT_HTTPHEADER, t.m_Headers);
    return true;
  }

  // Builds the response after curl is done with the transfer. A transport failure is judged first,
  // then the HTTP status, and only a good answer is decoded.
  WebResponse Finish(Transfer& t, CURLcode code) {
    WebResponse r;
    CURL* e = t.m_Easy;
    long status = 0;
    g_Curl->easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    r.m_Status = status;
    char* finalUrl = nullptr;
    if (g_Curl->easy_getinfo(e, CURLINFO_EFFECTIVE_URL, &finalUrl) == CURLE_OK && finalUrl)
      r.m_FinalUrl = finalUrl;
    char* contentType = nullptr;
    if (g_Curl->easy_getinfo(e, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
      r.m_ContentType = contentType;

    if (code != CURLE_OK) {
      // The two flags come before the curl code, since curl knows these cases only as a failed
      // write or a callback that said stop.
      if (t.m_OverLimit) {
        r.m_Result = WebResult::DataProcessingError;
        r.m_Error = "Response body larger than " + std::to_string(t.m_Request.m_MaxBodyBytes) + " bytes";
      } else if (t.m_Op->m_Abort) {
        r.m_Result = WebResult::ConnectionError;
        r.m_Error = kAborted;
      } else if (code == CURLE_OPERATION_TIMEDOUT) {
        // curl reports a transfer below the low-speed limit as a time-out too.
        const auto spent = std::chrono::duration<double>(Clock::now() - t.m_Start).count();
        // Elapsed time tells the two apart. With a 15 s time-out and an 8 s stall limit, an end
        // after 8.2 s is below 14.5 and reads as stalled, one after 15 s as a time-out. The half
        // second keeps a time-out that fires slightly early from passing as a stall.
        const bool stalled = t.m_Request.m_StallSeconds > 0 && (t.m_Request.m_TimeoutSeconds <= 0 ||
                                                                spent < t.m_Request.m_TimeoutSeconds - 0.5);
        r.m_Result = WebResult::ConnectionError;
        r.m_Error = stalled
                        ? "Request stalled (no data for " + std::to_string(t.m_Request.m_StallSeconds) + " s)"
                        : "Request timeout";
      } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        r.m_Result = WebResult::ConnectionError;
        r.m_Error = "Redirect limit exceeded (" + std::to_string(t.m_Request.m_RedirectLimit) + ")";
      } else {
        r.m_Result = WebResult::ConnectionError;
        // The error buffer has the more specific text; it stays empty when curl wrote nothing
        // there.
        r.m_Error = t.m_ErrorText[0] ? t.m_ErrorText : g_Curl->easy_strerror(code);
      }
      return r;
    }
    // The transfer worked but the server refused: the page is handed over as the body and never
    // decoded as an image. The prefix is fixed text, whichever HTTP version was spoken.
    if (status >= 400) {
      r.m_Result = WebResult::ProtocolError;
      r.m_Error = "HTTP/1.1 " + std::to_string(status);
      r.m_Body = std::move(t.m_Body);
      return r;
    }
    // Total and downloaded end up equal, even when the server announced no length.
    t.m_Op->m_Total.store(t.m_Body.size());
    t.m_Op->m_Downloaded.store(t.m_Body.size());
    if (t.m_Request.m_Download == WebDownload::Image) {
      std::string error;
      // Decoded here on the worker, so a large image does not hold up a frame. If that fails, the
      // raw bytes go into the body for the caller to look at.
      r.m_Image = DecodeImage(t.m_Body.data(), t.m_Body.size(), &error);
      if (!r.m_Image) {
        r.m_Result = WebResult::DataProcessingError;
        r.m_Error = error;
        r.m_Body = std::move(t.m_Body);
        return r;
      }
    } else {
      r.m_Body = std::move(t.m_Body);
    }
    r.m_Result = WebResult::Success;
    return r;
  }

  static WebResponse ReadImage(const std::string& path) {
    WebResponse r;
    r.m_FinalUrl = path;
    std::string error;
    r.m_Image = LoadImageFile(path, &error);
    r.m_Result = r.m_Image ? WebResult::Success : WebResult::DataProcessingError;
    r.m_Error = std::move(error);
    return r;
  }

  void Run() {
    RunLoop();
    // SDL keeps per-thread data (its error text) for threads it did not create.
    SDL_TLSCleanup();
  }

  // Each round takes in new requests, drops aborted ones, lets curl work, files what finished and
  // then sleeps. The active map belongs to this thread alone and needs no lock.
  void RunLoop() {
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
      std::deque<std::unique_ptr<Transfer>> incoming;
      bool stop;
      {
        // Held only for the swap, so callers of Send never wait for network work or image
        // decoding.
        std::lock_guard lock(m_Mutex);
        incoming.swap(m_Incoming);
        stop = m_Stop;
      }
      // Every request still held gets an aborted result, so no operation is left without an
      // answer. A handle leaves the multi handle before CompleteAborted destroys it.
      if (stop) {
        for (auto& t : incoming) CompleteAborted(std::move(t));
        for (auto& [easy, t] : active) {
          g_Curl->multi_remove_handle(m_Multi, easy);
          CompleteAborted(std::move(t));
        }
        return;
      }
      for (auto& t : incoming) {
        if (t->m_Op->m_Abort) {
          CompleteAborted(std::move(t));
          continue;
        }
        if (!t->m_ImageFile.empty()) {
          WebResponse r = ReadImage(t->m_ImageFile);
          Complete(std::move(t), std::move(r));
          continue;
        }
        // When either step fails, the handle is not in the multi handle and the transfer can be
        // destroyed straight away.
        if (!Configure(*t) || g_Curl->multi_add_handle(m_Multi, t->m_Easy) != CURLM_OK) {
          WebResponse r;
          r.m_Result = WebResult::ConnectionError;
          r.m_Error = "Cannot create the request";
          Complete(std::move(t), std::move(r));
          continue;
        }
        // Counts transfers given to curl; image reads, refusals and requests aborted in the queue
        // are left out.
        ++m_Started;
        CURL* easy = t->m_Easy;
        active.emplace(easy, std::move(t));
      }
      // Aborted transfers leave at once rather than at their next progress call.
      for (auto it = active.begin(); it != active.end();) {
        if (it->second->m_Op->m_Abort) {
          g_Curl->multi_remove_handle(m_Multi, it->first);
          CompleteAborted(std::move(it->second));
          it = active.erase(it);
        } else {
          ++it;
        }
      }

      int running = 0;
      // Does what can be done without blocking; OnBody and OnProgress are called from inside it.
      g_Curl->multi_perform(m_Multi, &running);
      int left = 0;
      bool completed = false;
      while (CURLMsg* msg = g_Curl->multi_info_read(m_Multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        completed = true;
        // Handle and result are copied out because msg is no longer valid once the handle is
        // removed.
        CURL* easy = msg->easy_handle;
        const CURLcode code = msg->data.result;
        auto it = active.find(easy);
        if (it == active.end()) continue;
        std::unique_ptr<Transfer> t = std::move(it->second);
        active.erase(it);
        // Must come before Complete, which frees the handle. Finish can still query it after
        // removal.
        g_Curl->multi_remove_handle(m_Multi, easy);
        WebResponse response = Finish(*t, code);
        Complete(std::move(t), std::move(response));
      }
      // A finished transfer can free a connection for one that waits for it; curl starts
      // that one on the next perform, which must not wait for socket activity first.
      if (completed) continue;
      // Sleeps until a socket is ready, a wakeup arrives or a second has passed.
      g_Curl->multi_poll(m_Multi, nullptr, 0, 1000, nullptr);
    }
  }

  // Guards both queues, m_Thread, m_Stop and the creation and release of m_Multi.
  std::mutex m_Mutex;
  std::condition_variable m_DoneCv;
  std::deque<std::unique_ptr<Transfer>> m_Incoming;
  std::deque<Finished> m_Finished;
  std::thread m_Thread;
  CURLM* m_Multi = nullptr;
  bool m_Stop = false;
  std::size_t m_Pending = 0;     // main thread
  bool m_HookInstalled = false;  // main thread
  // Atomic because the worker raises it while other threads read it.
  std::atomic<std::uint64_t> m_Started{0};
};

}  // namespace

void detail::AbortRequest(const std::shared_ptr<WebOpState>& state) { Worker::Instance().Abort(state); }

// ------------------------------------------------------------------ Web

WebOperation Web::Send(WebRequest request) { return Worker::Instance().Send(std::move(request)); }

WebOperation Web::ReadImageFile(std::string path) {
  return Worker::Instance().ReadImageFile(std::move(path));
}

std::size_t Web::Pump() { return Worker::Instance().Pump(); }

bool Web::WaitForCompletion(std::chrono::milliseconds timeout) {
  return Worker::Instance().WaitForCompletion(timeout);
}

std::size_t Web::Pending() { return Worker::Instance().Pending(); }

// Blocks until the worker has ended; the results of aborted requests still need a Pump to reach
// their handlers.
void Web::Shutdown() { Worker::Instance().Stop(); }

std::uint64_t Web::StartedTransfers() { return Worker::Instance().Started(); }

}  // namespace engine
