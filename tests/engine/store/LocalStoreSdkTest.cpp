/*
 * Checks sign-in, account storage and the compliance check of LocalStoreSdk against real files in
 * a throw-away folder. The fixture makes that folder the app's persistent data path, so what one
 * SDK instance writes there a second one can read back, and a test can plant bad files before a
 * call. The login presenter and the compliance override are static and shared by the instances, so
 * they are reset on both sides of a test. Account calls hand back a task to look at, while the
 * compliance code comes through a callback after Tasks::Step has run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/AppInfo.h"
#include "engine/core/Task.h"
#include "engine/store/LocalStoreSdk.h"

using namespace engine;
using namespace engine::store;
namespace fs = std::filesystem;

namespace {
class LocalStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test binaries that run at the same time apart, and the test name
    // separates the tests within one binary.
    m_Dir = fs::temp_directory_path() / ("quillet_store_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
    m_OldPath = AppInfo::persistentDataPath();
    AppInfo::SetPersistentDataPath(m_Dir.string());
    // With no presenter set, Login finishes inside the call, which the tests that check IsDone
    // straight after it depend on.
    LocalStoreSdk::SetLoginPresenter({});
    LocalStoreSdk::SetComplianceCodeOverride(std::nullopt);
  }
  void TearDown() override {
    // Frame tasks queued by this test are dropped, so none is left to run when a later test steps.
    Tasks::Clear();
    LocalStoreSdk::SetLoginPresenter({});
    LocalStoreSdk::SetComplianceCodeOverride(std::nullopt);
    AppInfo::SetPersistentDataPath(m_OldPath);
    fs::remove_all(m_Dir);
  }
  static StoreOptions Options() { return {"abcdefghij01234567", std::string(40, 'a')}; }
  // Steps frame tasks until the compliance callback fired (or a few frames passed).
  static std::vector<int> RunCompliance(LocalStoreSdk& sdk) {
    std::vector<int> codes;
    sdk.RegisterComplianceCallback([&](int code, const std::string&) { codes.push_back(code); });
    sdk.StartCompliance("union-1");
    EXPECT_TRUE(codes.empty()) << "the check answers later, not inside the call";
    // The callers compare with a vector of exactly one code, so a callback that fired twice within
    // these three steps would fail them as well.
    for (int i = 0; i < 3; ++i) Tasks::Step();
    return codes;
  }
  fs::path m_Dir;
  std::string m_OldPath;
};
}  // namespace

TEST_F(LocalStoreTest, AccountIsRememberedAcrossInstancesUntilLogout) {
  {
    LocalStoreSdk sdk;
    sdk.Init(Options(), {});
    // Nobody signed in is a successful answer with an empty account, distinct from the Failed
    // status that a broken file gives.
    auto none = sdk.GetCurrentAccount();
    ASSERT_TRUE(none.IsDone());
    EXPECT_TRUE(none.Result().Ok());
    EXPECT_FALSE(none.Result().account);
    auto login = sdk.Login({"public_profile"});
    ASSERT_TRUE(login.IsDone());
    ASSERT_TRUE(login.Result().account);
    EXPECT_FALSE(login.Result().account->unionId.empty());
  }
  LocalStoreSdk second;
  second.Init(Options(), {});
  // The first instance died with its scope, so this account comes from what outlived it and not
  // from a member.
  auto again = second.GetCurrentAccount();
  ASSERT_TRUE(again.Result().account) << "a second start signs in without a press";
  second.Logout();
  EXPECT_FALSE(second.GetCurrentAccount().Result().account);
}

// A data folder where the account cannot be written (full, read-only; here a file stands
// where its folder goes): the sign-in holds until the process ends, and says so.
TEST_F(LocalStoreTest, AnAccountThatCannotBeWrittenHoldsForTheRun) {
  // The temporary stream closes at the end of this statement, so the file is in place before Init
  // runs. A folder cannot be created under a name that a regular file holds.
  std::ofstream(m_Dir / "store") << "a file where the store folder goes";
  {
    LocalStoreSdk sdk;
    sdk.Init(Options(), {});
    auto login = sdk.Login({"public_profile"});
    ASSERT_TRUE(login.IsDone());
    ASSERT_TRUE(login.Result().Ok()) << login.Result().error;
    ASSERT_TRUE(login.Result().account);
    EXPECT_NE(login.Result().notice.find("cannot be remembered"), std::string::npos) << login.Result().notice;
  }
  LocalStoreSdk later;  // another screen of the same run
  later.Init(Options(), {});
  auto current = later.GetCurrentAccount();
  ASSERT_TRUE(current.Result().account) << current.Result().error;
  later.Logout();
  EXPECT_FALSE(later.GetCurrentAccount().Result().account);
}

TEST_F(LocalStoreTest, PresenterDecidesTheInteractiveLogin) {
  LocalStoreSdk sdk;
  sdk.Init(Options(), {});
  // The presenter stores its answer function here, so the test can reply after Login has returned,
  // as a dialog would.
  LocalStoreSdk::LoginAnswer pending;
  LocalStoreSdk::SetLoginPresenter([&](LocalStoreSdk::LoginAnswer a) { pending = a; });
  auto cancelled = sdk.Login({"public_profile"});
  EXPECT_FALSE(cancelled.IsDone()) << "waits for the dialog";
  pending(false, "");
  ASSERT_TRUE(cancelled.IsDone());
  EXPECT_EQ(cancelled.Result().status, StoreStatus::Cancelled);
  EXPECT_FALSE(sdk.GetCurrentAccount().Result().account);

  auto accepted = sdk.Login({"public_profile"});
  // The second Login has put its own answer function into pending, so this reply reaches the new
  // task and not the cancelled one.
  pending(true, "Mia");
  ASSERT_TRUE(accepted.Result().account);
  EXPECT_EQ(accepted.Result().account->name, "Mia");
  pending(false, "");  // a late second answer changes nothing
  EXPECT_TRUE(sdk.GetCurrentAccount().Result().account);
}

TEST_F(LocalStoreTest, ComplianceAnswersFromSettingsNextFrame) {
  LocalStoreSdk sdk;
  sdk.Init(Options(), {});
  // With no settings file the code is 500. The same instance then gives 1000 once the file exists,
  // so the file takes effect without another Init. The override of 9002 wins although the file
  // still says 1000.
  EXPECT_EQ(RunCompliance(sdk), std::vector<int>{500});

  fs::create_directories(m_Dir / "store");
  std::ofstream(m_Dir / "store" / "settings.json") << R"({"compliance_code": 1000})";
  EXPECT_EQ(RunCompliance(sdk), std::vector<int>{1000});

  LocalStoreSdk::SetComplianceCodeOverride(9002);
  EXPECT_EQ(RunCompliance(sdk), std::vector<int>{9002});
}

TEST_F(LocalStoreTest, BadFilesAndMisuseAreReportedNotFatal) {
  LocalStoreSdk sdk;
  auto early = sdk.GetCurrentAccount();
  EXPECT_EQ(early.Result().status, StoreStatus::Failed) << "before Init";
  // Before Init the two calls fail differently: the account query returns a Failed result, while
  // StartCompliance throws.
  EXPECT_THROW(sdk.StartCompliance("u"), std::runtime_error);

  sdk.Init(Options(), {});
  fs::create_directories(m_Dir / "store");
  std::ofstream(m_Dir / "store" / "account.json") << "{not json";
  auto broken = sdk.GetCurrentAccount();
  EXPECT_EQ(broken.Result().status, StoreStatus::Failed);
  EXPECT_NE(broken.Result().error.find("account.json"), std::string::npos);

  // This is valid JSON but an array, so it covers a wrong shape, where the account file above
  // covers text that does not parse.
  std::ofstream(m_Dir / "store" / "settings.json") << "[1,2]";
  EXPECT_EQ(RunCompliance(sdk), std::vector<int>{500}) << "a malformed settings file falls back to 500";
}
