/*
 * Sends web requests up to a bound and keeps the rest waiting in order. Send moves a request into
 * the active list and completes its queue operation, while the end of the web request frees the
 * place and sends the next one. All of this shares static lists without a lock, so calls must not
 * overlap.
 */
#include "boot/WebRequestQueue.h"

#include <algorithm>
#include <stdexcept>

void WebRequestQueueOperation::Complete(engine::WebOperation op) {
  Result = std::move(op);
  // The list is moved out first, so a callback may add to OnComplete without disturbing this loop.
  auto callbacks = std::move(OnComplete);
  OnComplete.clear();
  for (auto& cb : callbacks)
    if (cb) cb(Result);
}

void WebRequestQueue::SetMaxConcurrentRequests(int maxRequests) {
  if (maxRequests < 1) throw std::invalid_argument("MaxRequests must be 1 or greater.");
  s_MaxRequest = maxRequests;
  while (!s_QueuedOperations.empty() && s_ActiveRequests.size() < static_cast<std::size_t>(s_MaxRequest)) {
    auto next = s_QueuedOperations.front();
    s_QueuedOperations.pop_front();
    Send(next);
  }
}

// With a free place the request is sent before this returns, so a callback added afterwards is not
// called; check IsDone() first.
std::shared_ptr<WebRequestQueueOperation> WebRequestQueue::QueueRequest(engine::WebRequest request) {
  auto queued = std::make_shared<WebRequestQueueOperation>(std::move(request));
  if (s_ActiveRequests.size() < static_cast<std::size_t>(s_MaxRequest))
    Send(queued);
  else
    s_QueuedOperations.push_back(queued);
  return queued;
}

void WebRequestQueue::Send(const std::shared_ptr<WebRequestQueueOperation>& queued) {
  engine::WebOperation op = engine::Web::Send(queued->m_WebRequest);
  s_ActiveRequests.push_back(op);
  op.OnComplete([op](const engine::WebResponsePtr&) { OnWebAsyncOpComplete(op); });
  queued->Complete(op);
}

void WebRequestQueue::OnWebAsyncOpComplete(const engine::WebOperation& op) {
  auto it = std::find_if(s_ActiveRequests.begin(), s_ActiveRequests.end(),
                         [&](const engine::WebOperation& a) { return a.SameAs(op); });
  if (it == s_ActiveRequests.end()) return;  // forgotten by Reset
  s_ActiveRequests.erase(it);
  if (!s_QueuedOperations.empty()) {
    auto next = s_QueuedOperations.front();
    s_QueuedOperations.pop_front();
    Send(next);
  }
}

void WebRequestQueue::Reset() {
  s_MaxRequest = 500;
  s_QueuedOperations.clear();
  s_ActiveRequests.clear();
}
