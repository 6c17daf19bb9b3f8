// The window changes its size in the middle of a run (a phone rotated, split screen, a
// folding phone, a desktop window dragged): every layer, the safe area and the design's
// column follow at once, whatever is going on (a drag, a dialog, the result card), and the
// screen then looks as it does when the game starts at that size.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/ui/SafeArea.h"
#include "game/screen/PL_SettingsPanel.h"
#include "tests/game/flow/PlayFlowRig.h"

using namespace flowtest;
using Orv_Runtime::Orv;

namespace {
using Layout = std::map<std::string, engine::Rect>;

// Set in the child this test starts: it boots at QUILLET_SHOT_SIZE, starts a run and
// writes the game screen's layout there.
const char* FreshLayoutPath() { return std::getenv("QUILLET_FRESH_LAYOUT"); }

class Resize : public PlayFlowRig {
 protected:
  void SetUp() override {
    if (!FreshLayoutPath()) {
      engine::AppConfig cfg;
      cfg.headless = true;
      cfg.fixedDt = 1.0 / 60.0;
      cfg.dataDir = (std::filesystem::temp_directory_path() / "quillet-resize").string();
      std::string error;
      ASSERT_TRUE(engine::Application::Instance().Init(cfg, error)) << error;
    }
    PlayFlowRig::SetUp();
  }

  // Where the game screen's parts are, in screen units.
  Layout LayoutNow() {
    auto g = Game_();
    Layout l;
    if (!g) return l;
    l["background"] = ScreenRectOf(g->Root()->Find("Bg"));
    l["clock"] = ScreenRectOf(g->m_TimerText->Root());
    l["best"] = ScreenRectOf(g->m_HightMapNumText->Root());
    l["gear"] = ScreenRectOf(g->m_SettingsBtn->Root());
    l["pill"] = ScreenRectOf(g->Root()->Find("TagBg"));
    l["board number"] = ScreenRectOf(g->m_CurMapNumText->Root());
    l["bonus"] = ScreenRectOf(g->m_RewadTimeText->Root());
    l["board"] = ScreenRectOf(g->m_Map->Root());
    l["reward holder"] = ScreenRectOf(g->m_RewardUnitGroup->Root());
    l["give up"] = ScreenRectOf(g->m_GiveupBtn->Root());
    for (int i = 0; i < 3; ++i)
      l["slot " + std::to_string(i)] = ScreenRectOf(g->m_JigsawUnitGroup->GetSlot(i)->Root());
    return l;
  }
  // The layout of a game started afresh at w x h, from a child process of this test.
  Layout FreshLayout(int w, int h) {
    const std::string out = (m_Dir / ("fresh_" + std::to_string(w) + "x" + std::to_string(h))).string();
    std::filesystem::remove(out);
    const std::string cmd = "QUILLET_FRESH_LAYOUT=" + out + " QUILLET_SHOT_SIZE=" + std::to_string(w) + "x" +
                            std::to_string(h) + " /proc/" + std::to_string(::getpid()) +
                            "/exe --gtest_filter=Resize.* >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    Layout l;
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line)) {
      const size_t tab = line.find('\t');
      std::istringstream v(line.substr(tab + 1));
      engine::Rect r;
      v >> r.x >> r.y >> r.width >> r.height;
      l[line.substr(0, tab)] = r;
    }
    EXPECT_FALSE(l.empty()) << "the child wrote no layout";
    return l;
  }
  static void ExpectSame(const Layout& now, const Layout& fresh, const std::string& when) {
    for (auto& [what, r] : fresh) {
      auto it = now.find(what);
      ASSERT_NE(it, now.end()) << what;
      const engine::Rect& n = it->second;
      const float d = std::max({std::fabs(n.x - r.x), std::fabs(n.y - r.y), std::fabs(n.width - r.width),
                                std::fabs(n.height - r.height)});
      EXPECT_LT(d, 0.5f) << what << " " << when << ": at " << n.x << "," << n.y << " " << n.width << "x"
                         << n.height << ", a fresh start puts it at " << r.x << "," << r.y << " " << r.width
                         << "x" << r.height;
    }
  }
  void ResizeWindow(int w, int h) {
    SDL_SetWindowSize(engine::Application::Instance().window(), w, h);
    Frame();  // the frame that hears of the new size already draws the new layout
    const engine::Vec2 units = engine::ScreenSize();
    const engine::Vec2 expected = engine::ScreenUnitsFor(w, h);
    ASSERT_EQ(units, expected) << "the screen follows the window";
  }
};
}  // namespace

