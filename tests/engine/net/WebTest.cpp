/*
 * Tests the HTTP client against real local servers. Web::Send hands a request to a worker, and its
 * completion is delivered when the main thread pumps, through RunUntilDone or Pump. Failures come
 * back as a result kind and a message in the response. Most tests share one nginx with a fixed
 * configuration, whose log is cleared before each of them, while silent servers, unused ports and
 * short-lived TLS servers provide the failures. Further tests cover awaiting a request from a
 * frame task and reading and writing image files.
 */
#include "engine/net/Web.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/core/Task.h"
#include "engine/net/ImageCodec.h"
#include "support/NginxServer.h"

using namespace std::chrono_literals;
using engine::Web;
using engine::WebRequest;
using engine::WebResult;
using quillet::test::NginxServer;

namespace {

// The path /r1 needs two redirects to reach hello.txt, and /tofile tries to leave HTTP. The rate
// limit stretches the 600000 byte file to roughly a second and a half, long enough to watch its
// progress.
std::string ServerConfig() {
  return NginxServer::EchoConfig("/echo") +
         "location = /missing-page { return 404; }\n"
         "location = /broken { return 500; }\n"
         "location = /r1 { return 302 /r2; }\n"
         "location = /r2 { return 302 /hello.txt; }\n"
         "location = /tofile { return 302 file:///etc/passwd; }\n"
         "location /slow/ { limit_rate 400k; }\n";
}

// The timeout bounds the test's own wait and is separate from the request's m_TimeoutSeconds.
engine::WebResponsePtr Fetch(WebRequest request, std::chrono::milliseconds timeout = 10s) {
  auto op = Web::Send(std::move(request));
  EXPECT_TRUE(Web::RunUntilDone(op, timeout)) << op.Url();
  return op.Response();
}

WebRequest Get(const std::string& url) {
  WebRequest r;
  r.m_Url = url;
  return r;
}

// One opaque colour throughout. RGBA32 means the bytes lie in memory as R, G, B, A on any
// platform, so a test can read red from byte 0.
engine::SurfacePtr MakeImage(int w, int h) {
  auto s = engine::AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 200, 40, 90, 255));
  return s;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class WebTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Leaves s_Server null, which SetUp takes as the sign to skip each test.
    if (!NginxServer::Available()) return;
    s_Server = new NginxServer(NginxServer::Options{"", ServerConfig(), ""});
    ASSERT_TRUE(s_Server->Start()) << s_Server->LastError();
    s_Server->WriteFile("hello.txt", "hello world");
    s_Server->WriteFile("big.bin", std::string(100000, 'x'));
    s_Server->WriteFile("garbage.png", "this is not a png");
    s_Server->WriteFile("slow/big.bin", std::string(600000, 'b'));
    std::string error;
    ASSERT_TRUE(engine::SaveImageFile(MakeImage(7, 5), s_Server->Root() + "/img.png",
                                      engine::ImageFormat::Png, &error))
        << error;
  }
  static void TearDownTestSuite() {
    // Deleting null does nothing, so this also holds when nginx was absent.
    delete s_Server;
    s_Server = nullptr;
  }
  void SetUp() override {
    if (!s_Server) GTEST_SKIP() << "nginx not installed";
    // Request counts taken from the log then cover the current test only.
    s_Server->ClearLog();
  }
  static NginxServer* s_Server;
};
NginxServer* WebTest::s_Server = nullptr;

TEST_F(WebTest, GetReturnsBodyStatusAndContentTypeOnTheMainThread) {
  const auto mainThread = std::this_thread::get_id();
  auto op = Web::Send(Get(s_Server->Url("/hello.txt")));
  std::thread::id callbackThread;
  // Records which thread runs the callback: it has to be the one that pumps, not the worker.
  op.OnComplete([&](const engine::WebResponsePtr&) { callbackThread = std::this_thread::get_id(); });
  ASSERT_TRUE(Web::RunUntilDone(op, 10s));
  const auto& r = *op.Response();
  EXPECT_EQ(r.m_Result, WebResult::Success) << r.m_Error;
  EXPECT_EQ(r.m_Status, 200);
  EXPECT_EQ(r.m_Body, "hello world");
  EXPECT_EQ(r.m_ContentType, "text/plain");
  EXPECT_EQ(op.Progress(), 1.f);
  EXPECT_EQ(callbackThread, mainThread);
}

