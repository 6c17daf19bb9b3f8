/*
 * Loads the boot scene and drives its loading panel directly, with a single component update to
 * run the start step. One question replaces another, the buttons are pressed in code, and then the
 * progress display is set and reset.
 */
#include <gtest/gtest.h>

#include "boot/BootLoadingPanel.h"
#include "boot/BootScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

TEST(BootLoadingPanelTest, DialogKeepsTheLatestActionsAndClosesOnEitherAnswer) {
  BootScene::Load();
  engine::World::Instance().UpdateComponents();  // start: the dialog is hidden
  auto panel = engine::GameObject::FindObjectOfType<BootLoadingPanel>();
  ASSERT_TRUE(panel);
  auto sure = panel->m_SurePanel.Get();
  ASSERT_TRUE(sure);
  EXPECT_FALSE(sure->activeSelf());

  int first = 0, second = 0, cancelled = 0;
  panel->ShowConfirmNode(
      "one", [&] { ++first; }, [&] { ++cancelled; });
  panel->ShowConfirmNode(
      "two", [&] { ++second; }, nullptr);
  EXPECT_TRUE(sure->activeSelf());
  EXPECT_EQ(panel->m_ContentText.Get()->text(), "two");
  panel->m_ConfirmBtn.Get()->Press();
  // The second call replaced the first one's actions, so only "two" is answered.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(sure->activeSelf());

  panel->ShowConfirmNode("three", nullptr, nullptr);
  panel->m_CancleBtn.Get()->Press();  // an empty action only closes the dialog
  EXPECT_FALSE(sure->activeSelf());
  EXPECT_EQ(cancelled, 0);

  panel->SetProgressVal(0.4f);
  panel->SetTipInfo("Loading");
  panel->SetPercen("40%");
  EXPECT_FLOAT_EQ(panel->m_ProgressImage.Get()->fillAmount(), 0.4f);
  panel->ResetValue();
  EXPECT_EQ(panel->m_TipText.Get()->text(), "");
  EXPECT_FLOAT_EQ(panel->m_ProgressImage.Get()->fillAmount(), 0.f);
  // ResetValue empties the tip and the bar but leaves the percentage text, so a caller must set
  // that itself.
  EXPECT_EQ(panel->m_PercenText.Get()->text(), "40%");
  engine::World::Instance().Clear();
}
