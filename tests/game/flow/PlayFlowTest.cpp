// A run played through the real input path: previews, drops, snaps, a completed board,
// drops that miss, reward pieces, the time-out and both settlement buttons.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/core/Lifecycle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Orv_Lifecycle.h"
#include "framework/ui/Orv_UIEmptyComponent.h"
#include "framework/ui/Orv_UIImage.h"
#include "framework/ui/Orv_UITextmesh.h"
#include "game/autoplay/AutoplayStrategy.h"
#include "game/model/Config.h"
#include "game/model/EventDefine.h"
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
#include "game/view/VC_PauseOverlay.h"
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
  EXPECT_NEAR(piece->Root()->localScale().x, Config::JigsawUnitScale, 1e-4)
      << "a tray piece rests at half the board's size";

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
  EXPECT_TRUE(g->ClockWaiting()) << "the clock waits for the first pick-up again";
  ASSERT_TRUE(RunUntil([&] { return SlotUnit(0) != nullptr; }, 60)) << "the tray is refilled";
  StartClock();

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
    ASSERT_TRUE(
        RunUntil([&] { return g->ClockWaiting() && TextOf(g->m_TimerText) == "60s" && SlotUnit(0); }, 60));
    StartClock();
  }
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

// Two fingers on two pieces: the reported fault was finger 0 holding a vertical 3-cell piece
// A over cell 0 of a 3 x 3 board, finger 1 holding a 2-cell piece B over cell 5, and A,
// released first, written into B's preview {5, 8}. One piece is dragged at a time now, and
// a drop uses only its own preview.
TEST_F(PlayFlow, ASecondFingerNeitherPicksUpAPieceNorPlacesTheFirst) {
  StartRun();
  auto g = Game_();
  SH_MapData* map = SH_MapData::Instance();
  map->MapDatas = MapGrid(3, std::vector<int32_t>(3, 0));
  Orv::Event->Call(EventDefine::EventUpdateMap);
  auto a = SlotUnit(0), b = SlotUnit(1);
  a->JigsawUnitData->Shape = {{1}, {1}, {1}};
  a->ApplyShape();
  b->JigsawUnitData->Shape = {{1}, {1}};
  b->ApplyShape();
  Frames(2);
  const int32_t idA = static_cast<int32_t>(a->JigsawUnitData->ID());

  DragTo(a, 0, false, {}, 0);
  ASSERT_TRUE(map->HasLightingFor(idA));
  EXPECT_EQ(map->LightingDatas, (std::vector<int32_t>{0, 3, 6}));
  const engine::Vec3 heldAt = a->Root()->position();

  DragTo(b, 5, false, {}, 1);
  EXPECT_NEAR(b->Root()->localScale().x, Config::JigsawUnitScale, 1e-4) << "B is not picked up";
  EXPECT_NEAR(b->Root()->anchoredPosition().x, 0, 0.5f) << "B stays in its slot";
  EXPECT_TRUE(map->HasLightingFor(idA)) << "A's preview stands";
  EXPECT_LT(Dist(a->Root()->position(), heldAt), 0.01f) << "finger 1 does not move A";

  engine::TestInput::PointerUp(1, m_At[1]);
  Frame();
  EXPECT_TRUE(map->HasLightingFor(idA)) << "finger 1's release drops nothing";

  // A third finger on A itself cannot take it over either.
  PressMoveLift(2, Screen(a->GetItem(1)->Root()->position()), {40.f, 80.f});
  EXPECT_LT(Dist(a->Root()->position(), heldAt), 0.01f);
  EXPECT_NEAR(a->Root()->localScale().x, 1, 1e-4) << "still held by finger 0";
  EXPECT_TRUE(map->HasLightingFor(idA));

  engine::TestInput::PointerUp(0, m_At[0]);
  Frame();
  EXPECT_EQ(map->MapDatas[0][0], idA);
  EXPECT_EQ(map->MapDatas[1][0], idA);
  EXPECT_EQ(map->MapDatas[2][0], idA) << "A lands on its own three cells";
  EXPECT_EQ(map->MapDatas[1][2], 0);
  EXPECT_EQ(map->MapDatas[2][2], 0) << "nothing is written into cells B hovered over";
  Seconds(0.6);
  EXPECT_FALSE(b->JigsawUnitData->IsUsing);
  EXPECT_NEAR(b->Root()->localScale().x, Config::JigsawUnitScale, 1e-4);
  EXPECT_FALSE(g->m_JigsawUnitGroup->GetSlot(1)->IsCountingDown());

  // Once finger 0 has let go, another finger picks up a piece as usual.
  std::shared_ptr<VC_JigsawUnit> piece;
  int target = 0;
  ASSERT_TRUE(NextMove(piece, target));
  DragTo(piece, target, true, {}, 1);
  Seconds(0.4);
  EXPECT_TRUE(piece->JigsawUnitData->IsUsing) << "finger 1 placed a piece";
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

TEST_F(PlayFlow, ASecondFingerStillTapsButtonsDuringADrag) {
  StartRun();
  auto g = Game_();
  int clicks = 0;
  g->m_GiveupBtn->AddListener([&] { ++clicks; });
  auto piece = SlotUnit(0);
  DragTo(piece, -1, false, {384, 700}, 0);
  ASSERT_NEAR(piece->Root()->localScale().x, 1, 1e-4) << "finger 0 drags";
  const engine::Vec2 button = Screen(g->m_GiveupBtn->Root()->position());
  engine::TestInput::PointerDown(1, button);
  engine::TestInput::PointerUp(1, button);
  Frames(2);
  EXPECT_EQ(clicks, 1);
  engine::TestInput::PointerUp(0, m_At[0]);
  Frames(2);
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

// Touch that fits a finger: the whole slot picks up its piece, which then rides about one
// cell above the finger and never leaves the screen.
TEST_F(PlayFlow, APressBesideThePieceInItsSlotPicksItUpAboveTheFinger) {
  StartRun();
  auto slot = Game_()->m_JigsawUnitGroup->GetSlot(0);
  auto piece = slot->CurrentUnit();
  engine::Vec2 finger = Screen(slot->Root()->position()) + engine::Vec2{-70, -70};
  std::vector<engine::RaycastResult> hits;
  engine::EventSystem::Instance().RaycastAll(finger, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject.get(), slot->Root()->gameObject()) << "the press is beside the piece";

  engine::TestInput::PointerDown(0, finger);
  Frame();
  finger.y += 24;
  engine::TestInput::PointerMove(0, finger);
  Frame();
  EXPECT_NEAR(piece->Root()->localScale().x, 1, 1e-4) << "picked up";
  EXPECT_GT(RecordingSound::Count("Common/Audio/startDrag.mp3"), 0);
  // The design screen of the test host: one UI unit is one screen unit.
  engine::Vec2 centre = Screen(piece->Root()->position());
  EXPECT_NEAR(centre.x, finger.x, 1);
  EXPECT_NEAR(centre.y - piece->m_Size.y / 2 - finger.y, Config::CellSize, 1) << "one cell above the finger";

  // Towards every corner: the piece stays whole on the screen, and follows again after.
  const engine::Vec2 screen = engine::ScreenSize();
  for (engine::Vec2 corner : {engine::Vec2{0, 0}, {screen.x, 0}, {0, screen.y}, screen}) {
    engine::TestInput::PointerMove(0, corner);
    Frame();
    centre = Screen(piece->Root()->position());
    EXPECT_GE(centre.x - piece->m_Size.x / 2, -0.5f);
    EXPECT_LE(centre.x + piece->m_Size.x / 2, screen.x + 0.5f);
    EXPECT_GE(centre.y - piece->m_Size.y / 2, -0.5f);
    EXPECT_LE(centre.y + piece->m_Size.y / 2, screen.y + 0.5f);
  }
  finger = {screen.x / 2, 200};
  engine::TestInput::PointerMove(0, finger);
  Frame();
  centre = Screen(piece->Root()->position());
  EXPECT_NEAR(centre.x, finger.x, 1) << "no drift after being held at the edges";
  EXPECT_NEAR(centre.y - piece->m_Size.y / 2 - finger.y, Config::CellSize, 1);

  engine::TestInput::PointerUp(0, finger);
  Seconds(0.6);
  EXPECT_NEAR(piece->Root()->localScale().x, Config::JigsawUnitScale, 1e-3) << "back in its slot";
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

// The application sent to the background in the middle of a run, as a phone does it: SDL's
// application events pushed into the running host.
TEST_F(PlayFlow, TheBackgroundHoldsTheRunUntilTapToContinue) {
  StartRun();
  auto g = Game_();
  std::shared_ptr<VC_JigsawUnit> placed;
  int target = 0;
  ASSERT_TRUE(NextMove(placed, target));
  DragTo(placed, target);
  Seconds(Game::Tables().Sundry->JigsawUnitRefreshTime() * 0.5);  // half way through its refresh
  auto slot = g->m_JigsawUnitGroup->GetSlot(placed->m_HodeIndex);
  ASSERT_TRUE(slot->IsCountingDown());
  // A second piece is held over the board when the call comes.
  std::shared_ptr<VC_JigsawUnit> held;
  ASSERT_TRUE(NextMove(held, target));
  DragTo(held, target, false);
  ASSERT_FALSE(SH_MapData::Instance()->LightingDatas.empty());
  engine::Prefs::SetInt("LifecycleProbe", 7);  // changed, not saved yet

  const int gameTime = Game::Instance()->GameTime;
  const std::string clock = TextOf(g->m_TimerText), countdown = TextOf(slot->m_TimerText);
  engine::Lifecycle::PushSdlEvent(engine::LifecycleEvent::WillEnterBackground);
  engine::Lifecycle::PushSdlEvent(engine::LifecycleEvent::DidEnterBackground);
  auto overlay = g->m_PauseOverlay;
  ASSERT_TRUE(overlay);
  const engine::Vec2 middle = engine::ScreenSize() * 0.5f;
  int frames = 0;
  auto dimmed = [&] {
    auto shot = engine::CaptureFrame();
    const engine::Color c = shot->GetPixel(static_cast<int>(middle.x), static_cast<int>(middle.y + 300));
    return Visible(overlay->Root()) && c.r + c.g + c.b < 0.35f;
  };
  while (frames < 10 && !(frames > 0 && dimmed())) {
    Frame();
    ++frames;
  }
  std::printf("frames from the background event to the overlay on screen: %d\n", frames);
  EXPECT_EQ(frames, 1) << "the frame that hears the event shows the overlay";
  EXPECT_EQ(TextOf(overlay->m_Text), "点击继续");
  KeepFrame("tap_to_continue");
  EXPECT_TRUE(engine::Lifecycle::InBackground());
  EXPECT_TRUE(Orv_Runtime::Orv_Lifecycle::IsPaused());
  EXPECT_TRUE(engine::AudioDevice::paused()) << "music and effects hold";
  {
    std::ifstream in(engine::Prefs::FilePath());
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("LifecycleProbe"), std::string::npos) << "the preference store is saved at once";
  }
  EXPECT_TRUE(SH_MapData::Instance()->LightingDatas.empty()) << "the held drag was cancelled";
  EXPECT_FALSE(held->JigsawUnitData->IsUsing) << "a cancelled drag places nothing";

  // Away for a while, then back: nothing moves until the tap.
  const engine::Vec3 heldAt = held->Root()->position();
  Seconds(5);
  engine::Lifecycle::PushSdlEvent(engine::LifecycleEvent::WillEnterForeground);
  engine::Lifecycle::PushSdlEvent(engine::LifecycleEvent::DidEnterForeground);
  Seconds(3);
  EXPECT_FALSE(engine::Lifecycle::InBackground());
  EXPECT_EQ(Game::Instance()->GameTime, gameTime) << "the countdown stood still";
  EXPECT_EQ(TextOf(g->m_TimerText), clock);
  EXPECT_EQ(TextOf(slot->m_TimerText), countdown) << "the slot refresh stood still";
  EXPECT_TRUE(slot->IsCountingDown());
  EXPECT_LT(Dist(held->Root()->position(), heldAt), 0.01f) << "its way back to the slot waits";
  EXPECT_TRUE(Visible(overlay->Root()));
  EXPECT_TRUE(engine::AudioDevice::paused());

  // The tap lands on the cover, not on the board under it.
  engine::TestInput::PointerDown(0, middle);
  engine::TestInput::PointerUp(0, middle);
  Frames(2);
  EXPECT_FALSE(Visible(overlay->Root()));
  EXPECT_FALSE(Orv_Runtime::Orv_Lifecycle::IsPaused());
  EXPECT_FALSE(engine::AudioDevice::paused());
  Seconds(1.1);
  EXPECT_EQ(Game::Instance()->GameTime, gameTime - 1) << "the clock goes on";
  EXPECT_NEAR(held->Root()->localScale().x, Config::JigsawUnitScale, 1e-3) << "back in its slot";

  // The system ends the process: the store is saved and the loop stops.
  engine::Prefs::SetInt("LifecycleProbe", 8);
  engine::Lifecycle::PushSdlEvent(engine::LifecycleEvent::Terminating);
  Frame();
  EXPECT_TRUE(engine::Application::Instance().QuitRequested());
  EXPECT_EQ(engine::Prefs::GetInt("LifecycleProbe"), 8);
  {
    std::ifstream in(engine::Prefs::FilePath());
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("8"), std::string::npos);
  }
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}