TEST_F(WebTest, FailuresAreClassified) {
  struct Case {
    std::string url;
    WebResult result;
    long status;
  };
  // An answer with an error status is a ProtocolError and keeps that status. No answer at all is a
  // ConnectionError with status 0.
  const Case cases[] = {
      {s_Server->Url("/missing-page"), WebResult::ProtocolError, 404},
      {s_Server->Url("/broken"), WebResult::ProtocolError, 500},
      {s_Server->Url("/not-there.txt"), WebResult::ProtocolError, 404},
      {"http://127.0.0.1:" + std::to_string(quillet::test::UnusedPort()) + "/x", WebResult::ConnectionError,
       0},
  };
  for (const auto& c : cases) {
    auto r = Fetch(Get(c.url));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->m_Result, c.result) << c.url;
    EXPECT_EQ(r->m_Status, c.status) << c.url;
    EXPECT_FALSE(r->m_Error.empty()) << c.url;
  }
}

TEST_F(WebTest, OnlyHttpAndHttpsReachTheNetwork) {
  // Comparing this count afterwards shows that the bad URLs were turned down before any transfer
  // began. The list covers other schemes, an empty string, a missing scheme and a missing host.
  const auto started = Web::StartedTransfers();
  for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "127.0.0.1/x", "http://"}) {
    auto r = Fetch(Get(url));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->m_Result, WebResult::ConnectionError) << url;
    EXPECT_NE(r->m_Error.find("Unsupported URL"), std::string::npos) << url << ": " << r->m_Error;
  }
  EXPECT_EQ(Web::StartedTransfers(), started);

  // A redirect cannot lead there either.
  auto r = Fetch(Get(s_Server->Url("/tofile")));
  // This transfer does start, and fails at the redirect. "root:" is how the password file usually
  // begins, so finding it would mean the file had been read.
  EXPECT_EQ(r->m_Result, WebResult::ConnectionError);
  EXPECT_EQ(r->m_Body.find("root:"), std::string::npos);
}

TEST_F(WebTest, HeadersWithLineBreaksAreRefused) {
  WebRequest req = Get(s_Server->Url("/hello.txt"));
  // Sent as it stands, the line break would end this header and turn the rest into a second one.
  // The whole request is refused and the error names the header.
  req.m_Headers.Set("X-Test", "a\r\nInjected: yes");
  auto r = Fetch(req);
  EXPECT_EQ(r->m_Result, WebResult::ConnectionError);
  EXPECT_NE(r->m_Error.find("X-Test"), std::string::npos);
}

TEST_F(WebTest, RedirectsAreFollowedUpToTheLimit) {
  auto followed = Fetch(Get(s_Server->Url("/r1")));
  EXPECT_EQ(followed->m_Result, WebResult::Success) << followed->m_Error;
  EXPECT_EQ(followed->m_Body, "hello world");
  // The final URL is that of the last hop, not the one asked for.
  EXPECT_EQ(followed->m_FinalUrl, s_Server->Url("/hello.txt"));

  // Two hops are needed, so limits of 0 and 1 both fall short and 2 is just enough.
  for (int limit : {0, 1}) {
    WebRequest req = Get(s_Server->Url("/r1"));
    req.m_RedirectLimit = limit;
    auto r = Fetch(req);
    EXPECT_EQ(r->m_Result, WebResult::ConnectionError) << limit;
    EXPECT_NE(r->m_Error.find("Redirect limit"), std::string::npos) << r->m_Error;
  }
  WebRequest two = Get(s_Server->Url("/r1"));
  two.m_RedirectLimit = 2;
  EXPECT_TRUE(Fetch(two)->IsSuccess());
}

TEST_F(WebTest, TimeoutAgainstAServerThatNeverAnswers) {
  quillet::test::SilentServer silent;
  ASSERT_TRUE(silent.Ok());
  WebRequest req = Get(silent.Url("/never"));
  req.m_TimeoutSeconds = 1;
  // The 15 second wait is well above the request's own 1 second, so it is the request that gives
  // up first.
  auto r = Fetch(req, 15s);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->m_Result, WebResult::ConnectionError);
  EXPECT_EQ(r->m_Error, "Request timeout");
  // A little under the full second, to allow for timer differences.
  EXPECT_GE(r->m_Seconds, 0.9);
}

