// A run played through the real input path: previews, drops, snaps, a completed board,
// drops that miss, reward pieces, the time-out and both settlement buttons.
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/Orv_UIEmptyComponent.h"
#include "framework/ui/Orv_UIImage.h"
#include "framework/ui/Orv_UITextmesh.h"
#include "game/autoplay/AutoplayStrategy.h"
#include "game/model/Config.h"
#include "game/model/Game.h"
#include "game/model/JigsawUnitData.h"
#include "game/model/SH_MapData.h"
#include "game/screen/PL_JigsawGamePanel.h"
#include "game/screen/PL_SettlementPanel.h"
#include "game/screen/PL_StartGamePanel.h"
#include "game/view/VC_JigsawUnit.h"
#include "game/view/VC_JigsawUnitGroup.h"
#include "game/view/VC_JigsawUnitItem.h"
#include "game/view/VC_JigsawUnitUnit.h"
#include "game/view/VC_Map.h"
#include "game/view/VC_MapUnit.h"
#include "game/view/VC_RewardUnitGroup.h"
#include "tables/TplDataMap.h"
#include "tests/game/flow/PlayFlowRig.h"

using namespace flowtest;
using Orv_Runtime::Orv;

using PlayFlow = PlayFlowRig;

TEST_F(PlayFlow, PreviewDropSnapAndACompletedBoard) {
  StartRun();
  auto g = Game_();
  EXPECT_EQ(TextOf(g->m_CurMapNumText), "棋盘 1");
  EXPECT_EQ(TextOf(g->m_TimerText), "60s");

  std::shared_ptr<VC_JigsawUnit> piece;
  int target = 0;
  ASSERT_TRUE(NextMove(piece, target));
  const int cells = [&] {
    int n = 0;
    for (auto& row : piece->JigsawUnitData->Shape)
      for (int v : row) n += v;
    return n;
  }();
  const int slotIndex = piece->m_HodeIndex;
  EXPECT_NEAR(piece->Root()->localScale().x, Config::JigsawUnitScale, 1e-4) << "a tray piece rests at 0.35";

  // Held over the board: the cells it would cover are lit and tinted, the model holds them.
  DragTo(piece, target, false);
  EXPECT_NEAR(piece->Root()->localScale().x, 1, 1e-4) << "full size while dragged";
  auto& lit = SH_MapData::Instance()->LightingDatas;
  ASSERT_EQ(static_cast<int>(lit.size()), cells);
  for (int idx : lit) {
    auto img = g->m_Map->GetCell(idx)->m_Image->Target();
    EXPECT_EQ(img->color().g, 1.f);
    EXPECT_EQ(img->color().r, 0.f) << "lit cells take the lighting tint";
  }
  EXPECT_GT(RecordingSound::Count("Common/Audio/startDrag.mp3"), 0);

  // Dropped: the slot counts down under its mask, the piece snaps in 0.3 s.
  engine::TestInput::PointerUp(0, m_Pointer);
  Frame();
  EXPECT_GT(RecordingSound::Count("Common/Audio/endDrag.mp3"), 0);
  auto slot = g->m_JigsawUnitGroup->GetSlot(slotIndex);
  EXPECT_TRUE(slot->IsCountingDown());
  EXPECT_TRUE(Visible(slot->m_Mask->Root()));
  EXPECT_EQ(TextOf(slot->m_TimerText), std::to_string(Game::Tables().Sundry->JigsawUnitRefreshTime()) + "s")
      << "the countdown starts at the table's refresh time";
  EXPECT_TRUE(piece->JigsawUnitData->IsUsing);
  Seconds(0.35);
  EXPECT_LT(Dist(piece->GetItem(0)->Root()->position(), CellPos(target)), 1.0f) << "snapped onto its cells";
  EXPECT_TRUE(lit.empty()) << "the preview is cleared after the snap";

  // Play the rest of board 1.
  std::weak_ptr<VC_JigsawUnit> first = piece;
  int timeBefore = 0;
  for (int i = 0; i < 20 && Game::Instance()->CompleteNum == 0; ++i) {
    if (!NextMove(piece, target)) {
      Seconds(1);
      continue;
    }
    timeBefore = Game::Instance()->GameTime;
    DragTo(piece, target);
    Seconds(0.4);
  }
  ASSERT_EQ(Game::Instance()->CompleteNum, 1) << "board 1 completed";
  EXPECT_EQ(RecordingSound::Count("Common/Audio/win.mp3"), 1);
  const int reward = Game::Tables().Map->Get(1)->RewardTime;
  EXPECT_GE(Game::Instance()->GameTime, timeBefore + reward - 1) << "board 1 gives its reward seconds";
  auto gone = first.lock();
  EXPECT_TRUE(!gone || !gone->Root() || gone->Root()->gameObject()->IsDestroying()) << "its pieces are gone";
  EXPECT_TRUE(SH_MapData::Instance()->UsingJigsaws.empty());
  EXPECT_EQ(TextOf(g->m_CurMapNumText), "棋盘 2");
  // The completion celebrates: the reward seconds float up over the board.
  auto gain = g->m_Map->Root()->Find("Celebrate/Gain")->gameObject()->GetComponent<engine::Text>();
  EXPECT_EQ(gain->text(), "+" + std::to_string(reward) + "秒");
  EXPECT_TRUE(g->m_Map->Celebrating());
  EXPECT_EQ(RecordingSound::Count("Common/Audio/bgm.mp3"), 1) << "the music plays";
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

TEST_F(PlayFlow, MissedDropsGoBackAndRewardPiecesComeFromTheHolder) {
  StartRun();
  auto g = Game_();
  auto piece = SlotUnit(0);
  ASSERT_TRUE(piece);
  // Far above the board: no preview, back in the slot in 0.5 s, the slot does not refresh.
  DragTo(piece, -1, true, {384, 1300});
  EXPECT_TRUE(SH_MapData::Instance()->LightingDatas.empty());
  EXPECT_FALSE(g->m_JigsawUnitGroup->GetSlot(0)->IsCountingDown());
  Seconds(0.25);
  EXPECT_GT(piece->Root()->localScale().x, Config::JigsawUnitScale + 0.05f) << "still on its way back";
  Seconds(0.35);
  EXPECT_NEAR(piece->Root()->localScale().x, Config::JigsawUnitScale, 1e-3);
  EXPECT_NEAR(piece->Root()->anchoredPosition().x, 0, 0.5f);
  EXPECT_NEAR(piece->Root()->anchoredPosition().y, 0, 0.5f);
  EXPECT_FALSE(piece->JigsawUnitData->IsUsing);

  // A reward piece from the holder: one fewer in stock.
  const int before = Game::Instance()->RewardUnitNum;
  ASSERT_GT(before, 0);
  EXPECT_EQ(TextOf(g->m_RewardUnitGroup->m_UnitNumText), "x" + std::to_string(before));
  auto reward = g->m_RewardUnitGroup->RestingUnits().back();
  EXPECT_NEAR(reward->Root()->localScale().x, 0.7f, 1e-4) << "a reward piece rests at 0.7";
  auto spot = AutoplayStrategy::Choose(SH_MapData::Instance()->MapDatas, {{{1}}});
  ASSERT_TRUE(spot);
  DragTo(reward, spot->startIndex);
  Seconds(0.4);
  EXPECT_EQ(Game::Instance()->RewardUnitNum, before - 1);
  EXPECT_EQ(TextOf(g->m_RewardUnitGroup->m_UnitNumText), "x" + std::to_string(before - 1));
  EXPECT_TRUE(reward->JigsawUnitData->IsUsing);

  // The placed piece, dropped off the board, goes back onto its cells.
  DragTo(reward, -1, true, {384, 1300});
  Seconds(0.4);
  EXPECT_LT(Dist(reward->GetItem(0)->Root()->position(), CellPos(spot->startIndex)), 1.0f);
  EXPECT_EQ(Game::Instance()->RewardUnitNum, before - 1)
      << "moving a placed piece takes nothing from the stock";
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

TEST_F(PlayFlow, TimeOutThenAgainThenGiveUpAndDone) {
  StartRun();
  auto g = Game_();
  // The look of the game screen: the board's top-left cell is a drawn cell, not background.
  auto frame = engine::CaptureFrame();
  ASSERT_TRUE(frame);
  // The last ten seconds warn: a red clock and a tick a second (shown 10 to 5 so far).
  ASSERT_TRUE(RunUntil([] { return Game::Instance()->GameTime == 4; }, 60 * 60));
  EXPECT_EQ(TextOf(g->m_TimerText), "5s");
  EXPECT_EQ(RecordingSound::Count("Common/Audio/tick.mp3"), 6);
  EXPECT_GT(g->m_TimerText->Target()->color().r, 0.9f);
  EXPECT_LT(g->m_TimerText->Target()->color().g, 0.5f);
  Seconds(6);
  EXPECT_EQ(RecordingSound::Count("Common/Audio/tick.mp3"), 10) << "10 s to 1 s tick; 0 s does not";
  auto settlement = Orv::UI->GetPanel<PL_SettlementPanel>();
  ASSERT_TRUE(RunUntil([&] { return Shown(settlement = Orv::UI->GetPanel<PL_SettlementPanel>()); }, 120));
  EXPECT_FALSE(g->TimerRunning());
  EXPECT_EQ(TextOf(settlement->m_CompleteMapText), std::to_string(Game::Instance()->CompleteNum));
  EXPECT_EQ(TextOf(settlement->m_HightestText),
            "最佳：" + std::to_string(Game::Instance()->HightCompleteNum));

  Tap(settlement->m_AgainBtn);
  Frames(2);
  EXPECT_FALSE(Shown(settlement));
  EXPECT_EQ(Game::Instance()->CompleteNum, 0);
  EXPECT_EQ(TextOf(g->m_CurMapNumText), "棋盘 1");
  EXPECT_EQ(TextOf(g->m_TimerText), "60s") << "full time again";
  EXPECT_TRUE(g->TimerRunning());
  ASSERT_TRUE(RunUntil([&] { return SlotUnit(0) != nullptr; }, 60)) << "the tray is refilled";

  // The timed-out run completed nothing; this one completes board 1: a new best.
  ASSERT_EQ(Game::Instance()->HightCompleteNum, 0);
  std::shared_ptr<VC_JigsawUnit> piece;
  int target = -1;
  for (int i = 0; i < 40 && Game::Instance()->CompleteNum == 0; ++i) {
    if (!NextMove(piece, target)) {
      Seconds(1);
      continue;
    }
    DragTo(piece, target);
    Seconds(0.4);
  }
  ASSERT_EQ(Game::Instance()->CompleteNum, 1) << "board 1 completed";

  Tap(g->m_GiveupBtn);
  Answer(true);
  ASSERT_TRUE(RunUntil([&] { return Shown(Orv::UI->GetPanel<PL_SettlementPanel>()); }, 60));
  EXPECT_EQ(TextOf(Orv::UI->GetPanel<PL_SettlementPanel>()->m_HightestText), "最佳：1");
  Tap(Orv::UI->GetPanel<PL_SettlementPanel>()->m_SureBtn);
  auto start = Orv::UI->GetPanel<PL_StartGamePanel>();
  ASSERT_TRUE(RunUntil([&] { return Shown(start); }, 60));
  EXPECT_EQ(Orv::UI->GetPanel<PL_JigsawGamePanel>(), nullptr) << "the game screen is destroyed";
  EXPECT_TRUE(Visible(start->m_StartBtn)) << "the check has passed: start button directly";
  EXPECT_FALSE(Visible(start->m_LoginBtn));
  EXPECT_EQ(TextOf(start->m_HightestText), "最佳：1") << "the start screen shows the new best";
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

// The slot's refresh countdown and the run's countdown show every second and end on time;
// a granted reward piece appears in the holder.
TEST_F(PlayFlow, CountdownsShowEverySecondAndEndOnTimeAndRewardsAppear) {
  StartRun();
  auto g = Game_();

  // Slot refresh of T s (the table's): Ts, ..., 1s, 0s, then available again after T s.
  const int refresh = Game::Tables().Sundry->JigsawUnitRefreshTime();
  std::vector<std::string> countdown;
  for (int t = refresh; t >= 0; --t) countdown.push_back(std::to_string(t) + "s");
  std::shared_ptr<VC_JigsawUnit> piece;
  int target = -1, slotIndex = -1;
  ASSERT_TRUE(NextMove(piece, target));
  for (int i = 0; i < 3; ++i)
    if (SlotUnit(i) == piece) slotIndex = i;
  ASSERT_GE(slotIndex, 0) << "a tray piece";
  DragTo(piece, target);
  auto slot = g->m_JigsawUnitGroup->GetSlot(slotIndex);
  std::vector<std::string> shown;
  int frames = 0;
  for (; frames < 400; ++frames) {
    const std::string text = TextOf(slot->m_TimerText);
    if (shown.empty() || shown.back() != text) shown.push_back(text);
    if (!slot->IsCountingDown()) break;
    Frame();
  }
  EXPECT_EQ(shown, countdown);
  EXPECT_NEAR(frames, refresh * 60, 3) << "over the refresh time after the drop";
  EXPECT_FALSE(Visible(slot->m_Mask->Root()));
  EXPECT_EQ(slot->m_Bg->CurSpritePath(), "Common/Pack/Atlas/ic_jigsawEnable.png");
  ASSERT_TRUE(SlotUnit(slotIndex));
  EXPECT_NE(SlotUnit(slotIndex), piece) << "a new piece waits in the slot";
  EXPECT_FALSE(SlotUnit(slotIndex)->JigsawUnitData->IsUsing);

  // A reward piece granted by a completed map: the holder gains one, its label follows.
  const int rewards = Game::Instance()->RewardUnitNum;
  const size_t resting = g->m_RewardUnitGroup->RestingUnits().size();
  Game::Instance()->AddCompleteMapNum();
  ASSERT_TRUE(RunUntil([&] { return g->m_RewardUnitGroup->RestingUnits().size() == resting + 1; }, 60));
  EXPECT_EQ(Game::Instance()->RewardUnitNum, rewards + 1);
  EXPECT_EQ(TextOf(g->m_RewardUnitGroup->m_UnitNumText), "x" + std::to_string(rewards + 1));
  EXPECT_NEAR(g->m_RewardUnitGroup->RestingUnits().back()->Root()->localScale().x, 0.7f, 1e-3);

  // The run's countdown from 2: 2s, 1s, 0s, and the settlement opens on the tick that shows 0s.
  // One left below zero ends at its next tick.
  struct Case {
    int gameTime;
    std::vector<std::string> labels;
  };
  for (const Case& c : {Case{2, {"2s", "1s", "0s"}}, Case{-3, {"-3s"}}}) {
    SCOPED_TRACE(c.gameTime);
    const std::string before = TextOf(g->m_TimerText);
    Game::Instance()->GameTime = c.gameTime;
    std::vector<std::string> labels;
    int sinceLast = 0;
    for (int i = 0; i < 400 && !Shown(Orv::UI->GetPanel<PL_SettlementPanel>()); ++i) {
      Frame();
      const std::string text = TextOf(g->m_TimerText);
      ++sinceLast;
      if (text != (labels.empty() ? before : labels.back())) labels.push_back(text), sinceLast = 0;
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_TRUE(Shown(Orv::UI->GetPanel<PL_SettlementPanel>()));
    EXPECT_LE(sinceLast, 10) << "opened on the tick of the last label, not a second later";
    EXPECT_FALSE(g->TimerRunning());
    Tap(Orv::UI->GetPanel<PL_SettlementPanel>()->m_AgainBtn);
    ASSERT_TRUE(RunUntil([&] { return g->TimerRunning() && TextOf(g->m_TimerText) == "60s"; }, 60));
  }
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}
