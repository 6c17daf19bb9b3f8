// Headless picture checks of what the presentation modules fix visibly: the loading
// transition, the panel scale-in, the gray effect and the stencil mask.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/Renderers.h"
#include "engine/ui/Text.h"
#include "framework/ui/Orv_FrameLoadingPanel.h"
#include "framework/ui/Orv_Mod_UI.h"
#include "framework/ui/Orv_UIImage.h"
#include "framework/ui/Orv_UIPointClick.h"
#include "framework/ui/Orv_ViewHelpers.h"
#include "tests/framework/ui/FakeResources.h"
#include "tests/framework/ui/UiTestRig.h"

using namespace Orv_Runtime;

namespace {

// Ramp textures read from the content folder, as the texture module would hand them out.
class FileLocalTex : public uitest::FakeLocalTex {
 public:
  // Loads the real ramp image, because the transition's shape on screen depends on its pixels. A
  // missing file fails the test with the loader's message, but the callback still runs. Only the
  // callback form reads files; the async one keeps the blank texture of the base fake.
  void LoadTexture(const std::string& address, Orv_TextureCallback cb) override {
    ++Ledger.Loads[address];
    std::string error;
    auto tex = engine::Texture::LoadFile(std::string(QUILLET_SOURCE_DIR) + "/content/" + address, &error);
    EXPECT_TRUE(tex) << error;
    cb(tex, address);
  }
};

// Anchors at opposite corners with a zero size delta make the rect equal to its parent, so it
// fills the screen at any resolution.
engine::GameObjectPtr FullScreen(const std::string& name, engine::Transform* parent = nullptr) {
  auto obj = engine::GameObject::Create(name, parent);
  obj->transform()->SetAnchors({0, 0}, {1, 1});
  obj->transform()->SetSizeDelta({0, 0});
  return obj;
}

class PL_Card : public Orv_UIAniPanel {
 public:
  PL_Card() {
    _m_TemplatePath = "Test/Card.prefab";
    _m_LayerName = Orv_UILayerNames::NormalOne;
  }
  void OnCreated() override {
    Orv_UIAniPanel::OnCreated();
    // Picks the child that the scale-in animates. The name must match the one in the Card
    // template.
    _m_AniNode = GetViewComponent<Orv_UIViewComponent>("Node");
  }
};

class RenderTest : public uitest::UiRig {
 protected:
  // The file-backed textures supply the ramps, and the material fake supplies the gray material
  // for addresses containing Gray.
  void InstallMore() override {
    Orv::InstallModule(Orv_ModSlot::LocalTex, [] { return std::make_unique<FileLocalTex>(); });
    Orv::InstallModule(Orv_ModSlot::Mat, [] { return std::make_unique<uitest::FakeMaterial>(); });
  }
  void SetUp() override {
    std::string error;
    // Comes before the rig's set-up, so a machine without a renderer skips the test rather than
    // failing it.
    if (!engine::InitHeadlessPresentation(error)) GTEST_SKIP() << "no headless renderer: " << error;
    uitest::UiRig::SetUp();
    auto root = Orv::Instance();
    root->Initialize(nullptr);
    // Initialisation takes a varying number of frames. The loop stops as soon as it is done and
    // gives up after five, so a stuck module fails the assertion instead of hanging.
    for (int i = 0; i < 5 && !root->IsInitialization(); ++i) Run(1);
    ASSERT_TRUE(root->IsInitialization());
    m_Gobj->Templates["Panels/Common/Prefabs/FrameLoadingPanel.prefab"] = [] {
      auto root = FullScreen("FrameLoadingPanel");
      // Pure red marks the area covered by the loading screen, which lets the tests judge coverage
      // from single pixels.
      FullScreen("Image", root->transform())->AddComponent<engine::Image>()->SetColor({1, 0, 0, 1});
      auto loading = engine::GameObject::Create("Loading", root->transform());
      engine::GameObject::Create("Text", loading->transform())->AddComponent<engine::Text>();
      // Zero alpha keeps the bar from changing the sampled colours.
      engine::GameObject::Create("Bar", loading->transform())
          ->AddComponent<engine::Image>()
          ->SetColor({0, 0, 0, 0});
      return root;
    };
    m_Gobj->Templates["Test/Card.prefab"] = [] {
      auto root = FullScreen("Card");
      auto node = engine::GameObject::Create("Node", root->transform());
      // Centred on the design point 384, 683, the blue square reaches 200 units to each side at
      // full scale. The scale-in test picks its sample points from this.
      node->transform()->SetSizeDelta({400, 400});
      node->AddComponent<engine::Image>()->SetColor({0, 0, 1, 1});
      return root;
    };
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine::RunPresentationFrame();
  }
  // Pixel at design coordinates from the bottom-left.
  static engine::Color At(const engine::TexturePtr& frame, float x, float y) {
    // Scales from the 768 by 1366 design to the size of the capture. In a frame 384 pixels wide,
    // for example, x = 384 reads column 192.
    const float sx = frame->width() / 768.f, sy = frame->height() / 1366.f;
    return frame->GetPixel(static_cast<int>(x * sx), static_cast<int>(y * sy));
  }
  // The margin of 0.1 allows for rounding and blending in the captured colours.
  static bool IsRed(engine::Color c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; }
  static bool IsBlue(engine::Color c) { return c.b > 0.9f && c.r < 0.1f && c.g < 0.1f; }
};

TEST_F(RenderTest, TheLoadingTransitionSweepsFromTheTopLeftAndCoversTheScreen) {
  Orv::UI->OpenPanel<Orv_FrameLoadingPanel>();
  auto panel = Orv::UI->GetPanel<Orv_FrameLoadingPanel>();
  ASSERT_TRUE(panel);
  Run(1);
  auto open = engine::CaptureFrame();
  ASSERT_TRUE(open);
  EXPECT_FALSE(IsRed(At(open, 384, 683)));  // _Blend near 0: nothing covered yet

  Run(9);
  auto mid = engine::CaptureFrame();
  // Y counts from the bottom, so 1346 is near the top edge. Part way through, the top-left corner
  // must be covered while the opposite one is still open, which fixes the direction of the sweep.
  const bool topLeft = IsRed(At(mid, 20, 1346)), bottomRight = IsRed(At(mid, 748, 20));
  EXPECT_TRUE(topLeft);
  EXPECT_FALSE(bottomRight);

  Run(15);
  ASSERT_TRUE(panel->IsEnter);
  auto covered = engine::CaptureFrame();
  // Three corners and the centre are sampled, including the bottom right, which the earlier
  // capture showed open.
  for (auto [x, y] : {std::pair{20.f, 20.f}, {384.f, 683.f}, {748.f, 1346.f}, {748.f, 20.f}})
    EXPECT_TRUE(IsRed(At(covered, x, y))) << x << "," << y;

  panel->QuitLoading(nullptr);
  // Enough frames for the quit transition to finish and for the panel to hide itself, which the
  // last check needs.
  Run(40);
  auto closed = engine::CaptureFrame();
  EXPECT_FALSE(IsRed(At(closed, 384, 683)));
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(RenderTest, AScaleInPanelGrowsFromItsCentre) {
  Orv::UI->OpenPanel<PL_Card>();
  Run(2);
  auto early = engine::CaptureFrame();
  // At full scale this point lies inside the square, 150 of 200 units from the centre. Finding no
  // blue there means the scale is still below 0.75.
  EXPECT_FALSE(IsBlue(At(early, 384 + 150, 683 + 150)));  // still small
  Run(20);
  auto shown = engine::CaptureFrame();
  EXPECT_TRUE(IsBlue(At(shown, 384, 683)));
  // Blue at 190 units and none at 210 places the edge between them, so the final scale lies
  // between 0.95 and 1.05.
  EXPECT_TRUE(IsBlue(At(shown, 384 + 190, 683 + 190)));
  EXPECT_FALSE(IsBlue(At(shown, 384 + 210, 683 + 210)));
}

TEST_F(RenderTest, GrayTurnsColourToItsLuminance) {
  auto layer = Orv::UI->GetLayerTransform(Orv_UILayerNames::NormalTwo);
  auto obj = FullScreen("Gray", layer);
  obj->AddComponent<engine::Image>()->SetColor({1, 0, 0, 1});
  auto owner = Orv_Entity::Create<Orv_UIViewContainer>(obj->transform());
  // The empty path refers to the container's own object, which carries the image.
  auto image = owner->GetViewComponent<Orv_UIImage>("");
  Run(1);
  // Confirms the starting colour, so the later gray cannot come from an image that was never red.
  EXPECT_TRUE(IsRed(At(engine::CaptureFrame(), 384, 683)));
  image->SetGray(true);
  Run(1);
  auto c = At(engine::CaptureFrame(), 384, 683);
  // Equal channels make the pixel gray. The lower bound on red then rules out black, which would
  // pass the two comparisons as well.
  EXPECT_NEAR(c.r, c.g, 0.02f);
  EXPECT_NEAR(c.g, c.b, 0.02f);
  EXPECT_GT(c.r, 0.05f);
}

TEST_F(RenderTest, AnEqualMaskItemDrawsOnlyInsideItsMask) {
  auto layer = Orv::UI->GetLayerTransform(Orv_UILayerNames::NormalTwo);
  auto holder = FullScreen("Masked", layer);
  auto maskObject = engine::GameObject::Create("Mask", holder->transform());
  // The mask reaches 100 units from the centre to each side; the sample offsets 90 and 110 lie
  // just inside and just outside it.
  maskObject->transform()->SetSizeDelta({200, 200});
  auto mask = maskObject->AddComponent<RectMask3D>();
  mask->m_Material = engine::Material::Create("UI/StencilMask");
  auto item = engine::GameObject::Create("Item", holder->transform());
  // A mesh takes its size from the scale rather than from a size delta. The item must extend
  // beyond the mask, and the sample at 250 units in the unclipped frame proves that it does.
  item->transform()->SetLocalScale({600, 600, 1});
  auto renderer = item->AddComponent<engine::MeshRenderer>();
  renderer->color = {0, 1, 0, 1};
  // Draws the item after the mask, since the stencil has to be written before the item can be
  // tested against it.
  renderer->sortingOrder = 1;
  renderer->SetSharedMaterial(engine::Material::Create());
  auto maskItem = item->AddComponent<RectMaskItem3D>();
  auto isGreen = [](engine::Color c) { return c.g > 0.9f && c.r < 0.1f && c.b < 0.1f; };

  Run(2);  // Always: unclipped
  auto unclipped = engine::CaptureFrame();
  EXPECT_TRUE(isGreen(At(unclipped, 384, 683)));
  EXPECT_TRUE(isGreen(At(unclipped, 384 + 250, 683)));

  maskItem->SetType(MaskType::Equal);
  Run(1);
  auto clipped = engine::CaptureFrame();
  EXPECT_TRUE(isGreen(At(clipped, 384, 683)));
  // Off centre on both axes, so the mask is checked towards a corner and not just along the
  // horizontal line.
  EXPECT_TRUE(isGreen(At(clipped, 384 + 90, 683 + 90)));
  EXPECT_FALSE(isGreen(At(clipped, 384 + 250, 683)));
  EXPECT_FALSE(isGreen(At(clipped, 384 + 110, 683)));
}

TEST_F(RenderTest, DraggingMovesTheObjectWithThePointerOnScreen) {
  auto layer = Orv::UI->GetLayerTransform(Orv_UILayerNames::NormalOne);
  auto obj = engine::GameObject::Create("Piece", layer);
  obj->transform()->SetSizeDelta({100, 100});
  auto drag = obj->AddComponent<Orv_UIDrag>();
  Run(1);
  // Drags are given in screen pixels, so the camera of the object's own layer is needed to convert
  // positions both ways.
  engine::Camera* camera = Orv::UI->GetCamera(Orv_UILayerNames::NormalOne);
  ASSERT_NE(camera, nullptr);
  const engine::Vec3 before = camera->WorldToScreenPoint(obj->transform()->position());
  engine::PointerEventData e;
  // The event is filled by hand with the pressed object, its camera and a pointer position in
  // screen pixels. The press starts at the object's own screen point, so pointer and object should
  // move by the same amount.
  e.pointerPressRaycast.gameObject = obj;
  e.pointerPressRaycast.eventCamera = camera;
  e.position = {before.x, before.y};
  drag->OnBeginDrag(e);
  e.position = {before.x + 50, before.y + 20};
  drag->OnDrag(e);
  drag->OnEndDrag(e);
  // Sent after the drag has ended, so it must be ignored. Had it counted, the object would be 300
  // pixels from its start rather than 50.
  e.position = {before.x + 300, before.y};
  drag->OnDrag(e);  // not dragging any more
  const engine::Vec3 after = camera->WorldToScreenPoint(obj->transform()->position());
  // Half a pixel is allowed for the conversion from screen to world and back.
  EXPECT_NEAR(after.x - before.x, 50, 0.5);
  EXPECT_NEAR(after.y - before.y, 20, 0.5);
  EXPECT_FALSE(drag->IsDragging());
}

TEST_F(RenderTest, InvisibleHitAreasDrawNothingButCatchPointerHits) {
  auto layer = Orv::UI->GetLayerTransform(Orv_UILayerNames::NormalOne);
  auto empty = FullScreen("Blocker", layer);
  empty->AddComponent<Orv_UIEmptyImage>();
  auto poly = engine::GameObject::Create("Poly", layer);
  poly->transform()->SetSizeDelta({200, 200});
  auto click = poly->AddComponent<Orv_PolygonClick>();
  // A triangle in the lower-left half of the rect.
  poly->AddComponent<Orv_PolygonCollider2D>()->points = {{-100, -100}, {100, -100}, {-100, 100}};
  Run(2);
  auto frame = engine::CaptureFrame();
  auto c = At(frame, 384, 683);
  EXPECT_FALSE(c.r > 0.9f && c.g > 0.9f && c.b > 0.9f);  // nothing white drawn
  engine::Camera* camera = Orv::UI->GetCamera(Orv_UILayerNames::NormalOne);
  // The component draws nothing, yet its hit test must still answer true; that is how it blocks
  // input.
  EXPECT_TRUE(empty->GetComponent<Orv_UIEmptyImage>()->Raycast({100, 100}, camera));
  // The polygon's slanted edge is the line x + y = 0 through the centre. Offset -50, -50 lies
  // below it and hits. Offset 60, 60 lies above it and misses, although it is still inside the 200
  // by 200 rect.
  EXPECT_TRUE(click->IsRaycastLocationValid({384 - 50, 683 - 50}, camera));
  EXPECT_FALSE(click->IsRaycastLocationValid({384 + 60, 683 + 60}, camera));
  // The very point accepted above is refused once the raycast target is off, so the flag overrides
  // the shape.
  click->raycastTarget = false;
  EXPECT_FALSE(click->IsRaycastLocationValid({384 - 50, 683 - 50}, camera));
}

}  // namespace
