/*
 * Checks the camera's coordinate conversions, its culling mask and the debug console's on-screen
 * output. The tests change objects on the fixture's camera and canvas, call Frame() so the change
 * takes effect, then read conversions, raycasts or captured pixels. Console state is static, so
 * the last test puts back what it replaces.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Console.h"
#include "engine/core/DebugConsole.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;
using quillet::test::PresentationTest;

class CameraAndOverlay : public PresentationTest {};

TEST_F(CameraAndOverlay, WorldScreenConversionsRoundTripForBothProjections) {
  camera->transform()->SetPosition({10, 20, -100});
  for (bool ortho : {true, false}) {
    camera->orthographic = ortho;
    // The point is 3 right of, 2 below and 500 in front of the camera, so a swapped axis or sign
    // would show: depth is 400 - (-100) = 500.
    const Vec3 world{13, 18, 400};
    const Vec3 sp = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(sp.z, 500, 1e-3);
    const Vec3 back = camera->ScreenToWorldPoint(sp);
    EXPECT_NEAR(back.x, world.x, 1e-3) << ortho;
    EXPECT_NEAR(back.y, world.y, 1e-3) << ortho;
    EXPECT_NEAR(back.z, world.z, 1e-3) << ortho;
    // The camera's position is the centre of the screen.
    const Vec3 c = camera->WorldToScreenPoint({10, 20, 400});
    EXPECT_NEAR(c.x, 384, 1e-3);
    EXPECT_NEAR(c.y, 683, 1e-3);
  }
  camera->orthographic = true;
  auto img = MakeImage("img", canvas->transform(), {100, 100}, {80, 80}, Color::White());
  Frame();
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(
      img->transform(), TestInput::FromDesign({100, 100}), camera.get()));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(
      img->transform(), TestInput::FromDesign({150, 100}), camera.get()));
  const Vec2 sp = RectTransformUtility::WorldToScreenPoint(camera.get(), img->transform()->position());
  // Screen y grows upward while MakeImage places from the top, hence 1366 - 100 = 1266.
  EXPECT_NEAR(sp.x, 100, 0.01);
  EXPECT_NEAR(sp.y, 1366 - 100, 0.01);
}

TEST_F(CameraAndOverlay, CullingMaskHidesCanvasesOnOtherLayers) {
  MakeImage("img", canvas->transform(), {384, 683}, {200, 200}, Color(1, 0, 0, 1));
  canvas->gameObject()->SetLayer(LayerMask::NameToLayer("UI"));
  camera->cullingMask = LayerMask::GetMask({"UI", "Default"});
  Frame();
  ExpectColor(CaptureFrame(), 384, 683, Color(1, 0, 0), "UI layer drawn");
  std::vector<RaycastResult> hits;
  EventSystem::Instance().RaycastAll(TestInput::FromDesign({384, 683}), hits);
  EXPECT_EQ(hits.size(), 1u);
  camera->cullingMask = LayerMask::GetMask({"Default"});
  Frame();
  ExpectColor(CaptureFrame(), 384, 683, Color::Black(), "culled");
  // hits still holds the entry from the first call, so this passes only if RaycastAll drops old
  // results. A culled canvas must lose its input along with its picture.
  EventSystem::Instance().RaycastAll(TestInput::FromDesign({384, 683}), hits);
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
  EXPECT_TRUE(LayerMask::Define(8, "Board"));
  EXPECT_FALSE(LayerMask::Define(9, "Board"));
  EXPECT_EQ(LayerMask::GetMask({"Board"}), 1 << 8);
}

TEST_F(CameraAndOverlay, DebugConsoleOverlayShowsRecentProblemsWhileActive) {
  auto sink = Console::SetSink([](LogLevel, const std::string&) {});
  Console::ClearRecent();
  Console::Warning("something odd happened");
  auto obj = GameObject::Create(DebugConsole::kObjectName);
  obj->AddComponent<DebugConsole>();
  Frame();
  auto shot = CaptureFrame();
  int lit = 0;
  // Text covers only part of a row, so lit pixels are counted along y = 24 instead of probing one
  // fixed spot.
  for (int x = 10; x < 500; ++x) {
    const Color c = PixelAt(shot, x, 24);
    if (c.r > 0.5f) ++lit;
  }
  EXPECT_GT(lit, 20);
  obj->SetActive(false);
  Frame();
  shot = CaptureFrame();
  lit = 0;
  for (int x = 10; x < 500; ++x)
    if (PixelAt(shot, x, 24).r > 0.5f) ++lit;
  EXPECT_EQ(lit, 0);
  // The checks above are EXPECT, not ASSERT, so a failed one still reaches this restore.
  Console::SetSink(sink);
  Console::ClearRecent();
}
