// Screen changes as drawn frame by frame: no frame between two screens shows more white
// than the screen it ends at (a background not loaded yet used to draw as a white frame).
#include <cstdlib>
#include <fstream>

#include "engine/render/Texture.h"
#include "game/screen/PL_JigsawGamePanel.h"
#include "game/screen/PL_SettlementPanel.h"
#include "game/screen/PL_StartGamePanel.h"
#include "tests/game/flow/GameFlowRig.h"

using namespace flowtest;
using Orv_Runtime::Orv;

namespace {
class ScreenChange : public GameFlowRig {
 protected:
  void ScriptStore(engine::store::ScriptedStoreSdk& store) override {
    store.SetRememberedAccount(engine::store::StoreAccount{"o", "u", "Mia"});
    store.QueueComplianceCode(500);
  }
  // Share of the picture's pixels that are near white.
  static float WhiteShare(const engine::TexturePtr& frame) {
    int white = 0, all = 0;
    for (int y = 0; y < frame->height(); y += 8)
      for (int x = 0; x < frame->width(); x += 8, ++all) {
        engine::Color c = frame->GetPixel(x, y);
        white += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
      }
    return all ? float(white) / all : 0;
  }
  // Runs `frames` frames, capturing each; how much more white the worst frame had than
  // the last one (the screen as it settles).
  float WorstFrames(int frames, const char* name) {
    float worst = 0, last = 0;
    for (int i = 0; i < frames; ++i) {
      Frame();
      auto shot = engine::CaptureFrame();
      last = WhiteShare(shot);
      if (last > worst) worst = last;
      if (const char* dir = std::getenv("QUILLET_SHOT_DIR")) {
        auto png = shot->EncodeToPNG();
        std::ofstream(std::string(dir) + "/" + name + std::to_string(i) + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
      }
    }
    return worst - last;
  }
};
}  // namespace

TEST_F(ScreenChange, NoWhiteFrameBetweenScreens) {
  ASSERT_TRUE(
      RunUntil([] { return Shown(Orv::UI ? Orv::UI->GetPanel<PL_StartGamePanel>() : nullptr); }, 900));
  auto start = Orv::UI->GetPanel<PL_StartGamePanel>();
  ASSERT_TRUE(RunUntil([&] { return Visible(start->m_StartBtn); }, 60));
  Frames(20);

  // Start screen to game screen: the press, then every frame until the board has settled.
  const engine::Vec2 p = Screen(start->m_StartBtn->Root()->position());
  engine::TestInput::PointerDown(0, p);
  engine::TestInput::PointerUp(0, p);
  EXPECT_LT(WorstFrames(12, "to_game_"), 0.02f);
  auto game = Orv::UI->GetPanel<PL_JigsawGamePanel>();
  ASSERT_TRUE(Shown(game));

  // Game screen to settlement to start screen, and into a second run (the game screen is
  // built again from its template).
  game->GiveUp();
  EXPECT_LT(WorstFrames(8, "to_settlement_"), 0.02f);
  auto settlement = Orv::UI->GetPanel<PL_SettlementPanel>();
  ASSERT_TRUE(Shown(settlement));
  settlement->OnSure();
  EXPECT_LT(WorstFrames(8, "to_start_"), 0.02f);
  ASSERT_TRUE(RunUntil([&] { return Visible(start->m_StartBtn); }, 60));
  start->OnStartClick();
  EXPECT_LT(WorstFrames(12, "again_"), 0.02f);
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}
