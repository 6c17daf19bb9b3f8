// Newer tables from the content server (nginx on loopback).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "boot/BootMainConfig.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Prefs.h"
#include "engine/core/Task.h"
#include "engine/net/Web.h"
#include "support/NginxServer.h"
#include "tables/SH_TableData.h"

using namespace std::chrono_literals;
using quillet::test::NginxServer;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string and no error.
std::string ReadFileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Changes the first match only, and returns the text unchanged when there is no match.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  const auto at = s.find(from);
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

class RemoteTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping here keeps the test body from running, but TearDown still runs, so it must not rely
    // on m_Service.
    if (!NginxServer::Available()) GTEST_SKIP() << "nginx not installed";
    ASSERT_TRUE(m_Server.Start()) << m_Server.LastError();
    engine::AppInfo::SetPersistentDataPath(m_Server.Dir() + "/data");
    engine::Prefs::Reload();
    BootMainConfig::OssVersionFileUrl = m_Server.BaseUrl() + "/";

    const fs::path shipped = fs::path(QUILLET_SOURCE_DIR) / "content" / "TableDatas";
    std::vector<std::string> keys, texts;
    for (const char* name : {"TableVersionInfo", "TplLanguage", "TplMap", "JigsawUnit", "TplSundry"}) {
      keys.push_back(std::string("TableDatas/") + name + ".json");
      texts.push_back(ReadFileText(shipped / (std::string(name) + ".json")));
      m_Shipped[name] = texts.back();
    }
    // The service is created after the data path is set, and its cache folder is looked up through
    // TableCachePath from then on.
    m_Service = std::make_unique<SH_TableData>();
    m_Service->InitializeFromTexts(keys, texts, "English");
    // "Bonus" is the shipped text. The tests below read it again to tell whether a downloaded
    // language table was applied.
    ASSERT_EQ(m_Service->GetI18nString("Quillet_Text_04"), "Bonus");
  }

  // Both values are static and outlive the fixture. An address left behind would point later tests
  // at a stopped server.
  void TearDown() override {
    BootMainConfig::OssVersionFileUrl = "";
    SH_TableData::CurLanguage = Orv_Runtime::Language::Chinese;
  }

  // Drives one remote check to its end: wait briefly for network activity, hand over what
  // completed, then let the task go on. The 20 second limit turns a stuck check into a failure.
  // That failure ends only this helper, and the calling test continues.
  void RunCheck() {
    auto id = engine::Tasks::Start(m_Service->CheckConfigRemote());
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (engine::Tasks::IsRunning(id) && std::chrono::steady_clock::now() < until) {
      engine::Web::WaitForCompletion(2ms);
      engine::Web::Pump();
      engine::Tasks::Step();
    }
    ASSERT_FALSE(engine::Tasks::IsRunning(id));
  }

  // Takes only the inside of the Versions object, such as "TplMap": "bbbb2222-5", with further
  // entries after commas; the braces are added here.
  void Publish(const std::string& versions) {
    m_Server.WriteFile("TableVersion/TableVersionInfo.json", R"({"Versions": {)" + versions + "}}");
  }

  fs::path Cache(const std::string& file) const { return fs::path(m_Service->TableCachePath) / file; }

  // Members are destroyed in reverse order, so the service goes away before the server it talks
  // to.
  NginxServer m_Server;
  std::unique_ptr<SH_TableData> m_Service;
  std::map<std::string, std::string> m_Shipped;
};

TEST_F(RemoteTablesTest, NewerTablesArriveAndOnlyTheyTakeTheServersVersion) {
  // TplMap is newer on the server but missing there; TplSundry is unchanged.
  Publish(R"("TplLanguage": "aaaa1111-2", "TplMap": "bbbb2222-5", "TplSundry": "13f418bd-1")");
  // The changed text leaves the table valid, so the lookup below can tell the downloaded table
  // from the shipped one.
  m_Server.WriteFile("TableVersion/TplLanguage.json",
                     Replace(m_Shipped["TplLanguage"], R"("English": "Bonus")", R"("English": "Reward")"));
  RunCheck();

  EXPECT_EQ(m_Service->GetI18nString("Quillet_Text_04"), "Reward");  // applied at once
  EXPECT_TRUE(fs::exists(Cache("TplLanguage.json")));
  EXPECT_FALSE(fs::exists(Cache("TplMap.json")));
  // The log line follows the answer: wait for it. TplMap was asked for last, so the lines of
  // everything asked before it are in the log by then.
  EXPECT_EQ(m_Server.WaitForRequests("/TableVersion/TplMap.json", 1), 1);
  EXPECT_EQ(m_Server.CountRequests("/TableVersion/TplSundry.json"), 0);

  auto recorded = TableVersionInfo::Parse(ReadFileText(Cache("TableVersionInfo.json")));
  ASSERT_TRUE(recorded);
  EXPECT_EQ(*recorded->Find("TplLanguage"), "aaaa1111-2");
  EXPECT_EQ(*recorded->Find("TplMap"), "0e2476a9-1");  // still ours: fetched again next time
  // The copy in memory has to match the recorded file, because the second check runs on the same
  // service and must not fetch the language table again.
  EXPECT_EQ(*m_Service->m_LocalTableVersion->Find("TplLanguage"), "aaaa1111-2");

  // Next check: the map table is there now; the language table is not fetched again.
  m_Server.WriteFile("TableVersion/TplMap.json", m_Shipped["TplMap"]);
  // Without this the lines of the first check would still be counted: the wait for TplMap would be
  // satisfied by the old request, and the language table would show one request instead of none.
  m_Server.ClearLog();
  RunCheck();
  EXPECT_TRUE(fs::exists(Cache("TplMap.json")));
  EXPECT_EQ(m_Server.WaitForRequests("/TableVersion/TplMap.json", 1), 1);
  EXPECT_EQ(m_Server.CountRequests("/TableVersion/TplLanguage.json"), 0);
  recorded = TableVersionInfo::Parse(ReadFileText(Cache("TableVersionInfo.json")));
  EXPECT_EQ(*recorded->Find("TplMap"), "bbbb2222-5");
}

