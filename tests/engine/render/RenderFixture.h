/*
 * Gives render tests a fresh scene and the helpers to draw and measure it. SetUp builds a root, a
 * camera under it and a canvas tied to that camera; a test then adds images with MakeImage, runs
 * Frame and compares pixels of a capture with ExpectColor. Positions count down from the top while
 * texture rows count up from the bottom, so the helpers flip y on the way in and out.
 */
#pragma once
// A headless application with the presentation installed, a UI camera and a
// screen-space-camera canvas scaled from 768 x 1366, cleared between tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Presentation.h"

namespace quillet::test {

class PresentationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure here makes gtest skip the test body but still run TearDown, which therefore
    // uses none of the members below.
    ASSERT_TRUE(engine::InitHeadlessPresentation(error)) << error;
    engine::World::Instance().Clear();
    engine::EventSystem::Instance().Reset();
    root = engine::GameObject::Create("UIRoot");
    auto camObj = engine::GameObject::Create("UICamera", root->transform());
    camera = camObj->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color::Black();
    camera->depth = 20;
    camera->farClipPlane = 15000;
    // Comes last because MakeCanvas reads root and camera. The plane at 5000 lies within the far
    // clip distance of 15000.
    canvas = MakeCanvas("Layer", 1000, 5000);
  }
  void TearDown() override {
    // Tweens go first, so none is left running on objects the world then drops.
    engine::Tweens::KillAll();
    engine::World::Instance().Clear();
    engine::EventSystem::Instance().Reset();
  }
  std::shared_ptr<engine::Canvas> MakeCanvas(const std::string& name, int order, float plane) {
    auto obj = engine::GameObject::Create(name, root->transform());
    auto c = obj->AddComponent<engine::Canvas>();
    c->renderMode = engine::RenderMode::ScreenSpaceCamera;
    c->SetWorldCamera(camera);
    c->SetSortingOrder(order);
    c->planeDistance = plane;
    auto s = obj->AddComponent<engine::CanvasScaler>();
    s->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    s->referenceResolution = {768, 1366};
    s->matchWidthOrHeight = 1;
    obj->AddComponent<engine::GraphicRaycaster>();
    return c;
  }
  // A coloured image; pos is the centre in design units from the top-left corner.
  std::shared_ptr<engine::Image> MakeImage(const std::string& name, engine::Transform* parent,
                                           engine::Vec2 posTopLeft, engine::Vec2 size, engine::Color color) {
    auto obj = engine::GameObject::Create(name, parent);
    auto t = obj->transform();
    t->SetAnchors({0, 1}, {0, 1});
    t->SetSizeDelta(size);
    // The anchor is the parent's top-left and y grows upwards, so {150, 150} becomes (150, -150).
    t->SetAnchoredPosition({posTopLeft.x, -posTopLeft.y});
    auto img = obj->AddComponent<engine::Image>();
    img->SetColor(color);
    return img;
  }
  // Canvas children placed against the canvas's top-left need its rect placed first.
  static void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine::RunPresentationFrame();
  }
  // Pixel at design coordinates (y down from the top).
  static engine::Color PixelAt(const engine::TexturePtr& shot, int x, int y) {
    // Takes one pixel per design unit, so the capture must have the design size. At a height of
    // 1366, y = 150 reads row 1215.
    return shot->GetPixel(x, shot->height() - 1 - y);
  }
  // Alpha is not compared. The tolerance of 0.02 is about 5 steps of 255, which leaves room for
  // rounding and filtering.
  static void ExpectColor(const engine::TexturePtr& shot, int x, int y, engine::Color c, const char* what) {
    const engine::Color p = PixelAt(shot, x, y);
    EXPECT_NEAR(p.r, c.r, 0.02) << what << " at " << x << "," << y;
    EXPECT_NEAR(p.g, c.g, 0.02) << what << " at " << x << "," << y;
    EXPECT_NEAR(p.b, c.b, 0.02) << what << " at " << x << "," << y;
  }

  // Shared ownership keeps these objects alive past the Clear in TearDown, until gtest destroys
  // the fixture; each test gets a new one.
  std::shared_ptr<engine::GameObject> root;
  std::shared_ptr<engine::Camera> camera;
  std::shared_ptr<engine::Canvas> canvas;
};

}  // namespace quillet::test
