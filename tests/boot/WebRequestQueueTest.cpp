/*
 * Tests the static download queue, which starts up to a maximum number of web requests at once and
 * holds the rest. A queued operation is done once its request has been started. Its Result is then
 * the web operation, which finishes separately when the response arrives or the request is
 * aborted. Nothing moves on without pumping engine::Web, so the tests pump while they wait and
 * check order and counts at a local nginx.
 */
#include "boot/WebRequestQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "support/NginxServer.h"

using namespace std::chrono_literals;
using quillet::test::NginxServer;

namespace {

engine::WebRequest Get(const std::string& url) {
  engine::WebRequest r;
  r.m_Url = url;
  return r;
}

// Waits at most 5 ms per round for a completion before pumping, so the loop does not spin while
// callbacks still run until the deadline.
void PumpFor(std::chrono::milliseconds d) {
  const auto until = std::chrono::steady_clock::now() + d;
  while (std::chrono::steady_clock::now() < until) {
    engine::Web::WaitForCompletion(5ms);
    engine::Web::Pump();
  }
}

class WebRequestQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!NginxServer::Available()) GTEST_SKIP() << "nginx not installed";
    ASSERT_TRUE(m_Server.Start()) << m_Server.LastError();
    m_Server.WriteFile("a.txt", "A");
    // The queue is static and outlives each test, so it is reset here and again in TearDown.
    WebRequestQueue::Reset();
  }
  void TearDown() override { WebRequestQueue::Reset(); }
  NginxServer m_Server;
};

TEST_F(WebRequestQueueTest, RejectsABoundBelowOne) {
  for (int bad : {0, -3}) {
    try {
      WebRequestQueue::SetMaxConcurrentRequests(bad);
      FAIL() << bad;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "MaxRequests must be 1 or greater.");
    }
  }
  EXPECT_EQ(WebRequestQueue::MaxRequests(), 500);
}

TEST_F(WebRequestQueueTest, The501stDownloadWaitsUntilOneOf500Finishes) {
  quillet::test::SilentServer silent;
  ASSERT_TRUE(silent.Ok());
  std::vector<std::shared_ptr<WebRequestQueueOperation>> hanging;
  for (int i = 0; i < 500; ++i) hanging.push_back(WebRequestQueue::QueueRequest(Get(silent.Url("/slow"))));
  int sentCallbacks = 0;
  auto last = WebRequestQueue::QueueRequest(Get(m_Server.Url("/a.txt")));
  last->OnComplete.push_back([&](const engine::WebOperation&) { ++sentCallbacks; });

  EXPECT_EQ(WebRequestQueue::ActiveCount(), 500u);
  EXPECT_EQ(WebRequestQueue::QueuedCount(), 1u);
  PumpFor(200ms);
  EXPECT_FALSE(last->IsDone());
  EXPECT_EQ(m_Server.CountRequests("/a.txt"), 0);

  // Done here means only that the request was started. It is still unanswered, and aborting its
  // Result is what frees the slot for the 501st.
  ASSERT_TRUE(hanging[0]->IsDone());
  hanging[0]->Result.Abort();
  ASSERT_TRUE(engine::Web::RunUntilDone(hanging[0]->Result, 5s));
  ASSERT_TRUE(last->IsDone());
  EXPECT_EQ(sentCallbacks, 1);
  EXPECT_EQ(WebRequestQueue::QueuedCount(), 0u);
  ASSERT_TRUE(engine::Web::RunUntilDone(last->Result, 10s));
  EXPECT_EQ(last->Result.Response()->m_Body, "A");

  for (auto& h : hanging) h->Result.Abort();
  for (auto& h : hanging) ASSERT_TRUE(engine::Web::RunUntilDone(h->Result, 10s));
  EXPECT_EQ(WebRequestQueue::ActiveCount(), 0u);
}

TEST_F(WebRequestQueueTest, QueuedRequestsLeaveOldestFirst) {
  WebRequestQueue::SetMaxConcurrentRequests(1);
  std::vector<std::shared_ptr<WebRequestQueueOperation>> ops;
  for (const char* q : {"?n=1", "?n=2", "?n=3", "?n=4"})
    ops.push_back(WebRequestQueue::QueueRequest(Get(m_Server.Url(std::string("/a.txt") + q))));
  // With a bound of 1, four requests make one active and three waiting.
  EXPECT_EQ(WebRequestQueue::QueuedCount(), 3u);
  for (auto& op : ops) {
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!(op->IsDone() && op->Result.IsDone()) && std::chrono::steady_clock::now() < until) PumpFor(5ms);
    ASSERT_TRUE(op->Result.IsDone());
  }
  ASSERT_EQ(m_Server.WaitForRequests("/a.txt", 4), 4);
  std::vector<std::string> order;
  for (const auto& r : m_Server.Requests()) order.push_back(r.m_Uri);
  // With one request in flight at a time, arrival order at the server is the order in which the
  // queue let them go.
  EXPECT_EQ(order, (std::vector<std::string>{"/a.txt?n=1", "/a.txt?n=2", "/a.txt?n=3", "/a.txt?n=4"}));
}

}  // namespace
