/*
 * Checks the arithmetic that places things on screen: canvas scale factors, grid cells, slider
 * values and the size of the design area on different screens. The scaler and screen unit tests
 * are plain calculations without a scene. The grid and the slider need the fixture, since cell
 * positions are read after a frame and pointer input is handled in one. The numbers rest on a
 * design size of 768 x 1366.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Selectable.h"

using namespace engine;
using quillet::test::PresentationTest;

TEST(CanvasScalerMatch, ScreensScaleByWidthOnlyWhenTwiceAsTallAsWide) {
  struct Case {
    Vec2 screen;
    float expected;
  };
  // The layer rule: match height (1) unless height / width (integer) is at least 2.
  for (const Case& c : {Case{{720, 1600}, 720.f / 768}, Case{{1080, 1920}, 1920.f / 1366},
                        Case{{1536, 2048}, 2048.f / 1366}, Case{{768, 1366}, 1.f}}) {
    CanvasScaler s;
    s.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {768, 1366};
    // Integer division drops the fraction: 1600 / 720 gives 2 and matches the width, while 1920 /
    // 1080 and 2048 / 1536 give 1 and match the height.
    s.matchWidthOrHeight = int(c.screen.y) / int(c.screen.x) < 2 ? 1.f : 0.f;
    EXPECT_NEAR(s.ComputeScaleFactor(c.screen), c.expected, 1e-4) << c.screen.x << "x" << c.screen.y;
  }
  CanvasScaler half;
  half.uiScaleMode = ScaleMode::ScaleWithScreenSize;
  half.referenceResolution = {768, 1366};
  half.matchWidthOrHeight = 0.5f;  // log-space blend of 0.5x width and 2x height: 1
  EXPECT_NEAR(half.ComputeScaleFactor({384, 2732}), 1.f, 1e-4);
}

class Layout : public PresentationTest {};

TEST_F(Layout, GridColumnsFollowTheRectWidthLikeTheBoard) {
  auto board = GameObject::Create("Board", canvas->transform());
  // Seven cells of 90 and six gaps of 1 need 636, and one spare unit makes 637. The height is
  // built the same way for eight rows: 728.
  board->transform()->SetSizeDelta({7 * 90 + 6 + 1, 8 * 90 + 7 + 1});
  auto grid = board->AddComponent<GridLayoutGroup>();
  grid->cellSize = {90, 90};
  grid->spacing = {1, 1};
  for (int i = 0; i < 56; ++i) GameObject::Create(std::to_string(i), board->transform());
  int cols = 0, rows = 0;
  // The count comes straight from the current rect, so it is right before a frame has placed the
  // children.
  grid->GetGridSize(cols, rows);
  EXPECT_EQ(cols, 7);
  EXPECT_EQ(rows, 8);
  Frame();
  // Item 0 at the top-left, item 8 on the second row, second column.
  const Rect r = board->transform()->rect();
  auto center = [&](int i) { return board->transform()->Find(std::to_string(i))->localPosition().xy(); };
  // Cell centres lie 45 from the edges, and a step to the next cell is 90 + 1 = 91. With seven
  // columns, item 8 is one row down and one column in. Rows go down, so y shrinks.
  EXPECT_NEAR(center(0).x, r.x + 45, 1e-3);
  EXPECT_NEAR(center(0).y, r.y + r.height - 45, 1e-3);
  EXPECT_NEAR(center(8).x, r.x + 45 + 91, 1e-3);
  EXPECT_NEAR(center(8).y, r.y + r.height - 45 - 91, 1e-3);
  // One unit narrower than 7 cells and 6 gaps: six columns.
  board->transform()->SetSizeDelta({7 * 90 + 5, 800});
  // The width is now 635, one less than the 636 that seven columns need.
  grid->GetGridSize(cols, rows);
  EXPECT_EQ(cols, 6);
  // Inactive children take no cell.
  board->transform()->SetSizeDelta({7 * 90 + 6 + 1, 800});
  board->transform()->Find("0")->gameObject()->SetActive(false);
  Frame();
  // The width is back at 637, so the old r.x still holds, and item 1 has moved into the first
  // cell.
  EXPECT_NEAR(center(1).x, r.x + 45, 1e-3);
}

TEST_F(Layout, SliderClampsRoundsAndFollowsThePointer) {
  auto obj = GameObject::Create("Slider", canvas->transform());
  obj->transform()->SetAnchors({0, 1}, {0, 1});
  obj->transform()->SetSizeDelta({400, 40});
  obj->transform()->SetAnchoredPosition({384, -600});
  obj->AddComponent<Image>();
  auto fill = GameObject::Create("Fill", obj->transform());
  auto s = obj->AddComponent<Slider>();
  s->SetFillRect(fill->transform());
  std::vector<float> heard;
  // Added before the limits are set, so the list also shows that setting them with the value at 0
  // raises no event.
  s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  s->SetMinValue(0);
  s->SetMaxValue(10);
  s->SetWholeNumbers(true);
  s->SetValue(3.4f);
  EXPECT_FLOAT_EQ(s->value(), 3);
  s->SetValue(3.2f);  // same whole number: no event
  s->SetValue(42);
  EXPECT_FLOAT_EQ(s->value(), 10);
  EXPECT_EQ(heard, (std::vector<float>{3, 10}));
  // The fill follows the value through its right anchor: 10 of 10 puts it at 1.
  EXPECT_FLOAT_EQ(fill->transform()->anchorMax().x, 1);
  Frame();
  // The slider covers x 184 to 584, so one whole number is 40 units wide: 110 / 40 = 2.75 rounds
  // to 3, and 290 / 40 = 7.25 rounds to 7. Both arrive in one frame and both are heard, so the
  // moves are not merged.
  TestInput::PointerDown(0, TestInput::FromDesign({184 + 110, 600}));  // 2.75 along
  TestInput::PointerMove(0, TestInput::FromDesign({184 + 290, 600}));
  TestInput::PointerUp(0, TestInput::FromDesign({184 + 290, 600}));
  Frame();
  EXPECT_EQ(heard, (std::vector<float>{3, 10, 3, 7}));  // 2.75 and 7.25 rounded
}

// The picture's units for screens of every shape: the design size, grown along one axis.
TEST(ScreenUnits, TheDesignGrowsAlongTheRelativelyLongerAxis) {
  const struct {
    int w, h;
    engine::Vec2 units;
  } cases[] = {{450, 800, {768, 1366}},   {720, 1280, {768, 1366}},   {768, 1366, {768, 1366}},
               {1080, 2340, {768, 1664}}, {1536, 2048, {1025, 1366}}, {2000, 1000, {2732, 1366}}};
  // Results are rounded to whole units: 1536 x 2048 gives 1366 * 1536 / 2048 = 1024.5 and so 1025.
  // 450 x 800 is slightly wider in shape than the design, but 768.375 rounds back to 768.
  for (const auto& c : cases) EXPECT_EQ(engine::ScreenUnitsFor(c.w, c.h), c.units) << c.w << " x " << c.h;
}