TEST_F(WebTest, AbortEndsAHangingRequest) {
  quillet::test::SilentServer silent;
  auto op = Web::Send(Get(silent.Url("/never")));
  // Gives the worker time to pick up the request, so that the abort meets a transfer under way.
  std::this_thread::sleep_for(50ms);
  op.Abort();
  ASSERT_TRUE(Web::RunUntilDone(op, 5s));
  EXPECT_EQ(op.Response()->m_Error, "Request aborted");
}

TEST_F(WebTest, PostSendsTheBodyAndTheCallersContentTypeWins) {
  WebRequest post = Get(s_Server->Url("/echo/post"));
  post.m_Method = "POST";
  post.m_Body = R"({"a":"1"})";
  post.m_Headers.Set("Content-Type", "application/json");
  // Header names ignore case, so this replaces the value set above instead of adding a second
  // header.
  post.m_Headers.Set("content-type", "text/x-mine");
  EXPECT_TRUE(Fetch(post)->IsSuccess());

  WebRequest bare = Get(s_Server->Url("/echo/bare"));
  bare.m_Method = "POST";
  bare.m_Body = "raw";
  EXPECT_TRUE(Fetch(bare)->IsSuccess());

  // The bare question mark must survive: the log is expected to show "/echo/put?" unchanged.
  WebRequest put = Get(s_Server->Url("/echo/put?"));
  put.m_Method = "PUT";
  EXPECT_TRUE(Fetch(put)->IsSuccess());

  // nginx logs a request when it has finished with it, which can be after the client has its
  // answer, so the log has to be waited for. The path is given without its question mark.
  ASSERT_EQ(s_Server->WaitForRequests("/echo/put", 1), 1);
  std::map<std::string, quillet::test::LoggedRequest> seen;
  // Keyed by URI; if one were requested twice, the later entry would replace the earlier.
  for (const auto& r : s_Server->Requests()) seen[r.m_Uri] = r;
  EXPECT_EQ(seen["/echo/post"].m_Method, "POST");
  EXPECT_EQ(seen["/echo/post"].m_Body, R"({"a":"1"})");
  EXPECT_EQ(seen["/echo/post"].m_ContentType, "text/x-mine");
  EXPECT_EQ(seen["/echo/bare"].m_ContentType, "");  // no invented form type
  EXPECT_EQ(seen["/echo/put?"].m_Method, "PUT");
}

TEST_F(WebTest, ImagesAreDecodedOnTheWorker) {
  WebRequest req = Get(s_Server->Url("/img.png"));
  req.m_Download = engine::WebDownload::Image;
  auto r = Fetch(req);
  ASSERT_TRUE(r->IsSuccess()) << r->m_Error;
  ASSERT_TRUE(r->m_Image);
  EXPECT_EQ(r->m_Image->w, 7);
  EXPECT_EQ(r->m_Image->h, 5);
  EXPECT_EQ(r->m_Image->format->format, SDL_PIXELFORMAT_RGBA32);
  // Red 200 and green 40 are the first two bytes of the colour that MakeImage fills in.
  const auto* px = static_cast<const uint8_t*>(r->m_Image->pixels);
  EXPECT_EQ(px[0], 200);
  EXPECT_EQ(px[1], 40);

  WebRequest bad = Get(s_Server->Url("/garbage.png"));
  bad.m_Download = engine::WebDownload::Image;
  auto b = Fetch(bad);
  // The download itself succeeds and only the decoding fails, hence a different kind from the HTTP
  // errors.
  EXPECT_EQ(b->m_Result, WebResult::DataProcessingError);
  EXPECT_FALSE(b->m_Image);
}

TEST_F(WebTest, BodyOverTheLimitFails) {
  WebRequest req = Get(s_Server->Url("/big.bin"));
  // The file has 100000 bytes. Going over the limit leaves an empty body, not the first 1000
  // bytes.
  req.m_MaxBodyBytes = 1000;
  auto r = Fetch(req);
  EXPECT_EQ(r->m_Result, WebResult::DataProcessingError);
  EXPECT_TRUE(r->m_Body.empty());

  // An error page over the limit still reports the server's status.
  WebRequest missing = Get(s_Server->Url("/not-there.txt"));
  missing.m_MaxBodyBytes = 10;
  auto m = Fetch(missing);
  EXPECT_EQ(m->m_Result, WebResult::ProtocolError);
  EXPECT_EQ(m->m_Status, 404);
  // For an error status, up to the limit of the page may be kept.
  EXPECT_LE(m->m_Body.size(), 10u);
}

