// Screens of every shape, the game booted on each: backgrounds and dims cover the whole
// screen, and the HUD, the board, the tray, the buttons and the dialogs' cards stay inside
// the safe area and, on screens wider than the design, inside its centred column.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include <SDL.h>

#include "engine/core/AppInfo.h"
#include "engine/render/DrawBatcher.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/SafeArea.h"
#include "framework/ui/Orv_UIButton.h"
#include "framework/ui/Orv_UITextmesh.h"
#include "game/screen/PL_ConfirmDialog.h"
#include "game/screen/PL_JigsawGamePanel.h"
#include "game/screen/PL_SettingsPanel.h"
#include "game/screen/PL_StartGamePanel.h"
#include "game/view/VC_JigsawUnitGroup.h"
#include "game/view/VC_Map.h"
#include "game/view/VC_NewPiecesButton.h"
#include "game/view/VC_RewardUnitGroup.h"
#include "tests/game/flow/GameFlowRig.h"

using namespace flowtest;
using Orv_Runtime::Orv;

namespace {
// A phone or a tablet: the host opened at that size (with its notch) before the game boots.
class ScreenShape : public GameFlowRig {
 protected:
  void Open(int w, int h, std::array<int, 4> insets) {
    engine::AppConfig cfg;
    cfg.headless = true;
    cfg.fixedDt = 1.0 / 60.0;
    cfg.windowWidth = w;
    cfg.windowHeight = h;
    std::copy(insets.begin(), insets.end(), cfg.safeInsets);
    cfg.dataDir = (std::filesystem::temp_directory_path() / "quillet-screen-shape").string();
    std::string error;
    ASSERT_TRUE(engine::Application::Instance().Init(cfg, error)) << error;
    GameFlowRig::SetUp();
  }
  void SetUp() override {}
  void ScriptStore(engine::store::ScriptedStoreSdk& store) override {
    store.SetRememberedAccount(engine::store::StoreAccount{"o", "u", "Mia"});
    store.QueueComplianceCode(500);
  }
  std::shared_ptr<PL_JigsawGamePanel> StartRun() {
    auto start = [] { return Orv::UI ? Orv::UI->GetPanel<PL_StartGamePanel>() : nullptr; };
    EXPECT_TRUE(RunUntil([&] { return Shown(start()) && Visible(start()->m_StartBtn); }, 900));
    CheckCovered(start()->Root()->Find("Bg"), "start screen background");
    Tap(start()->m_StartBtn);
    auto game = [] { return Orv::UI->GetPanel<PL_JigsawGamePanel>(); };
    EXPECT_TRUE(RunUntil([&] { return Shown(game()) && game()->m_JigsawUnitGroup->GetSlot(2); }, 300));
    Frames(3);
    StartClock();
    return game();
  }
  static void CheckCovered(engine::Transform* bg, const char* what) {
    ASSERT_TRUE(bg) << what;
    const engine::Rect r = ScreenRectOf(bg);
    const engine::Vec2 screen = engine::ScreenSize();
    // Within float noise of the transform chain (the drawn edges are snapped to pixels);
    // a gap of a whole pixel fails.
    constexpr float kNoise = 1.f / 256;
    EXPECT_LE(r.x, kNoise) << what;
    EXPECT_LE(r.y, kNoise) << what;
    EXPECT_GE(r.x + r.width, screen.x - kNoise) << what;
    EXPECT_GE(r.y + r.height, screen.y - kNoise) << what;
  }
  // Every element the player uses lies within the safe column.
  void CheckInside(const std::shared_ptr<PL_JigsawGamePanel>& g) {
    const std::pair<const char*, engine::Transform*> parts[] = {
        {"the clock", g->m_TimerText->Root()->parent()},  {"the best count", g->m_HightMapNumText->Root()},
        {"the board number", g->m_CurMapNumText->Root()}, {"the board", g->m_Map->Root()},
        {"the tray", g->m_JigsawUnitGroup->Root()},       {"the reward holder", g->m_RewardUnitGroup->Root()},
        {"the give-up button", g->m_GiveupBtn->Root()},   {"the new-pieces button", g->m_NewPieces->Root()},
    };
    for (auto& [what, t] : parts) CheckInsideSafeColumn(t, what);
    CheckCovered(g->Root()->Find("Bg"), "game screen background");
  }
  // Frame reuse at the screen's own scale (not the design's 1:1): in a second in which only
  // the clock changes, only the frames of its tick draw, and only around the change (the
  // fitters and covers write nothing while the screen keeps its shape, and the background
  // is copied from its version stretched to the screen), and what they draw is exactly the
  // picture a full redraw gives.
  void CheckFrameReuse() {
    Seconds(1);  // the screen has settled
    int drawn = 0;
    for (int i = 0; i < 60; ++i) {
      Frame();
      const auto& f = engine::DrawBatcher::Instance().lastFrame();
      if (!f.drawn) continue;
      ++drawn;
      EXPECT_TRUE(f.partial) << "frame " << i << ": a tick of the clock redrew the whole screen";
      auto kept = engine::CaptureFrame();
      engine::DrawBatcher::Instance().Invalidate();
      engine::Application::Instance().StepFrame(0);  // the same picture, drawn in full
      auto full = engine::CaptureFrame();
      ASSERT_TRUE(kept && full);
      EXPECT_TRUE(kept->RawPixels() == full->RawPixels()) << "frame " << i << " differs from a full redraw";
    }
    EXPECT_GE(drawn, 1) << "the clock ticked";
    EXPECT_LE(drawn, 3) << "frames with nothing new drew something";
  }
  // The dialogs over the game screen (the settings, then the give-up question): the dim
  // covers the whole screen, the card keeps to the safe column.
  void CheckDialogs(const std::shared_ptr<PL_JigsawGamePanel>& g) {
    Tap(g->m_SettingsBtn);
    std::shared_ptr<PL_SettingsPanel> settings;
    ASSERT_TRUE(RunUntil([&] { return Shown(settings = Orv::UI->GetPanel<PL_SettingsPanel>()); }, 60));
    Seconds(0.5);  // scaled in
    CheckCovered(settings->Root()->Find("Dim"), "settings dim");
    CheckInsideSafeColumn(settings->Root()->Find("Bg"), "settings card");
    Tap(settings->m_CloseBtn);
    ASSERT_TRUE(RunUntil([&] { return !Shown(Orv::UI->GetPanel<PL_SettingsPanel>()); }, 60));
    Tap(g->m_GiveupBtn);
    std::shared_ptr<PL_ConfirmDialog> ask;
    ASSERT_TRUE(RunUntil([&] { return Shown(ask = Orv::UI->GetPanel<PL_ConfirmDialog>()); }, 60));
    Seconds(0.5);
    CheckCovered(ask->Root()->Find("Dim"), "question dim");
    CheckInsideSafeColumn(ask->Root()->Find("Bg"), "question card");
    Tap(ask->m_NoBtn);
    ASSERT_TRUE(RunUntil([&] { return !Shown(Orv::UI->GetPanel<PL_ConfirmDialog>()); }, 60));
  }
};
}  // namespace

