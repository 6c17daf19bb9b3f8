/*
 * Pins down the built-in UI layer table and the arithmetic that turns a layer's position into
 * sorting and depth values.
 */
#include <gtest/gtest.h>

#include "framework/ui/Orv_UIBuildConfig.h"

using namespace Orv_Runtime;

TEST(UIBuildConfig, BuiltInTableHasThirteenLayersAndIsBuiltOnce) {
  auto& list = Orv_UIBuildConfigHelp::GetUIBuildConfigList();
  ASSERT_EQ(list.size(), 1u);
  const auto& ui = list[0];
  EXPECT_EQ(ui.CameraDepth, 20);
  EXPECT_TRUE(ui.Orthographic);
  EXPECT_EQ(ui.GoName, "UILayers");
  EXPECT_EQ(ui.ClearFalgs, Orv_CameraClearFlags::Depth);
  ASSERT_EQ(ui.UILayers.size(), 13u);
  EXPECT_EQ(ui.UILayers.front(), Orv_UILayerNames::Scene);
  EXPECT_EQ(ui.UILayers.back(), Orv_UILayerNames::Top);
  // Fight is a named layer but has no place in the built-in table.
  for (auto l : ui.UILayers) EXPECT_NE(l, Orv_UILayerNames::Fight);
  // The same address on a second call shows that the list is kept and not rebuilt or appended to.
  EXPECT_EQ(&Orv_UIBuildConfigHelp::GetUIBuildConfigList(), &list);
  EXPECT_EQ(Orv_UIBuildConfigHelp::GetUIBuildConfigList().size(), 1u);
}

TEST(UIBuildConfig, SortOrdersAndPlaneDistances) {
  struct Case {
    // Positions count from 1. Sort order is p * 1000 and plane distance (14 - p) * 1000 for 13
    // layers, so p = 2 gives 2000 and 12000: later layers sort higher and sit nearer.
    int p, sort, plane;
  } cases[] = {{1, 1000, 13000}, {2, 2000, 12000}, {7, 7000, 7000}, {13, 13000, 1000}};
  for (auto c : cases) {
    EXPECT_EQ(Orv_UIBuildConfigHelp::SortOrderOf(c.p), c.sort) << c.p;
    EXPECT_EQ(Orv_UIBuildConfigHelp::PlaneDistanceOf(c.p, 13), c.plane) << c.p;
  }
  EXPECT_EQ(Orv_UIBuildConfigHelp::FarClipOf(13), 15000.f);
}

TEST(UIBuildConfig, LayerNamesFallBackToTheirValue) {
  EXPECT_EQ(ToString(Orv_UILayerNames::Backgroud), "Backgroud");
  EXPECT_EQ(ToString(Orv_UILayerNames::Fight), "Fight");
  EXPECT_EQ(ToString(static_cast<Orv_UILayerNames>(0)), "0");
  EXPECT_EQ(ToString(static_cast<Orv_UILayerNames>(99)), "99");
}
