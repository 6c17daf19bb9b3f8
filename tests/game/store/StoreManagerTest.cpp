/*
 * Drives the store sign-in and the compliance check against a fake store whose answers are queued
 * in advance. A test queues results, runs one of the manager's tasks for a frame, then reads what
 * the fake recorded, which events fired, which lines were logged and whether the pass flag is set.
 * InitStore comes first in each test because it registers the callback through which compliance
 * codes arrive.
 */
#include "game/store/StoreManager.h"

#include "game/model/EventDefine.h"
#include "tests/game/GameTestRig.h"

using engine::store::StoreAccount;
using engine::store::StoreAccountResult;

namespace {
class StoreManagerTest : public GameTestRig {
 protected:
  void SetUp() override {
    GameTestRig::SetUp();
    // The old manager is dropped before BringUp and Instance, so the pass flag and last problem of
    // one test cannot leak into the next.
    StoreManager::ResetForTesting();
    BringUp();
    m_Manager = StoreManager::Instance();
  }
  void TearDown() override {
    StoreManager::ResetForTesting();
    GameTestRig::TearDown();
  }
  // Starts the task and steps a single frame. Answers must be queued before this call, and the
  // tests check right after it, so the whole chain has to finish within that frame.
  void Run(engine::Task task) {
    engine::Tasks::Start(std::move(task));
    Frame();
  }
  StoreManager* m_Manager = nullptr;
};
const StoreAccount kMia{"open-1", "union-1", "Mia"};
}  // namespace

TEST_F(StoreManagerTest, InitStoreSendsTheSettingsTwiceAndRegistersTheCallback) {
  StoreManager::ClientId = "abcdefghij01234567";
  StoreManager::ClientToken = std::string(40, 'T');
  m_Manager->InitStore();
  // The counts are asserted, not just expected, because the entries are read by index below. The
  // first initialization carries no compliance options and the second carries one set.
  ASSERT_EQ(m_Store->initCount, 2);
  for (auto& o : m_Store->initOptions) {
    EXPECT_EQ(o.clientId, "abcdefghij01234567");
    EXPECT_EQ(o.clientToken, std::string(40, 'T'));
    EXPECT_EQ(o.region, engine::store::StoreRegion::China);
    EXPECT_EQ(o.preferredLanguage, engine::store::StoreLanguage::SimplifiedChinese);
    EXPECT_FALSE(o.enableLog);
  }
  EXPECT_TRUE(m_Store->initCompliance[0].empty());
  ASSERT_EQ(m_Store->initCompliance[1].size(), 1u);
  EXPECT_FALSE(m_Store->initCompliance[1][0].showSwitchAccountButton);
  EXPECT_TRUE(m_Store->initCompliance[1][0].useAgeRange);
  EXPECT_TRUE(m_Store->HasCallback());
  // These settings are static members and not part of the instance, so they are emptied for the
  // tests that follow.
  StoreManager::ClientId.clear();
  StoreManager::ClientToken.clear();
}

TEST_F(StoreManagerTest, LoginThenComplianceFor500) {
  EventCounter events({EventDefine::EventCheckedCompliance});
  m_Manager->InitStore();
  m_Store->QueueLogin(StoreAccountResult::WithAccount(kMia));
  m_Store->QueueComplianceCode(500);
  Run(m_Manager->OnStoreLoginButtonClick());
  ASSERT_EQ(m_Store->loginScopes.size(), 1u);
  EXPECT_EQ(m_Store->loginScopes[0], std::vector<std::string>{"public_profile"});
  EXPECT_EQ(m_Store->complianceUsers, std::vector<std::string>{"union-1"}) << "checked with the union id";
  EXPECT_TRUE(m_Manager->IsCheckCompliance);
  EXPECT_EQ(events[EventDefine::EventCheckedCompliance], 1);
}