TEST_F(WebTest, ManyConcurrentRequestsAllComplete) {
  std::vector<engine::WebOperation> ops;
  for (int i = 0; i < 300; ++i)
    ops.push_back(Web::Send(Get(s_Server->Url("/hello.txt?i=" + std::to_string(i)))));
  // All requests are sent before the first wait, so they overlap.
  for (auto& op : ops) ASSERT_TRUE(Web::RunUntilDone(op, 20s));
  for (auto& op : ops) EXPECT_EQ(op.Response()->m_Body, "hello world");
  EXPECT_EQ(s_Server->WaitForRequests("/hello.txt", 300), 300);
  EXPECT_EQ(Web::Pending(), 0u);
}

TEST_F(WebTest, ProgressIsReportedWhileTheBodyArrives) {
  auto op = Web::Send(Get(s_Server->Url("/slow/big.bin")));
  float seen = 0;
  bool partWay = false;
  const auto until = std::chrono::steady_clock::now() + 20s;
  // Pumps by hand instead of calling RunUntilDone, so that progress can be read between rounds.
  // The limit keeps a stalled transfer from looping for ever.
  while (!op.IsDone() && std::chrono::steady_clock::now() < until) {
    const float p = op.Progress();
    EXPECT_GE(p, seen);  // never goes back
    seen = p;
    // The last look may come after the whole body is in but before the completion is
    // handed over: what counts is a value between the ends at some point.
    partWay = partWay || (p > 0.f && p < 1.f);
    std::this_thread::sleep_for(20ms);
    Web::Pump();
  }
  ASSERT_TRUE(op.IsDone());
  EXPECT_TRUE(partWay) << "seen part-way";
  EXPECT_EQ(op.Progress(), 1.f);
  EXPECT_EQ(op.TotalBytes(), 600000u);
  EXPECT_EQ(op.Response()->m_Body.size(), 600000u);
}

TEST_F(WebTest, ShutdownAbortsWhatRunsAndTheNextRequestStartsAgain) {
  quillet::test::SilentServer silent;
  auto hanging = Web::Send(Get(silent.Url("/never")));
  std::this_thread::sleep_for(20ms);
  Web::Shutdown();
  // Shutdown does not swallow the completion: the operation still ends, as aborted, once it is
  // pumped.
  ASSERT_TRUE(Web::RunUntilDone(hanging, 5s));
  EXPECT_EQ(hanging.Response()->m_Error, "Request aborted");
  // No explicit restart is needed; sending is enough.
  EXPECT_EQ(Fetch(Get(s_Server->Url("/hello.txt")))->m_Body, "hello world");
}

TEST_F(WebTest, AFrameTaskAwaitsARequest) {
  std::string body;
  auto task = [&]() -> engine::Task {
    auto r = co_await Web::Send(Get(s_Server->Url("/hello.txt")));
    body = r->m_Body;
  };
  // The task suspends at the request inside Start.
  engine::Tasks::Start(task());
  const auto until = std::chrono::steady_clock::now() + 10s;
  // A non-empty body doubles as the sign that the task got past its await.
  while (body.empty() && std::chrono::steady_clock::now() < until) {
    Web::WaitForCompletion(10ms);
    // Pumping comes before Step, so a response that has just arrived can resume the task in the
    // same round.
    Web::Pump();
    engine::Tasks::Step();
  }
  EXPECT_EQ(body, "hello world");
}

