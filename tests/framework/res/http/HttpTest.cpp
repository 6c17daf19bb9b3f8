/*
 * Drives the HTTP module and its image cache against local servers and checks both what callers
 * receive and what the server logged. The first tests cover the pure string helpers; the fixture
 * then starts nginx, writes the served files and installs the modules. Requests finish only while
 * a test pumps the loop, so each one follows the same path: start the request, pump until it is
 * answered, then look at the result, the request log, the console or the cache file. Request
 * counts are compared only after waiting for the log or pumping extra frames, so that a late
 * request would show.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/res/http/CommonTool.h"
#include "framework/res/http/Orv_HttpUtil.h"
#include "framework/res/http/Orv_Mod_Http.h"
#include "support/HostileStore.h"
#include "support/NginxServer.h"
#include "tests/framework/res/http/NetTestKit.h"

using namespace std::chrono_literals;
using namespace Orv_Runtime;
using quillet::test::NginxServer;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, so
// callers check the size before they index.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Orv_HttpUtil, ConvertParamToStrJoinsAndEncodes) {
  struct Case {
    Orv_HttpParams params;
    std::string expected;
  };
  // Pairs come out in key order: q is listed before "k y" but expected after it. Encoding works
  // byte by byte, so the two bytes C3 A9 become %C3%A9.
  const Case cases[] = {
      {{{"a", "1"}, {"b", "2"}}, "a=1&b=2"},
      {{}, ""},
      // A value holding "&" or "=" cannot add or change parameters.
      {{{"q", "x&admin=1"}, {"k y", "\xC3\xA9/?"}}, "k%20y=%C3%A9%2F%3F&q=x%26admin%3D1"},
      {{{"safe", "A-z_0.9~"}}, "safe=A-z_0.9~"},
  };
  for (const auto& c : cases) EXPECT_EQ(Orv_HttpUtil::ConvertParamToStr(c.params), c.expected);
}

TEST(Orv_HttpUtil, ImageNamesAreUpperMd5WithJpgOnlyForALowerCaseJpg) {
  EXPECT_EQ(Orv_HttpUtil::GenerateImageName("http://h/a.png"), "9EF778804FD929CA71A038547AEA542B.png");
  struct Case {
    std::string url;
    std::string ext;
  };
  // Only the end of the trimmed URL decides the extension: a query after .jpg or a .jpg in the
  // middle of the path gives .png, while a leading space does no harm.
  const Case cases[] = {
      {"http://h/a.jpg", ".jpg"},     {"http://h/a.JPG", ".png"},   {"http://h/a.jpeg", ".png"},
      {"http://h/a.jpg?v=1", ".png"}, {"http://h/x.jpg/b", ".png"}, {"http://h/a", ".png"},
      {" http://h/a.jpg", ".jpg"},
  };
  for (const auto& c : cases) {
    const std::string name = Orv_HttpUtil::GenerateImageName(c.url);
    // 32 hex digits and a four-character extension make 36, so substr(32) is the extension alone.
    EXPECT_EQ(name.size(), 36u) << c.url;
    EXPECT_EQ(name.substr(32), c.ext) << c.url;
  }
  // Blanks and tabs at either end are dropped before hashing, so a padded URL maps to the same
  // cache file as the plain one.
  EXPECT_EQ(Orv_HttpUtil::GenerateImageName("  http://h/a.png\t"),
            Orv_HttpUtil::GenerateImageName("http://h/a.png"));
  EXPECT_EQ(Orv_HttpUtil::GenerateImageName(" http://h/a.jpg").substr(0, 32),
            Orv_HttpUtil::GenerateImageName("http://h/a.jpg").substr(0, 32));
}

TEST(CommonTool, RemoteAddressesHoldHttpAnywhere) {
  EXPECT_TRUE(CommonTool::IsRemoteAddress("https://x"));
  // The text is searched for "http" at any position, not just at the start, so this counts as
  // remote although it is no URL.
  EXPECT_TRUE(CommonTool::IsRemoteAddress("see http"));
  EXPECT_FALSE(CommonTool::IsRemoteAddress("Common/Pack/a.png"));
  EXPECT_FALSE(CommonTool::IsRemoteAddress(nullptr));
}

class HttpModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp at once and the test body is not run, so the null m_Server and
    // m_Http are not touched.
    if (!NginxServer::Available()) GTEST_SKIP() << "nginx not installed";
    m_Server = std::make_unique<NginxServer>(
        NginxServer::Options{"",
                             NginxServer::EchoConfig("/echo") + "location = /broken { return 500; }\n"
                                                                "location = /empty { return 200 \"\"; }\n",
                             ""});
    ASSERT_TRUE(m_Server->Start()) << m_Server->LastError();
    m_Server->WriteFile("hello.txt", "hello");
    m_Server->WriteFile("img.png", nettest::PngBytes(4, 3, 200, m_Server->Dir() + "/scratch.png"));
    // PNG data behind a .jpg URL: a JPEG found in the cache later can then only come from encoding
    // by the URL's extension.
    m_Server->WriteFile("img.jpg", nettest::PngBytes(4, 3, 90, m_Server->Dir() + "/scratch2.png"));
    m_Server->WriteFile("bad.png", "not an image");
    // Cached images are written below this path, which keeps them inside the server's own
    // directory.
    engine::AppInfo::SetPersistentDataPath(m_Server->Dir() + "/data");
    nettest::InstallModules();
    m_Http = dynamic_cast<Orv_Mod_Http*>(Orv::Http);
    ASSERT_NE(m_Http, nullptr);
  }

  // Sends one request and pumps until it ends. A request still open after 20 seconds fails the
  // expectation and also returns nullopt, because Result is read only from a finished request; a
  // failed request returns nullopt without that extra failure.
  std::optional<std::string> Text(Orv_HttpType type, const std::string& path,
                                  const Orv_HttpHeaders& headers = {}, const Orv_HttpParams& params = {},
                                  std::optional<int> timeout = std::nullopt,
                                  std::optional<int> trytime = std::nullopt) {
    auto a = m_Http->CoHttp(type, m_Server->Url(path), headers, params, timeout, trytime);
    EXPECT_TRUE(nettest::PumpUntil([&] { return a.IsDone(); }, 20s));
    return a.IsDone() ? a.Result() : std::nullopt;
  }

  std::unique_ptr<NginxServer> m_Server;
  Orv_Mod_Http* m_Http = nullptr;
};

TEST_F(HttpModuleTest, RequestsAreBuiltPerMethod) {
  EXPECT_EQ(Text(Orv_HttpType::GET, "/hello.txt"), "hello");
  EXPECT_EQ(Text(Orv_HttpType::GET, "/echo/get", {}, {{"a", "1"}, {"b", "x y"}}), "ok");
  EXPECT_EQ(Text(Orv_HttpType::PUT, "/echo/put"), "ok");
  EXPECT_EQ(Text(Orv_HttpType::POST, "/echo/post", {}, {{"name", "ann"}, {"n", "2"}}), "ok");
  EXPECT_EQ(Text(Orv_HttpType::POST, "/echo/post2", {{"Content-Type", "text/plain"}, {"X-A", "b"}}), "ok");

  // The server writes its log on its own time, so the test waits for the last of its requests to
  // appear before it reads the entries.
  ASSERT_EQ(m_Server->WaitForRequests("/echo/post2", 1), 1);
  std::map<std::string, quillet::test::LoggedRequest> seen;
  // Keyed by the path without its query, so "/echo/get?a=1&b=x%20y" is found as "/echo/get".
  // Without a "?", find gives npos and substr keeps the whole string.
  for (const auto& r : m_Server->Requests()) seen[r.m_Uri.substr(0, r.m_Uri.find('?'))] = r;
  EXPECT_EQ(seen["/hello.txt"].m_Uri, "/hello.txt");  // no "?" without parameters
  EXPECT_EQ(seen["/echo/get"].m_Uri, "/echo/get?a=1&b=x%20y");
  // PUT keeps a bare "?" even with no parameters, unlike GET above.
  EXPECT_EQ(seen["/echo/put"].m_Uri, "/echo/put?");
  EXPECT_EQ(seen["/echo/put"].m_Method, "PUT");
  EXPECT_EQ(seen["/echo/put"].m_ContentType, "application/json");
  // POST parameters travel as a JSON object in key order, n before name, and the number stays a
  // string.
  EXPECT_EQ(seen["/echo/post"].m_Body, R"({"n":"2","name":"ann"})");
  EXPECT_EQ(seen["/echo/post"].m_ContentType, "application/json");
  // A Content-Type from the caller replaces the JSON default, and a POST without parameters still
  // carries an empty object.
  EXPECT_EQ(seen["/echo/post2"].m_ContentType, "text/plain");
  EXPECT_EQ(seen["/echo/post2"].m_Body, "{}");
}

TEST_F(HttpModuleTest, HttpTriesThreeTimesByDefaultThenCallsBackOnceWithNoText) {
  int calls = 0;
  // Starts with a value that no answer gives, so the nullopt checked below must have come from the
  // callback.
  std::optional<std::string> text = "unset";
  std::string url;
  m_Http->Http(Orv_HttpType::GET, m_Server->Url("/broken"),
               [&](const std::optional<std::string>& t, const std::string& u) {
                 ++calls;
                 text = t;
                 url = u;
               });
  ASSERT_TRUE(nettest::PumpUntil([&] { return calls > 0; }));
  // Extra frames give a second callback the chance to show itself before the count is checked.
  nettest::Frames(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(text, std::nullopt);  // a failure, not an empty answer
  EXPECT_EQ(url, m_Server->Url("/broken"));
  EXPECT_EQ(m_Server->WaitForRequests("/broken", 3), 3);

  // Without trytime the awaitable form tries once; an empty answer is a success.
  m_Server->ClearLog();
  EXPECT_EQ(Text(Orv_HttpType::GET, "/broken"), std::nullopt);
  EXPECT_EQ(m_Server->WaitForRequests("/broken", 1), 1);
  // A retry would go out during these frames, and the count below would become 2.
  nettest::Frames(3);
  EXPECT_EQ(m_Server->CountRequests("/broken"), 1);
  EXPECT_EQ(Text(Orv_HttpType::GET, "/empty"), std::string());
  // Starts as nullopt, so it equals an empty string only if the callback delivered one.
  std::optional<std::string> empty;
  bool answered = false;
  m_Http->Http(Orv_HttpType::GET, m_Server->Url("/empty"),
               [&](const std::optional<std::string>& t, const std::string&) {
                 empty = t;
                 answered = true;
               });
  ASSERT_TRUE(nettest::PumpUntil([&] { return answered; }));
  EXPECT_EQ(empty, std::string());  // an empty answer, told apart from a failure

  // A failing callback is logged and does not escape.
  nettest::ConsoleCapture console;
  bool called = false;
  m_Http->Http(Orv_HttpType::GET, m_Server->Url("/hello.txt"),
               [&](const std::optional<std::string>&, const std::string&) {
                 // Set before the throw; otherwise the pump below would never learn of the call.
                 called = true;
                 throw std::runtime_error("listener broke");
               });
  ASSERT_TRUE(nettest::PumpUntil([&] { return called; }));
  EXPECT_EQ(console.Count("listener broke"), 1);
}

TEST_F(HttpModuleTest, TimeOutsEndEachAttempt) {
  quillet::test::SilentServer silent;
  // The last two arguments are a timeout of 1 second and 2 tries, so the request ends after about
  // 2 seconds.
  auto a = m_Http->CoHttp(Orv_HttpType::GET, silent.Url("/x"), {}, {}, 1, 2);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(nettest::PumpUntil([&] { return a.IsDone(); }, 20s));
  EXPECT_EQ(a.Result(), std::nullopt);
  // The clock is read after the request was started, so the bound sits 100 ms below the full 2
  // seconds.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 1900ms);  // two attempts of one second
}

TEST_F(HttpModuleTest, OverlappingImageRequestsShareOneDownloadAndTheCacheServesTheNext) {
  const std::string url = m_Server->Url("/img.png");
  std::vector<std::shared_ptr<engine::Texture>> got;
  // A leftover cache file would answer without any download and upset the request counts below.
  Orv_HttpUtil::RemoveImage(url);
  for (int i = 0; i < 2; ++i)
    m_Http->HttpGetOnlineImage(
        url, false, [&](std::shared_ptr<engine::Texture> t, const std::string&) { got.push_back(t); });
  // Nothing has been pumped yet, so the second call meets the first one's download and joins it.
  // The count is of downloads, not of waiters.
  EXPECT_EQ(m_Http->OnlineImagesInFlight(), 1u);
  ASSERT_TRUE(nettest::PumpUntil([&] { return got.size() == 2; }));
  ASSERT_TRUE(got[0]);
  EXPECT_EQ(got[0], got[1]);
  EXPECT_EQ(got[0]->width(), 4);
  // Pixel channels run from 0 to 1, so red is scaled back to compare it with the 200 the PNG was
  // filled with.
  EXPECT_NEAR(got[0]->GetPixel(0, 0).r * 255.f, 200.f, 0.5f);
  EXPECT_EQ(m_Server->WaitForRequests("/img.png", 1), 1);
  EXPECT_TRUE(Orv_HttpUtil::IsCacheImage(url));
  EXPECT_EQ(m_Http->OnlineImagesInFlight(), 0u);

  // From the cache: no request.
  auto cached = m_Http->CoHttpGetOnlineImage(url, false);
  ASSERT_TRUE(nettest::PumpUntil([&] { return cached.IsDone(); }));
  ASSERT_TRUE(cached.Result());
  EXPECT_EQ(cached.Result()->height(), 3);
  nettest::Frames(3);
  EXPECT_EQ(m_Server->CountRequests("/img.png"), 1);

  // reload goes to the network.
  auto reloaded = m_Http->CoHttpGetOnlineImage(url, true);
  ASSERT_TRUE(nettest::PumpUntil([&] { return reloaded.IsDone(); }));
  EXPECT_TRUE(reloaded.Result());
  // The log was not cleared, so this is the first download plus the reload: 1 + 1 = 2.
  EXPECT_EQ(m_Server->WaitForRequests("/img.png", 2), 2);
}

TEST_F(HttpModuleTest, JpgUrlsAreCachedAsJpeg) {
  const std::string url = m_Server->Url("/img.jpg");
  Orv_HttpUtil::RemoveImage(url);
  auto a = m_Http->CoHttpGetOnlineImage(url, false);
  ASSERT_TRUE(nettest::PumpUntil([&] { return a.IsDone(); }));
  const std::string path = Orv_HttpUtil::GetLocalImagePath(url);
  EXPECT_EQ(path, m_Server->Dir() + "/data/DownloadImage/" + Orv_HttpUtil::GenerateImageName(url));
  const std::string bytes = ReadFile(path);
  ASSERT_GE(bytes.size(), 2u);
  // FF D8 opens every JPEG stream. The server sent a PNG, so the image was encoded again before it
  // was cached.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
  // True means a file was there and is gone now, so the second call answers false.
  EXPECT_TRUE(Orv_HttpUtil::RemoveImage(url));
  EXPECT_FALSE(Orv_HttpUtil::RemoveImage(url));
}

TEST_F(HttpModuleTest, FailedImagesGiveNullToEveryWaiterAndABadCacheFileIsDropped) {
  nettest::ConsoleCapture console;
  const std::string bad = m_Server->Url("/bad.png");
  int nulls = 0;
  // All three calls share one download. The first waiter raises nulls to 1 and throws; the others
  // raise it to 2 and 3 without throwing, which they can only do if the exception did not stop the
  // round of callbacks.
  for (int i = 0; i < 3; ++i)
    m_Http->HttpGetOnlineImage(bad, false, [&](std::shared_ptr<engine::Texture> t, const std::string&) {
      if (!t) ++nulls;
      if (nulls == 1) throw std::runtime_error("first waiter broke");
    });
  ASSERT_TRUE(nettest::PumpUntil([&] { return nulls == 3; }));
  // One line for three waiters, since the failure is logged per download. The text has to match
  // the module's message letter for letter, "loal" included.
  EXPECT_EQ(console.Count("CoHttpGetImage loal " + bad + " fail"), 1);
  EXPECT_EQ(console.Count("first waiter broke"), 1);
  EXPECT_FALSE(Orv_HttpUtil::IsCacheImage(bad));

  // A cache file that does not decode fails once and is then fetched again.
  const std::string url = m_Server->Url("/img.png");
  { std::ofstream(Orv_HttpUtil::GetLocalImagePath(url), std::ios::binary) << "garbage"; }
  auto first = m_Http->CoHttpGetOnlineImage(url, false);
  ASSERT_TRUE(nettest::PumpUntil([&] { return first.IsDone(); }));
  EXPECT_FALSE(first.Result());
  auto second = m_Http->CoHttpGetOnlineImage(url, false);
  ASSERT_TRUE(nettest::PumpUntil([&] { return second.IsDone(); }));
  EXPECT_TRUE(second.Result());
}

TEST_F(HttpModuleTest, AnImageAnnouncedOverTheCapFailsBeforeItsBodyIsKept) {
  quillet::test::HostileStore store(m_Server->Root());
  ASSERT_TRUE(store.Start());
  store.Set("img.png", quillet::test::HostileStore::Fault::Huge);  // 2 GiB announced
  nettest::ConsoleCapture console;
  const std::string url = store.BaseUrl() + "/img.png";
  // Asks for a reload, so the answer has to come from the server and not from a cache file.
  auto image = m_Http->CoHttpGetOnlineImage(url, true);
  ASSERT_TRUE(nettest::PumpUntil([&] { return image.IsDone(); }, 20s));
  EXPECT_FALSE(image.Result());
  EXPECT_EQ(console.Count("CoHttpGetImage loal " + url + " fail"), 1);
  EXPECT_FALSE(Orv_HttpUtil::IsCacheImage(url));
  // The same image within the cap still loads.
  store.Clear();
  auto fine = m_Http->CoHttpGetOnlineImage(url, true);
  ASSERT_TRUE(nettest::PumpUntil([&] { return fine.IsDone(); }, 20s));
  EXPECT_TRUE(fine.Result());
}

TEST_F(HttpModuleTest, AWaiterThatAsksAgainStartsAFreshRequest) {
  const std::string url = m_Server->Url("/img.png");
  Orv_HttpUtil::RemoveImage(url);
  int answers = 0;
  // The inner request is made from within the outer callback, for the same URL. If the finished
  // download were still registered at that point, the inner waiter could join a list already being
  // served and never be called. The outer call brings answers to 1 and the inner one to 2, but
  // only with a texture.
  m_Http->HttpGetOnlineImage(url, false, [&](std::shared_ptr<engine::Texture>, const std::string&) {
    ++answers;
    m_Http->HttpGetOnlineImage(url, false, [&](std::shared_ptr<engine::Texture> t, const std::string&) {
      if (t) ++answers;
    });
  });
  ASSERT_TRUE(nettest::PumpUntil([&] { return answers == 2; }));
}

}  // namespace
