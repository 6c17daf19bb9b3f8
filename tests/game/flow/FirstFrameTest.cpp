// What a player sees as screens and cards come up: no screen or card is drawn before every
// picture of its first frame has arrived, no sparkle rests on a board before it has been
// completed, the best count is centred with its crown, and the sign-in card's buttons say
// what they do.
#include <functional>

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "framework/ui/Orv_UIPanel.h"
#include "game/screen/PL_SettingsPanel.h"
#include "game/screen/PL_StoreLoginPanel.h"
#include "game/templates/MC_TemplateSprite.h"
#include "tables/SH_TableData.h"
#include "tests/game/flow/PlayFlowRig.h"

using namespace flowtest;
using Orv_Runtime::Orv;
using Orv_Runtime::Orv_UIPanel;

namespace {
void Walk(engine::Transform* t, const std::function<void(engine::GameObject*)>& f) {
  if (!t || !t->gameObject()->activeInHierarchy()) return;
  f(t->gameObject());
  for (auto& child : t->Children()) Walk(child->transform(), f);
}

class FirstFrames : public PlayFlowRig {
 protected:
  // Frames until the panel is on screen whole; fails on every frame that draws some of it
  // while one of its template's pictures is still missing.
  void WatchComingUp(const std::function<std::shared_ptr<Orv_UIPanel>()>& panel, const std::string& what) {
    for (int frame = 0; frame < 120; ++frame) {
      Frame();
      auto p = panel();
      if (!p || !p->Root() || !p->Root()->gameObject()->activeInHierarchy()) continue;
      bool drawn = false;
      std::string missing;
      Walk(p->Root(), [&](engine::GameObject* go) {
        for (auto& c : go->Components()) {
          auto* g = dynamic_cast<engine::Graphic*>(c.get());
          if (g && g->enabled() && g->depth() >= 0) drawn = true;
        }
        auto sprite = go->GetComponent<MC_TemplateSprite>();
        auto image = go->GetComponent<engine::Image>();
        if (sprite && image && image->enabled() && !sprite->SpritePath.empty() && !image->sprite())
          missing = go->name();
      });
      EXPECT_FALSE(drawn && !missing.empty())
          << what << " is drawn in frame " << frame << " without its picture " << missing;
      if (drawn && missing.empty()) return;
    }
    ADD_FAILURE() << what << " never came up whole";
  }
  template <class P>
  static std::function<std::shared_ptr<Orv_UIPanel>()> Panel() {
    return [] { return Orv::UI ? std::static_pointer_cast<Orv_UIPanel>(Orv::UI->GetPanel<P>()) : nullptr; };
  }
};

}  // namespace

TEST_F(FirstFrames, ScreensAndCardsComeUpWholeAndBoardOneHasNoSparkle) {
  WatchComingUp(Panel<PL_StartGamePanel>(), "the start screen");
  auto start = Orv::UI->GetPanel<PL_StartGamePanel>();
  ASSERT_TRUE(RunUntil([&] { return Visible(start->m_StartBtn); }, 120));
  KeepFrame("start_zh");

  // The crown and "Best: N" are centred together on the screen, in both languages.
  for (auto language : {Orv_Runtime::Language::Chinese, Orv_Runtime::Language::English}) {
    SH_TableData::ChangeLanguage(language);
    Frame();
    engine::Transform* crown = start->Root()->Find("BestIcon");
    auto* text = start->m_HightestText->Target();
    const engine::Rect icon = ScreenRectOf(crown);
    const engine::Rect box = ScreenRectOf(text->transform());
    const float left = icon.x, right = box.x + text->preferredWidth();
    EXPECT_NEAR((left + right) / 2, engine::ScreenSize().x / 2, 2) << text->text();
    EXPECT_LT(icon.x + icon.width, box.x) << "the crown stays clear of the text";
  }
  Frames(3);  // the English title has arrived
  KeepFrame("start_en");
  SH_TableData::ChangeLanguage(Orv_Runtime::Language::Chinese);

  Tap(start->m_SettingsBtn);
  WatchComingUp(Panel<PL_SettingsPanel>(), "the settings card");
  Tap(Orv::UI->GetPanel<PL_SettingsPanel>()->m_CloseBtn);

  Tap(start->m_StartBtn);
  WatchComingUp(Panel<PL_JigsawGamePanel>(), "the game screen");
  ASSERT_TRUE(RunUntil([&] { return Shown(Game_()) && SlotUnit(0) && SlotUnit(2); }, 300));
  Frames(3);
  KeepFrame("game_zh");
  SH_TableData::ChangeLanguage(Orv_Runtime::Language::English);
  Frames(3);
  KeepFrame("game_en");
  SH_TableData::ChangeLanguage(Orv_Runtime::Language::Chinese);
  // The celebration's sparkles rest unseen until a board is completed.
  engine::Transform* burst = Game_()->m_Map->Root()->Find("Celebrate");
  ASSERT_TRUE(burst);
  for (int i = 0; i < burst->childCount(); ++i) {
    engine::Transform* spark = burst->GetChild(i);
    auto image = spark->gameObject()->GetComponent<engine::Image>();
    if (!image) continue;
    const bool unseen = spark->lossyScale().x == 0 || image->color().a == 0;
    EXPECT_TRUE(unseen) << spark->gameObject()->name() << " shows over board 1";
  }

  Tap(Game_()->m_GiveupBtn);
  Answer(true);
  WatchComingUp(Panel<PL_SettlementPanel>(), "the result card");
  KeepFrame("result_zh");
  SH_TableData::ChangeLanguage(Orv_Runtime::Language::English);
  Frames(3);
  KeepFrame("result_en");
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

// The desktop store's sign-in card, as its login presents it.
TEST_F(FirstFrames, TheSignInCardComesUpWholeAndItsCancelSaysCancel) {
  ASSERT_TRUE(
      RunUntil([] { return Shown(Orv::UI ? Orv::UI->GetPanel<PL_StartGamePanel>() : nullptr); }, 900));
  PL_StoreLoginPanel::Present([](bool, const std::string&) {});
  WatchComingUp(Panel<PL_StoreLoginPanel>(), "the sign-in card");
  auto card = Orv::UI->GetPanel<PL_StoreLoginPanel>();
  ASSERT_TRUE(card);
  Frames(15);
  auto label = [&] {
    auto* t = card->m_CancelBtn->Root()->Find("Text");
    return t ? t->gameObject()->GetComponent<engine::Text>()->text() : std::string();
  };
  EXPECT_EQ(label(), "取消");
  KeepFrame("sign_in_zh");
  SH_TableData::ChangeLanguage(Orv_Runtime::Language::English);
  Frame();
  EXPECT_EQ(label(), "Cancel");
  KeepFrame("sign_in_en");
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}
