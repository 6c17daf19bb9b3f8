// How a run ends, through the real input path: once it has ended, a piece still held or
// still snapping changes nothing, and the settlement card says why it ended.
#include "engine/core/Prefs.h"
#include "framework/ui/Orv_UIEmptyComponent.h"
#include "game/model/PreferenceKeys.h"
#include "tests/game/flow/PlayFlowRig.h"

using namespace flowtest;
using Orv_Runtime::Orv;

namespace {
class RunEndFlow : public PlayFlowRig {
 protected:
  std::shared_ptr<PL_SettlementPanel> Card() { return Orv::UI->GetPanel<PL_SettlementPanel>(); }
  static int StoredBest() { return engine::Prefs::GetInt(PreferenceKeys::HightCompleteMapNumKey, -1); }
};
}  // namespace

TEST_F(RunEndFlow, ALateDropOrSnapAfterTheEndChangesNothing) {
  StartRun();
  auto g = Game_();
  Game* game = Game::Instance();

  // A piece that would complete board 1, held over its place while the clock runs out.
  std::shared_ptr<VC_JigsawUnit> piece;
  int target = 0;
  ASSERT_TRUE(PlayUntilFinishingMove(piece, target));
  DragTo(piece, target, false);
  ASSERT_FALSE(SH_MapData::Instance()->LightingDatas.empty()) << "the winning place is lit";
  ASSERT_TRUE(RunUntil([&] { return Shown(Card()); }, 62 * 60));
  EXPECT_EQ(game->EndReason(), RunEnd::TimeUp);
  const int timeLeft = game->GameTime;
  const auto board = SH_MapData::Instance()->MapDatas;
  engine::TestInput::PointerUp(0, m_Pointer);
  Seconds(0.6);
  EXPECT_EQ(game->CompleteNum, 0);
  EXPECT_EQ(game->HightCompleteNum, 0);
  EXPECT_EQ(StoredBest(), -1) << "no best was stored";
  EXPECT_EQ(game->GameTime, timeLeft) << "no reward seconds";
  EXPECT_EQ(SH_MapData::Instance()->MapDatas, board) << "the board is as the run left it";
  EXPECT_FALSE(piece->JigsawUnitData->IsUsing) << "the piece went back to its holder";
  EXPECT_EQ(TextOf(Card()->m_CompleteMapText), "0");
  EXPECT_EQ(TextOf(Card()->m_HightestText), "最佳：0");
  EXPECT_TRUE(Visible(Card()->m_Banner->Root())) << "time's up: the ribbon";
  EXPECT_FALSE(Visible(Card()->m_ReasonText->Root()));
  EXPECT_FALSE(Visible(Card()->m_NewBestText->Root())) << "no new best";

  // Again: the winning piece is dropped, and the run is given up while it snaps (0.3 s).
  // The give-up itself, as the give-up question's yes takes it.
  Tap(Card()->m_AgainBtn);
  ASSERT_TRUE(RunUntil([&] { return !Shown(Card()) && SlotUnit(0) && SlotUnit(2); }, 120));
  ASSERT_TRUE(PlayUntilFinishingMove(piece, target));
  DragTo(piece, target);
  ASSERT_TRUE(piece->JigsawUnitData->IsUsing);
  g->GiveUp();
  Seconds(0.6);
  ASSERT_TRUE(Shown(Card()));
  EXPECT_EQ(game->EndReason(), RunEnd::GaveUp);
  EXPECT_EQ(game->CompleteNum, 0) << "the snap that ended after the give-up did not complete the board";
  EXPECT_EQ(StoredBest(), -1);
  EXPECT_EQ(TextOf(Card()->m_CompleteMapText), "0");
  EXPECT_EQ(TextOf(Card()->m_HightestText), "最佳：0");
  EXPECT_EQ(RecordingSound::Count("Common/Audio/win.mp3"), 0);
  EXPECT_EQ(Card()->m_ReasonText->I18nKey(), "Quillet_Text_18") << "the card says the run was given up";
  EXPECT_EQ(TextOf(Card()->m_ReasonText), "已放弃本局");
  EXPECT_FALSE(Visible(Card()->m_Banner->Root()));
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}
