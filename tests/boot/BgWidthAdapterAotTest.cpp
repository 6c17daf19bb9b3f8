/*
 * Checks the background scale first as a bare calculation and then as the component applies it on
 * being added, with the screen size set before each object is made.
 */
#include <gtest/gtest.h>

#include "boot/BgWidthAdapterAot.h"
#include "engine/core/AppInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

TEST(BgWidthAdapterAotTest, ScalesOnlyScreensLessThanTwiceAsTallAsWide) {
  EXPECT_EQ(BgWidthAdapterAot::ScaleFor(1080, 2340, 768), 0) << "quotient 2: unchanged";
  // 768 * 2048 / 1366 is about 1151.4, and 1536 / 1151.4 gives 1.334.
  EXPECT_NEAR(BgWidthAdapterAot::ScaleFor(1536, 2048, 768), 1536.0 / (768.0 * 2048.0 / 1366.0), 1e-4);
  EXPECT_NEAR(BgWidthAdapterAot::ScaleFor(1536, 2048, 768), 1.334, 1e-3);

  engine::AppInfo::SetScreen(1536, 2048, 60, 96);
  auto go = engine::GameObject::Create("Bg");
  auto adapter = go->AddComponent<BgWidthAdapterAot>();
  EXPECT_NEAR(go->transform()->localScale().x, 1.334, 1e-3);
  engine::AppInfo::SetScreen(1080, 2340, 60, 96);
  auto tall = engine::GameObject::Create("Bg2");
  tall->AddComponent<BgWidthAdapterAot>();
  EXPECT_EQ(tall->transform()->localScale().x, 1);
  engine::World::Instance().Clear();
}