// A cancel is the player's own answer and only logged; a failure is told with its reason,
// and a sign-in that cannot be kept is told too but goes on to the check.
TEST_F(StoreManagerTest, ACancelIsLoggedAFailureIsToldAndAHeldSignInGoesOn) {
  // The counter runs on through all three sign-ins, so the expected totals are 0 after the cancel,
  // 1 after the failure and 2 after the held sign-in.
  EventCounter events({StoreManager::EventSignInProblem});
  m_Manager->InitStore();
  m_Store->QueueLogin(StoreAccountResult::Cancelled());
  Run(m_Manager->OnStoreLoginButtonClick());
  EXPECT_TRUE(Logged("用户登录取消或错误"));
  EXPECT_EQ(events[StoreManager::EventSignInProblem], 0);
  EXPECT_FALSE(m_Manager->LastSignInProblem);

  m_Store->QueueLogin(StoreAccountResult::Failed("network down"));
  Run(m_Manager->OnStoreLoginButtonClick());
  EXPECT_EQ(events[StoreManager::EventSignInProblem], 1);
  ASSERT_TRUE(m_Manager->LastSignInProblem);
  EXPECT_FALSE(m_Manager->LastSignInProblem->held);
  EXPECT_EQ(m_Manager->LastSignInProblem->reason, "network down");
  // A failed sign-in must stop before the compliance check, so no user was sent to it.
  EXPECT_TRUE(m_Store->complianceUsers.empty());
  EXPECT_FALSE(m_Manager->IsCheckCompliance);

  auto held = StoreAccountResult::WithAccount(kMia);
  // The notice on an otherwise successful result is what makes the sign-in count as held.
  held.notice = "the account cannot be remembered on this device (disk full)";
  m_Store->QueueLogin(held);
  // The check asks the store for the current account, and this queued answer supplies it.
  m_Store->QueueAccount(StoreAccountResult::WithAccount(kMia));
  m_Store->QueueComplianceCode(500);
  Run(m_Manager->OnStoreLoginButtonClick());
  EXPECT_EQ(events[StoreManager::EventSignInProblem], 2);
  ASSERT_TRUE(m_Manager->LastSignInProblem);
  EXPECT_TRUE(m_Manager->LastSignInProblem->held);
  EXPECT_EQ(m_Store->complianceUsers, std::vector<std::string>{"union-1"});
  EXPECT_TRUE(m_Manager->IsCheckCompliance);
}

TEST_F(StoreManagerTest, CheckWithoutAccountLogsOutAndFailureIsLogged) {
  m_Manager->InitStore();
  m_Store->QueueAccount(StoreAccountResult::NoAccount());
  Run(m_Manager->StartCheckCompliance());
  EXPECT_EQ(m_Store->logoutCount, 1);
  m_Store->QueueAccount(StoreAccountResult::Failed("disk error"));
  Run(m_Manager->StartCheckCompliance());
  EXPECT_TRUE(Logged("获取用户信息出现异常：disk error"));
  // Neither a missing account nor a failed lookup may reach the compliance service, as there is no
  // user to check.
  EXPECT_TRUE(m_Store->complianceUsers.empty());
}

TEST_F(StoreManagerTest, EveryComplianceCode) {
  EventCounter events({EventDefine::EventCheckedCompliance, EventDefine::EventQuitGame});
  m_Manager->InitStore();
  // The expected effects of one code, counted as differences from the totals before it. For
  // example, 1000 adds one logout and no quit, 1100 adds one quit and no logout, and 1234, which
  // has no case of its own, is only logged as another callback.
  struct Case {
    int code;
    int logouts;
    int quits;
    bool otherLine;
  } cases[] = {{1000, 1, 0, false}, {1001, 1, 0, false}, {9002, 1, 0, false},
               {1100, 0, 1, false}, {1200, 0, 0, false}, {1234, 0, 0, true}};
  for (auto c : cases) {
    // Lines of earlier codes are dropped so that the log check sees this code alone.
    m_Lines.clear();
    const int logoutsBefore = m_Store->logoutCount;
    const int quitsBefore = events[EventDefine::EventQuitGame];
    m_Store->SendCompliance(c.code);
    EXPECT_EQ(m_Store->logoutCount - logoutsBefore, c.logouts) << c.code;
    EXPECT_EQ(events[EventDefine::EventQuitGame] - quitsBefore, c.quits) << c.code;
    EXPECT_EQ(Logged("其他可选回调"), c.otherLine) << c.code;
  }
  // None of the codes above may grant the pass, so this is checked before 500 is sent.
  EXPECT_FALSE(m_Manager->IsCheckCompliance);
  EXPECT_EQ(events[EventDefine::EventCheckedCompliance], 0);

  m_Store->SendCompliance(500);
  m_Store->SendCompliance(1000);
  EXPECT_TRUE(m_Manager->IsCheckCompliance) << "a logout after the pass keeps the pass";
}

TEST_F(StoreManagerTest, StoreRefusingInitIsLoggedNotThrown) {
  // The failure is armed before InitStore, which has to catch it itself and leave the store's own
  // message in the log.
  m_Store->FailInit("client id must be 18 characters");
  EXPECT_NO_THROW(m_Manager->InitStore());
  EXPECT_TRUE(Logged("client id must be 18 characters"));
}
