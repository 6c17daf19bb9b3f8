/*
 * Feeds simulated pointer input to the event system and checks which objects get which callbacks,
 * and in what order. TestInput calls queue up presses, moves and releases, and Frame() then
 * handles them, so a test can line up a whole gesture before looking. Recorder components write to
 * one shared log, which makes the order across objects visible. Other tests raycast directly, or
 * drive a Button through SDL events and through listeners that throw or reset the system. Each
 * test runs one Frame() after building its elements, before the first input.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/Selectable.h"

using namespace engine;
using quillet::test::PresentationTest;

namespace {
// Records every pointer callback it gets, with its object's name.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
 public:
  // The log is borrowed, not owned, and must outlive the component. Several recorders share one
  // log.
  explicit Recorder(std::vector<std::string>* log) : m_Log(log) {}
  void OnPointerDown(PointerEventData& e) override { Add("down", e); }
  void OnPointerUp(PointerEventData& e) override { Add("up", e); }
  void OnPointerClick(PointerEventData& e) override { Add("click", e); }
  void OnPointerEnter(PointerEventData& e) override { Add("enter", e); }
  void OnPointerExit(PointerEventData& e) override { Add("exit", e); }
  // The camera is noted at both ends of the drag, so a test can see that it is still known after
  // the release.
  void OnBeginDrag(PointerEventData& e) override {
    Add("begin", e);
    pressCamera = e.pressEventCamera();
  }
  void OnDrag(PointerEventData& e) override { Add("drag", e); }
  void OnEndDrag(PointerEventData& e) override {
    Add("end", e);
    endCamera = e.pressEventCamera();
  }
  void OnDrop(PointerEventData& e) override { Add("drop", e); }
  Camera* pressCamera = nullptr;
  Camera* endCamera = nullptr;
  bool WantsUpdate() const override { return false; }

 private:
  // Ids below zero get no suffix: pointer 0 on A gives "A:down#0", pointer -1 gives "A:down".
  void Add(const char* what, PointerEventData& e) {
    m_Log->push_back(gameObject()->name() + ":" + what +
                     (e.pointerId >= 0 ? "#" + std::to_string(e.pointerId) : ""));
  }
  std::vector<std::string>* m_Log;
};

class BlockAll : public Component, public ICanvasRaycastFilter {
 public:
  bool IsRaycastLocationValid(Vec2, Camera*) override { return false; }
  bool WantsUpdate() const override { return false; }
};

// Turns design coordinates, in which the tests place their images, into the ones that pointer
// calls and RaycastAll take.
Vec2 At(float x, float y) { return TestInput::FromDesign({x, y}); }
}  // namespace

class PointerEvents : public PresentationTest {
 protected:
  std::vector<std::string> log;
  // Returns the component so that a test can also read the cameras it noted.
  std::shared_ptr<Recorder> Rec(const std::shared_ptr<Image>& img) {
    return img->gameObject()->AddComponent<Recorder>(&log);
  }
};

TEST_F(PointerEvents, DragFromOneElementToAnotherInOrder) {
  auto a = MakeImage("A", canvas->transform(), {200, 300}, {200, 200}, Color::White());
  auto b = MakeImage("B", canvas->transform(), {550, 300}, {200, 200}, Color::White());
  auto ra = Rec(a);
  Rec(b);
  Frame();
  TestInput::PointerDown(0, At(200, 300));
  TestInput::PointerMove(0, At(204, 300));  // under the threshold: no drag yet
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"A:enter#0", "A:down#0"}));
  log.clear();
  // A hundred units from the press is past the threshold, so this move gives both begin and the
  // first drag. The next move is handled on its own: the hover change from A to B comes first,
  // then the second drag, still sent to A.
  TestInput::PointerMove(0, At(300, 300));
  TestInput::PointerMove(0, At(550, 300));
  TestInput::PointerUp(0, At(550, 300));
  Frame();
  // The old object is left before the new one is entered; the press ends (up) before the
  // drop and the end of the drag; a lifted finger leaves what it was over.
  EXPECT_EQ(log, (std::vector<std::string>{"A:begin#0", "A:drag#0", "A:exit#0", "B:enter#0", "A:drag#0",
                                           "A:up#0", "B:drop#0", "A:end#0", "B:exit#0"}));
  EXPECT_EQ(ra->pressCamera, camera.get());
  EXPECT_EQ(ra->endCamera, camera.get());
}

TEST_F(PointerEvents, ClickOnlyWhenReleasedOnThePressedElement) {
  auto a = MakeImage("A", canvas->transform(), {200, 300}, {200, 200}, Color::White());
  auto b = MakeImage("B", canvas->transform(), {550, 300}, {200, 200}, Color::White());
  Rec(a);
  Rec(b);
  Frame();
  TestInput::PointerDown(-1, At(200, 300));
  // Five units off on each axis is still a click.
  TestInput::PointerUp(-1, At(205, 305));
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click"}));
  log.clear();
  // Press on A, release on B after leaving without dragging far: up, no click.
  TestInput::PointerDown(-1, At(200, 300));
  TestInput::PointerUp(-1, At(550, 300));
  Frame();
  // There is no A:enter, because pointer -1 stayed over A after the first click, while a lifted
  // finger would have left it. The up goes to the pressed element although the release is over B,
  // and the hover change follows it.
  EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up", "A:exit", "B:enter"}));
}

TEST_F(PointerEvents, RaycastReturnsEveryHitTopFirstHonouringFiltersAndAlpha) {
  // All images share the centre (300, 300), so the horizontal offset of a point decides what it
  // hits. Half widths are 150 for bottom, 100 for middle, 50 for top, 40 for alpha and 25 for
  // above. Within a canvas, later images lie on top.
  auto bottom = MakeImage("bottom", canvas->transform(), {300, 300}, {300, 300}, Color::White());
  bottom->gameObject()->SetTag("Map");
  auto middle = MakeImage("middle", canvas->transform(), {300, 300}, {200, 200}, Color::White());
  auto top = MakeImage("top", canvas->transform(), {300, 300}, {100, 100}, Color::White());
  auto upper = MakeCanvas("Upper", 2000, 4000);
  // Created before alpha yet listed ahead of it, since its canvas is drawn over the other one.
  auto above = MakeImage("above", upper->transform(), {300, 300}, {50, 50}, Color::White());
  auto ghost = MakeImage("ghost", canvas->transform(), {300, 300}, {100, 100}, Color::White());
  // Same size and place as top, but it must not show up in any result.
  ghost->raycastTarget = false;
  // Left half transparent: alpha threshold lets hits through there.
  auto tex = Texture::Create(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) tex->SetPixel(x, y, Color(1, 1, 1, x < 8 ? 0.f : 1.f));
  auto alpha = MakeImage("alpha", canvas->transform(), {300, 300}, {80, 80}, Color::White());
  alpha->SetSprite(Sprite::Create(tex));
  alpha->alphaHitTestMinimumThreshold = 0.5f;
  Frame();
  std::vector<RaycastResult> hits;
  // Refills the shared hits vector on each call, so a test can look at the raw results afterwards.
  // Old entries do not remain: a miss leaves it empty.
  auto names = [&](Vec2 p) {
    EventSystem::Instance().RaycastAll(p, hits);
    std::vector<std::string> n;
    for (auto& h : hits) n.push_back(h.gameObject->name());
    return n;
  };
  EXPECT_EQ(names(At(310, 300)), (std::vector<std::string>{"above", "alpha", "top", "middle", "bottom"}));
  // Offset -20 falls in alpha's left half, where the pixel alpha of 0 is under the 0.5 threshold,
  // so the ray goes on to top.
  EXPECT_EQ(names(At(280, 300)), (std::vector<std::string>{"above", "top", "middle", "bottom"}));
  // Offset 80 is outside top (50) but inside middle (100).
  EXPECT_EQ(names(At(380, 300)), (std::vector<std::string>{"middle", "bottom"}));
  EXPECT_TRUE(names(At(700, 1000)).empty());
  EXPECT_EQ(hits.size(), 0u);
  // Called only to refill hits; offset 140 leaves just bottom.
  names(At(440, 300));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_TRUE(hits[0].gameObject->CompareTag("Map"));
  // A filter on a parent blocks it and everything below it.
  middle->gameObject()->AddComponent<BlockAll>();
  // As a child of middle, top now falls under its filter too. The sibling alpha does not.
  top->transform()->SetParent(middle->transform());
  Frame();
  EXPECT_EQ(names(At(380, 300)), (std::vector<std::string>{"bottom"}));
  EXPECT_EQ(names(At(310, 300)), (std::vector<std::string>{"above", "alpha", "bottom"}));
  // A canvas without a raycaster takes no hits.
  upper->gameObject()->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  EXPECT_EQ(names(At(310, 300)), (std::vector<std::string>{"alpha", "bottom"}));
}

TEST_F(PointerEvents, TwoFingersDragTwoElementsIndependently) {
  auto a = MakeImage("A", canvas->transform(), {200, 300}, {150, 150}, Color::White());
  auto b = MakeImage("B", canvas->transform(), {550, 300}, {150, 150}, Color::White());
  Rec(a);
  Rec(b);
  Frame();
  // The two gestures are interleaved and the second finger lifts first, so press, hover and drag
  // state must be kept per pointer id.
  TestInput::PointerDown(0, At(200, 300));
  TestInput::PointerDown(1, At(550, 300));
  // Thirty units start a drag but stay inside the element, which reaches 75 from its centre.
  TestInput::PointerMove(0, At(200, 330));
  TestInput::PointerMove(1, At(550, 330));
  TestInput::PointerUp(1, At(550, 330));
  TestInput::PointerUp(0, At(200, 330));
  Frame();
  std::vector<std::string> ofB;
  for (auto& s : log)
    if (s.rfind("B:", 0) == 0) ofB.push_back(s);
  // Released over itself: the press still counts as a click, then the drag ends.
  EXPECT_EQ(ofB, (std::vector<std::string>{"B:enter#1", "B:down#1", "B:begin#1", "B:drag#1", "B:up#1",
                                           "B:click#1", "B:end#1", "B:exit#1"}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "A:begin#0"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "A:end#0"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "A:down#1"), 0);
}

TEST_F(PointerEvents, SdlMouseAndTouchEventsTakeTheSamePath) {
  auto btnImg = MakeImage("Button", canvas->transform(), {384, 683}, {300, 150}, Color::White());
  auto btn = btnImg->gameObject()->AddComponent<Button>();
  int clicks = 0;
  btn->onClick.AddListener([&] { ++clicks; });
  Frame();
  // Goes in as an SDL event, unlike PointerDown. Press and release get separate frames so that the
  // pressed colour can be seen between them.
  TestInput::PushMouseButton(true, 384, 683);
  Frame();
  EXPECT_EQ(btnImg->canvasRendererColor(), btn->colors.pressedColor);
  TestInput::PushMouseButton(false, 390, 690);
  Frame();
  EXPECT_EQ(clicks, 1);
  // SDL gives touch positions as fractions of the window, hence the division by 768 and 1366: both
  // come to 0.5, the button's centre.
  TestInput::PushTouch(SDL_FINGERDOWN, 77, 384.f / 768, 683.f / 1366);
  TestInput::PushTouch(SDL_FINGERUP, 77, 384.f / 768, 683.f / 1366);
  Frame();
  EXPECT_EQ(clicks, 2);
  btn->SetInteractable(false);
  TestInput::PointerDown(0, At(384, 683));
  TestInput::PointerUp(0, At(384, 683));
  Frame();
  // The disabled button got a full press and release, yet the count stays at 2.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(btnImg->canvasRendererColor(), btn->colors.disabledColor);
}

TEST_F(PointerEvents, AHandlerThatResetsOrThrowsDoesNotBreakTheQueue) {
  auto btnImg = MakeImage("Button", canvas->transform(), {384, 683}, {300, 150}, Color::White());
  auto btn = btnImg->gameObject()->AddComponent<Button>();
  int clicks = 0;
  // Runs first and throws; the second listener must still be called for clicks to reach 1.
  btn->onClick.AddListener([&] { throw std::runtime_error("listener failed"); });
  btn->onClick.AddListener([&] {
    ++clicks;
    // Happens while the release of pointer 0 is being handled, with the press of pointer 1 still
    // waiting in the queue.
    EventSystem::Instance().Reset();  // e.g. a scene change from a click
  });
  Frame();
  TestInput::PointerDown(0, At(384, 683));
  TestInput::PointerUp(0, At(384, 683));
  TestInput::PointerDown(1, At(384, 683));  // dropped by the reset
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(EventSystem::Instance().GetPointer(1), nullptr);
  // The same pointer id works again after the reset, with no press left over from before.
  TestInput::PointerDown(0, At(384, 683));
  TestInput::PointerUp(0, At(384, 683));
  Frame();
  EXPECT_EQ(clicks, 2);
}