// A tall phone with a notch of 90 pixels at the top and a home bar of 60 at the bottom.
TEST_F(ScreenShape, ATallPhoneWithANotch) {
  Open(1080, 2340, {0, 90, 0, 60});
  EXPECT_EQ(engine::ScreenSize(), engine::Vec2(768, 1664)) << "the picture grows in height, no bars";
  const engine::Rect safe = engine::SafeColumnInScreen();
  EXPECT_NEAR(safe.y + safe.height, 1664 - 90 * 768.f / 1080, 0.01f);
  EXPECT_NEAR(safe.y, 60 * 768.f / 1080, 0.01f);
  auto g = StartRun();
  ASSERT_TRUE(g);
  CheckInside(g);
  CheckFrameReuse();
  CheckDialogs(g);
  // The clock sits right under the notch, not in the middle of the taller screen.
  const engine::Rect clock = ScreenRectOf(g->m_TimerText->Root()->parent());
  EXPECT_GT(clock.y + clock.height, safe.y + safe.height - 40);
  // The board / bonus pill stays right under the best line, as on the design's screen.
  const engine::Rect best = ScreenRectOf(g->m_HightMapNumText->Root());
  const engine::Rect pill = ScreenRectOf(g->Root()->Find("TagBg"));
  EXPECT_NEAR(best.y - (pill.y + pill.height), 0, 8) << "the pill keeps to the best line";
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

// A 3:4 tablet: the picture grows in width; the game keeps to the design's column.
TEST_F(ScreenShape, AFourByThreeTablet) {
  Open(1536, 2048, {0, 0, 0, 0});
  EXPECT_EQ(engine::ScreenSize(), engine::Vec2(1025, 1366)) << "1536 x 2048 is 1024.5 x 1366 units, rounded";
  const engine::Rect column = engine::SafeColumnInScreen();
  EXPECT_NEAR(column.x, 128.5f, 0.01f);
  EXPECT_NEAR(column.width, 768, 0.01f);
  auto g = StartRun();
  ASSERT_TRUE(g);
  CheckInside(g);
  CheckFrameReuse();
  CheckDialogs(g);
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

// The window resized in the middle of a run (a desktop window dragged, a phone's split
// screen): the layout follows the new shape and frames are again redrawn only where they
// change, exactly.
TEST_F(ScreenShape, AScreenResizedDuringARun) {
  Open(450, 800, {0, 0, 0, 0});
  auto g = StartRun();
  ASSERT_TRUE(g);
  SDL_SetWindowSize(engine::Application::Instance().window(), 1080, 2340);
  Frames(3);
  ASSERT_EQ(engine::Application::Instance().DrawableWidth(), 1080);
  EXPECT_EQ(engine::ScreenSize(), engine::Vec2(768, 1664));
  CheckInside(g);
  CheckFrameReuse();
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}
