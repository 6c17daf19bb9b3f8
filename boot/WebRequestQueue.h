#pragma once
// Bounds the number of bundle downloads running at once. A request beyond the bound waits
// in a queue and is sent when an active one completes, oldest first.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/net/Web.h"

// A request handed to the queue: sent at once or later. IsDone() once it has been sent.
class WebRequestQueueOperation {
 public:
  explicit WebRequestQueueOperation(engine::WebRequest request) : m_WebRequest(std::move(request)) {}

  // The sending operation, once the request has left the queue.
  engine::WebOperation Result;
  // Called once, with the sending operation, when the request is sent.
  std::vector<std::function<void(const engine::WebOperation&)>> OnComplete;

  bool IsDone() const { return Result.Valid(); }
  const engine::WebRequest& Request() const { return m_WebRequest; }

 private:
  friend class WebRequestQueue;
  void Complete(engine::WebOperation op);
  engine::WebRequest m_WebRequest;
};

class WebRequestQueue {
 public:
  // Throws std::invalid_argument("MaxRequests must be 1 or greater.") below 1.
  static void SetMaxConcurrentRequests(int maxRequests);
  static std::shared_ptr<WebRequestQueueOperation> QueueRequest(engine::WebRequest request);

  static int MaxRequests() { return s_MaxRequest; }
  static std::size_t ActiveCount() { return s_ActiveRequests.size(); }
  static std::size_t QueuedCount() { return s_QueuedOperations.size(); }
  // Back to the initial bound with nothing tracked (test isolation; running requests go on).
  static void Reset();

 private:
  static void Send(const std::shared_ptr<WebRequestQueueOperation>& queued);
  static void OnWebAsyncOpComplete(const engine::WebOperation& op);

  static inline int s_MaxRequest = 500;
  static inline std::deque<std::shared_ptr<WebRequestQueueOperation>> s_QueuedOperations;
  static inline std::vector<engine::WebOperation> s_ActiveRequests;
};
