// The three screens as drawn, checked at a few pixels of the captured frame.
#include <cstdlib>
#include <fstream>

#include "engine/render/Texture.h"
#include "framework/ui/Orv_UIImage.h"
#include "game/component/MC_I18NImage.h"
#include "game/screen/PL_JigsawGamePanel.h"
#include "game/screen/PL_SettlementPanel.h"
#include "game/screen/PL_StartGamePanel.h"
#include "game/view/VC_Map.h"
#include "tables/SH_TableData.h"
#include "tests/game/flow/GameFlowRig.h"

using namespace flowtest;
using Orv_Runtime::Orv;

namespace {
// Both tests boot the game with this fixture. PixelAt reads one spot of a captured frame and Keep
// optionally saves the picture, so a check compares colours at a known object instead of a whole
// reference image.
class ScreenLook : public GameFlowRig {
 protected:
  // The remembered account and the queued 500 bring up the start button with no login tap; the
  // first test waits for that button before it takes its picture.
  void ScriptStore(engine::store::ScriptedStoreSdk& store) override {
    store.SetRememberedAccount(engine::store::StoreAccount{"o", "u", "Mia"});
    store.QueueComplianceCode(500);
  }
  // The result of Screen() is cut to whole pixels and used directly as a frame coordinate, so the
  // world point must lie on the screen and the frame must share Screen()'s scale and origin.
  engine::Color PixelAt(const engine::TexturePtr& frame, engine::Vec3 world) {
    const engine::Vec2 p = Screen(world);
    return frame->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // Alpha is left out. With channels from 0 to 1, the limit of 1.2 used below means an average of
  // 0.4 per channel.
  static float Brightness(engine::Color c) { return c.r + c.g + c.b; }
  // With QUILLET_SHOT_DIR set, the captured screens are kept there to be looked at.
  static void Keep(const engine::TexturePtr& frame, const char* name) {
    const char* dir = std::getenv("QUILLET_SHOT_DIR");
    if (!dir || !frame) return;
    auto png = frame->EncodeToPNG();
    // Binary mode keeps the PNG bytes from newline translation. The directory must already exist:
    // ofstream does not create it, and a failed open writes nothing and fails no test.
    std::ofstream(std::string(dir) + "/" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
};
}  // namespace

TEST_F(ScreenLook, StartGameAndSettlementScreens) {
  // Orv::UI can still be null while the game boots, so the condition tests it on every try.
  ASSERT_TRUE(
      RunUntil([] { return Shown(Orv::UI ? Orv::UI->GetPanel<PL_StartGamePanel>() : nullptr); }, 900));
  auto start = Orv::UI->GetPanel<PL_StartGamePanel>();
  ASSERT_TRUE(RunUntil([&] { return Visible(start->m_StartBtn); }, 60));
  Frames(20);  // sprites arrive
  auto shot = engine::CaptureFrame();
  ASSERT_TRUE(shot);
  Keep(shot, "start");
  // Channels are compared with each other and not with exact values, so a change of shade passes
  // while a change of hue fails.
  engine::Color button = PixelAt(shot, start->m_StartBtn->Root()->position());
  EXPECT_GT(button.g, button.r) << "the start button is green";
  EXPECT_GT(button.g, button.b);
  EXPECT_LT(Brightness(shot->GetPixel(6, 700)), 1.2f) << "a calm dark background at the edge";

  Tap(start->m_StartBtn);
  auto game = Orv::UI->GetPanel<PL_JigsawGamePanel>();
  // The condition assigns the panel anew on each try, so game holds the shown panel once the wait
  // succeeds.
  ASSERT_TRUE(RunUntil([&] { return Shown(game = Orv::UI->GetPanel<PL_JigsawGamePanel>()); }, 120));
  Frames(20);
  shot = engine::CaptureFrame();
  Keep(shot, "game");
  engine::Color giveUp = PixelAt(shot, game->m_GiveupBtn->Root()->position());
  EXPECT_GT(giveUp.r, giveUp.g) << "the give-up button is coral";
  EXPECT_GT(giveUp.r, giveUp.b);
  engine::Vec3 cell = game->m_Map->GetCellObject(0)->transform()->position();
  engine::Color c = PixelAt(shot, cell);
  engine::Vec3 beside = cell;
  beside.x -= 200;  // the screen's background, left of a 3-column board
  // The absolute difference accepts a cell either lighter or darker than the background.
  EXPECT_GT(std::abs(Brightness(c) - Brightness(PixelAt(shot, beside))), 0.05f)
      << "the cell is drawn over the background";

  Tap(game->m_GiveupBtn);
  Answer(true);
  auto settlement = Orv::UI->GetPanel<PL_SettlementPanel>();
  ASSERT_TRUE(RunUntil([&] { return Shown(settlement = Orv::UI->GetPanel<PL_SettlementPanel>()); }, 120));
  Frames(20);
  // The game screen's picture is kept before shot is replaced, because the dimming check compares
  // the same pixel in both.
  auto before = shot;
  shot = engine::CaptureFrame();
  Keep(shot, "settlement");
  engine::Color again = PixelAt(shot, settlement->m_AgainBtn->Root()->position());
  EXPECT_GT(again.g, again.r) << "the again button is green";
  EXPECT_LT(Brightness(shot->GetPixel(6, 40)), Brightness(before->GetPixel(6, 40)))
      << "the game screen is dimmed";
}

TEST_F(ScreenLook, LocalizedTitleFollowsTheLanguage) {
  ASSERT_TRUE(
      RunUntil([] { return Shown(Orv::UI ? Orv::UI->GetPanel<PL_StartGamePanel>() : nullptr); }, 900));
  auto start = Orv::UI->GetPanel<PL_StartGamePanel>();
  engine::Transform* title = start->Root()->Find("Title");
  ASSERT_NE(title, nullptr);
  auto i18n = title->gameObject()->GetComponent<MC_I18NImage>();
  ASSERT_TRUE(i18n);
  ASSERT_TRUE(
      RunUntil([&] { return i18n->Image()->CurSpritePath() == "Windows/Start/Textures/Title_zh.png"; }, 60));

  SH_TableData::ChangeLanguage(Orv_Runtime::Language::English);
  ASSERT_TRUE(
      RunUntil([&] { return i18n->Image()->CurSpritePath() == "Windows/Start/Textures/Title_en.png"; }, 60));
  // Of two entries for the language only the first is shown.
  i18n->SetI18NImageData({{Orv_Runtime::Language::English, nullptr, "Windows/Game/Textures/TimeUp_en.png"},
                          {Orv_Runtime::Language::English, nullptr, "Windows/Start/Textures/Title_zh.png"}});
  ASSERT_TRUE(
      RunUntil([&] { return i18n->Image()->CurSpritePath() == "Windows/Game/Textures/TimeUp_en.png"; }, 60));
  // The wait above ends as soon as the first entry shows; these extra frames give the second entry
  // time to replace it if it were applied too.
  Frames(5);
  EXPECT_EQ(i18n->Image()->CurSpritePath(), "Windows/Game/Textures/TimeUp_en.png");
  SH_TableData::ChangeLanguage(Orv_Runtime::Language::Chinese);
  // Without these frames the check could pass merely because the language change had not been
  // handled yet.
  Frames(5);
  EXPECT_EQ(i18n->Image()->CurSpritePath(), "Windows/Game/Textures/TimeUp_en.png")
      << "no entry: the image keeps what it shows";
}
