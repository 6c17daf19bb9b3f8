// The start screen and the store: what shows with and without an account and after each
// compliance answer.
#include "game/screen/PL_StartGamePanel.h"
#include "game/store/StoreManager.h"
#include "tests/game/flow/GameFlowRig.h"

using engine::store::StoreAccount;
using engine::store::StoreAccountResult;
using namespace flowtest;
using Orv_Runtime::Orv;

namespace {
// The second field is the one the compliance check is made with: the first test expects exactly
// "union-9" there.
const StoreAccount kMia{"open-9", "union-9", "Mia"};

// Gives null until the UI exists, so it can be polled from the first frame of the boot.
std::shared_ptr<PL_StartGamePanel> StartPanel() {
  return Orv::UI ? Orv::UI->GetPanel<PL_StartGamePanel>() : nullptr;
}

// With no account the queued 500 stays unused until a login succeeds and starts the check.
class FirstStart : public GameFlowRig {
  void ScriptStore(engine::store::ScriptedStoreSdk& store) override {
    store.SetRememberedAccount(std::nullopt);
    store.QueueComplianceCode(500);
  }
};
// No code is queued, so the check stays unanswered until a test sends one. That lets a test look
// at the buttons in between.
class StoredAccount : public GameFlowRig {
  void ScriptStore(engine::store::ScriptedStoreSdk& store) override { store.SetRememberedAccount(kMia); }
};
}  // namespace

TEST_F(FirstStart, OnlyTheLoginButtonUntilLoginAndCode500) {
  ASSERT_TRUE(RunUntil([] { return Shown(StartPanel()); }, 900)) << "the start screen opens after boot";
  Frames(3);
  auto panel = StartPanel();
  EXPECT_TRUE(Visible(panel->m_LoginBtn));
  EXPECT_FALSE(Visible(panel->m_StartBtn));
  EXPECT_TRUE(m_Store->complianceUsers.empty()) << "no account, no check";

  // A cancelled sign-in keeps the login button.
  m_Store->QueueLogin(StoreAccountResult::Cancelled());
  Tap(panel->m_LoginBtn);
  EXPECT_TRUE(Logged("用户登录取消或错误"));
  EXPECT_TRUE(Visible(panel->m_LoginBtn));

  // The result is queued before the tap because the tap is what asks for it.
  m_Store->QueueLogin(StoreAccountResult::WithAccount(kMia));
  Tap(panel->m_LoginBtn);
  ASSERT_TRUE(RunUntil([&] { return Visible(panel->m_StartBtn); }, 30));
  EXPECT_FALSE(Visible(panel->m_LoginBtn));
  // Exactly one entry also proves that the cancelled sign-in before it started no check.
  EXPECT_EQ(m_Store->complianceUsers, std::vector<std::string>{"union-9"});
  EXPECT_TRUE(StoreManager::Instance()->IsCheckCompliance);
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

TEST_F(StoredAccount, ChecksWithoutAPressAndA1000AfterThePassKeepsTheStartButton) {
  ASSERT_TRUE(RunUntil([] { return Shown(StartPanel()); }, 900));
  ASSERT_TRUE(RunUntil([&] { return !m_Store->complianceUsers.empty(); }, 30))
      << "the remembered account is checked";
  auto panel = StartPanel();
  EXPECT_FALSE(Visible(panel->m_StartBtn)) << "neither button changes until the answer";
  m_Store->SendCompliance(500);
  Frame();
  EXPECT_TRUE(Visible(panel->m_StartBtn));
  EXPECT_FALSE(Visible(panel->m_LoginBtn));

  // After a pass, 1000 logs the account out once but takes back neither the compliance flag nor
  // the start button.
  m_Store->SendCompliance(1000);
  Frame();
  EXPECT_EQ(m_Store->logoutCount, 1);
  EXPECT_TRUE(StoreManager::Instance()->IsCheckCompliance);
  EXPECT_TRUE(Visible(panel->m_StartBtn));
}

TEST_F(StoredAccount, HiddenBeforeThePassAndShownAgainStillGetsTheStartButton) {
  ASSERT_TRUE(RunUntil([] { return Shown(StartPanel()); }, 900));
  ASSERT_TRUE(RunUntil([&] { return !m_Store->complianceUsers.empty(); }, 30));
  Orv::UI->ClosePanel<PL_StartGamePanel>();
  Frame();
  // Queued only after the panel is closed, so the first check stays unanswered and this code
  // serves the one made on reopening.
  m_Store->QueueComplianceCode(500);  // the second session's check
  Orv::UI->OpenPanel<PL_StartGamePanel>();
  // The first session's check is already in the list, so the second entry is the proof that
  // reopening asks again.
  ASSERT_TRUE(RunUntil([&] { return m_Store->complianceUsers.size() >= 2; }, 30));
  auto panel = StartPanel();
  ASSERT_TRUE(RunUntil([&] { return Visible(panel->m_StartBtn); }, 30));
  EXPECT_FALSE(Visible(panel->m_LoginBtn));
}