// Certificate checks: a server signed by an authority we do not trust fails; trusting that
// authority explicitly works; a certificate for another host fails even when trusted.
TEST(WebTls, CertificatesAreAlwaysVerified) {
  if (!NginxServer::Available() || std::system("command -v openssl >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs nginx and openssl";
  NginxServer probe;  // only for its temp folder
  const std::string dir = probe.Dir();
  // The certificate signs itself, so naming its own file as the CA is enough to trust it. The
  // alternative name fixes the host it is valid for, and -nodes leaves the key without a
  // passphrase so that nginx can start unattended.
  auto makeCert = [&](const std::string& name, const std::string& san) {
    const std::string cmd =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=quillet-test -keyout " + dir + "/" +
        name + ".key -out " + dir + "/" + name + ".crt -addext subjectAltName=" + san + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
  };
  // Matches the address the test connects to; the second certificate names a different host.
  ASSERT_TRUE(makeCert("good", "IP:127.0.0.1"));
  ASSERT_TRUE(makeCert("other", "DNS:elsewhere.invalid"));

  for (const std::string name : {"good", "other"}) {
    // Each certificate gets its own server and port.
    const int port = quillet::test::UnusedPort();
    NginxServer server(NginxServer::Options{"",
                                            "listen 127.0.0.1:" + std::to_string(port) +
                                                " ssl;\nssl_certificate " + dir + "/" + name +
                                                ".crt;\nssl_certificate_key " + dir + "/" + name +
                                                ".key;\nlocation = /tls { return 200 \"secure\"; }\n",
                                            ""});
    ASSERT_TRUE(server.Start()) << server.LastError();
    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/tls";

    // No CA file is given, so even the certificate with the right address must fail.
    auto untrusted = Fetch(Get(url));
    EXPECT_EQ(untrusted->m_Result, WebResult::ConnectionError) << name;

    WebRequest trusted = Get(url);
    // With the issuer trusted, the host name is the only thing left to tell the two cases apart.
    trusted.m_CaFile = dir + "/" + name + ".crt";
    auto r = Fetch(trusted);
    if (name == "good") {
      EXPECT_TRUE(r->IsSuccess()) << r->m_Error;
      EXPECT_EQ(r->m_Body, "secure");
    } else {
      EXPECT_EQ(r->m_Result, WebResult::ConnectionError);
    }
  }
}

TEST(ImageCodec, SavesAndLoadsPngAndJpegAndReportsBadFiles) {
  NginxServer scratch;
  const auto image = MakeImage(16, 8);
  for (auto format : {engine::ImageFormat::Png, engine::ImageFormat::Jpeg}) {
    const std::string path = scratch.Dir() + (format == engine::ImageFormat::Png ? "/a.png" : "/a.jpg");
    std::string error;
    ASSERT_TRUE(engine::SaveImageFile(image, path, format, &error)) << error;
    auto loaded = engine::LoadImageFile(path, &error);
    ASSERT_TRUE(loaded) << error;
    // Size is what both formats keep exactly; JPEG is lossy, so pixels may differ.
    EXPECT_EQ(loaded->w, 16);
    EXPECT_EQ(loaded->h, 8);
  }
  const std::string png = ReadFile(scratch.Dir() + "/a.png");
  // A PNG file has these letters after its first byte, and a JPEG file starts with 0xFF. This
  // shows that the format argument decided what was written.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // The cast matters where char is signed, as the byte would otherwise compare as -1.
  EXPECT_EQ(static_cast<unsigned char>(ReadFile(scratch.Dir() + "/a.jpg")[0]), 0xFF);

  std::string error;
  EXPECT_FALSE(engine::LoadImageFile(scratch.Dir() + "/none.png", &error));
  EXPECT_NE(error.find("none.png"), std::string::npos);
}

}  // namespace

namespace {
TEST(WebFiles, ImageFilesAreReadOnTheWorker) {
  NginxServer scratch;  // only for its temp folder
  ASSERT_TRUE(engine::SaveImageFile(MakeImage(3, 2), scratch.Dir() + "/c.png", engine::ImageFormat::Png));
  auto op = Web::ReadImageFile(scratch.Dir() + "/c.png");
  // Nothing has been pumped yet, so the operation cannot be complete even if the worker is already
  // done.
  EXPECT_FALSE(op.IsDone());
  ASSERT_TRUE(Web::RunUntilDone(op, 5s));
  ASSERT_TRUE(op.Response()->IsSuccess()) << op.Response()->m_Error;
  EXPECT_EQ(op.Response()->m_Image->w, 3);

  auto missing = Web::ReadImageFile(scratch.Dir() + "/none.png");
  ASSERT_TRUE(Web::RunUntilDone(missing, 5s));
  // A missing file gives the same kind of result as an image that cannot be decoded; the path in
  // the message tells which file it was.
  EXPECT_EQ(missing.Response()->m_Result, WebResult::DataProcessingError);
  EXPECT_NE(missing.Response()->m_Error.find("none.png"), std::string::npos);
}
}  // namespace