TEST_F(Resize, AResizeMidRunLaysTheScreenOutAsAFreshStartAtThatSize) {
  StartRun();
  if (const char* path = FreshLayoutPath()) {
    std::ofstream out(path);
    for (auto& [what, r] : LayoutNow())
      out << what << '\t' << r.x << ' ' << r.y << ' ' << r.width << ' ' << r.height << '\n';
    return;
  }
  const Layout start = LayoutNow();
  ExpectSame(start, FreshLayout(450, 800), "at the start");
  KeepFrame("resize_0_450x800");

  // A piece held by a finger when the window grows tall.
  auto piece = SlotUnit(0);
  DragTo(piece, -1, false, {384, 700}, 0);
  ASSERT_NEAR(piece->Root()->localScale().x, 1, 1e-4);
  ResizeWindow(600, 1300);
  ExpectSame(LayoutNow(), FreshLayout(600, 1300), "after a resize to 600x1300 during a drag");
  KeepFrame("resize_1_600x1300");
  const engine::Vec2 finger = engine::ScreenSize() * 0.5f;
  engine::TestInput::PointerMove(0, finger);
  Frame();
  const engine::Vec2 centre = Screen(piece->Root()->position());
  EXPECT_NEAR(centre.x, finger.x, 1) << "the held piece still rides over the finger";
  engine::TestInput::PointerUp(0, finger);
  Seconds(0.6);
  EXPECT_NEAR(piece->Root()->anchoredPosition().x, 0, 0.5f) << "and goes back to its slot";

  // The settings open when the window turns into a tablet's.
  Tap(Game_()->m_SettingsBtn);
  std::shared_ptr<PL_SettingsPanel> settings;
  ASSERT_TRUE(RunUntil([&] { return Shown(settings = Orv::UI->GetPanel<PL_SettingsPanel>()); }, 60));
  Seconds(0.3);
  ResizeWindow(1536, 2048);
  KeepFrame("resize_2_1536x2048_settings");
  CheckInsideSafeColumn(settings->Root()->Find("Bg"), "the settings card");
  const engine::Rect dim = ScreenRectOf(settings->Root()->Find("Dim"));
  EXPECT_LE(dim.x, 0.01f);
  EXPECT_GE(dim.x + dim.width, engine::ScreenSize().x - 0.01f) << "the dim covers the wider screen";
  Tap(settings->m_CloseBtn);
  ASSERT_TRUE(RunUntil([&] { return !Shown(Orv::UI->GetPanel<PL_SettingsPanel>()); }, 60));
  ExpectSame(LayoutNow(), FreshLayout(1536, 2048), "after a resize to 1536x2048 under the settings");

  // The result card up when the window goes back to the first shape.
  Game_()->GiveUp();
  std::shared_ptr<PL_SettlementPanel> card;
  ASSERT_TRUE(RunUntil([&] { return Shown(card = Orv::UI->GetPanel<PL_SettlementPanel>()); }, 60));
  ResizeWindow(450, 800);
  KeepFrame("resize_3_450x800_result");
  CheckInsideSafeColumn(card->Root()->Find("Bg"), "the result card");
  ExpectSame(LayoutNow(), start, "back at 450x800 under the result card");
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}