// Whatever the table, a download that is not a valid table of its name is not cached.
TEST_F(RemoteTablesTest, DownloadsThatAreNotTablesOfTheirNameAreNotCached) {
  struct Case {
    const char* table;
    const char* body;
  };
  // The bodies are all valid JSON and fail for other reasons: a wrong shape, two records where one
  // is required, records that are not objects, a board side above the limit, and a name that
  // belongs to no table.
  const Case cases[] = {
      {"TplMap", R"({"not": "a table"})"},
      {"TplSundry", R"([{"GameTime": 60}, {"GameTime": 90}])"},
      {"JigsawUnit", "[1, 2, 3]"},
      {"TplMap", R"([{"Type":1,"Complete":[0,0],"Row":30000,"Col":30000,"Obstacle":0,"RewardTime":1}])"},
      {"TplFoo", "[]"},
  };
  // Edition 99 makes the table count as newer, so it is requested. Waiting for that request proves
  // that the missing cache file means a refused download and not a skipped one. The log is cleared
  // each time because TplMap occurs twice and its first request would otherwise satisfy the second
  // wait.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + c.body);
    m_Server.ClearLog();
    Publish(std::string("\"") + c.table + R"(": "ffff0000-99")");
    m_Server.WriteFile(std::string("TableVersion/") + c.table + ".json", c.body);
    RunCheck();
    EXPECT_EQ(m_Server.WaitForRequests(std::string("/TableVersion/") + c.table + ".json", 1), 1);
    EXPECT_FALSE(fs::exists(Cache(std::string(c.table) + ".json")));
    // The version record is written only when some table arrived, so a refused download must leave
    // no record either.
    EXPECT_FALSE(fs::exists(Cache("TableVersionInfo.json"))) << "nothing arrived";
  }
}

TEST_F(RemoteTablesTest, UnsafeNamesBadTablesAndAnUnreachableServerChangeNothing) {
  Publish(
      R"("../../evil": "ffff0000-9", "Tpl.Map": "ffff0000-9", "Tpl-Map": "ffff0000-9", "TplLanguage": "cccc3333-3")");
  // The text ends after the first member name, so it is not valid JSON. Its name is fine, so
  // unlike the other three it is requested and then refused by content.
  m_Server.WriteFile("TableVersion/TplLanguage.json", "[{\"Key\": ");  // cut short
  RunCheck();
  EXPECT_EQ(m_Server.WaitForRequests("/TableVersion/TplLanguage.json", 1), 1);
  // Looks for the name in every logged request, since a path with "../" could reach the server in
  // more than one form.
  for (const auto& r : m_Server.Requests()) EXPECT_EQ(r.m_Uri.find("evil"), std::string::npos) << r.m_Uri;
  EXPECT_EQ(m_Server.CountRequests("/TableVersion/Tpl.Map.json"), 0);
  EXPECT_EQ(m_Server.CountRequests("/TableVersion/Tpl-Map.json"), 0);
  EXPECT_FALSE(fs::exists(Cache("TplLanguage.json")));
  EXPECT_FALSE(fs::exists(Cache("TableVersionInfo.json")));
  EXPECT_EQ(m_Service->GetI18nString("Quillet_Text_04"), "Bonus");

  // A valid JSON text that is not a language table is refused too.
  m_Server.WriteFile("TableVersion/TplLanguage.json", R"({"not": "a table"})");
  // The refused download was not recorded, so the published language version still counts as newer
  // and the new body is tried.
  RunCheck();
  EXPECT_FALSE(fs::exists(Cache("TplLanguage.json")));
  EXPECT_EQ(m_Service->GetI18nString("Quillet_Text_04"), "Bonus");

  // With no server at the address the check still has to end by itself within the limit in
  // RunCheck, leaving no version record.
  BootMainConfig::OssVersionFileUrl = "http://127.0.0.1:" + std::to_string(quillet::test::UnusedPort()) + "/";
  RunCheck();
  EXPECT_FALSE(fs::exists(Cache("TableVersionInfo.json")));

  // An empty address is an accepted setting: the check finishes and the loaded texts stay as they
  // are.
  BootMainConfig::OssVersionFileUrl = "";  // no server configured
  RunCheck();
  EXPECT_EQ(m_Service->GetI18nString("Quillet_Text_04"), "Bonus");
}

}  // namespace
