/*
 * Runs UI view components and behaviours on a live "piece" object and checks what they leave on
 * it: canvases, raycasters, renderer orders, stencil values, text vertices and transforms. The
 * fixture wraps that object in a view container, and tests obtain the sort-order and depth
 * components through the container, while plain behaviours are added to the object directly.
 * Canvas orders are requested first and land when Frame() runs, so those tests step a frame before
 * looking. Renderer orders and mask setters are checked without such a step.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Renderers.h"
#include "engine/ui/Text.h"
#include "framework/ui/Orv_SortOrderSet.h"
#include "framework/ui/Orv_ViewHelpers.h"
#include "tests/framework/ui/UiTestRig.h"

using namespace Orv_Runtime;

namespace {

class SortOrderTest : public uitest::UiRig {
 protected:
  // The rig has to be up before the container exists, and the container gets OnCreated and then
  // OnEnabled by hand because the test creates it directly.
  void SetUp() override {
    uitest::UiRig::SetUp();
    BringUp();
    m_Object = engine::GameObject::Create("piece");
    m_Owner = Orv_Entity::Create<Orv_UIViewContainer>(m_Object->transform());
    m_Owner->OnCreated();
    m_Owner->OnEnabled();
  }
  engine::GameObjectPtr m_Object;
  std::shared_ptr<Orv_UIViewContainer> m_Owner;
};

TEST_F(SortOrderTest, OrdersApplyOneFrameLaterInCallOrder) {
  auto set = m_Owner->GetViewComponent<Orv_SortOrderSet>("");
  auto first = set->SetUISortOrder(2001, true);
  auto second = set->SetUISortOrder(2002, true);
  // Nothing is touched during the call itself. Both requests are still pending here, so the canvas
  // appears only after the frame below.
  EXPECT_EQ(m_Object->GetComponent<engine::Canvas>(), nullptr);
  Frame();
  ASSERT_TRUE(first.IsDone() && second.IsDone());
  auto canvas = m_Object->GetComponent<engine::Canvas>();
  ASSERT_TRUE(canvas);
  EXPECT_TRUE(canvas->overrideSorting());
  // Requests made in one frame run in call order, so 2001 is overwritten by 2002. They share one
  // canvas and one raycaster, which is why both added counts are 1 and not 2.
  EXPECT_EQ(canvas->sortingOrder(), 2002);
  EXPECT_EQ(set->m_UISortOrder, 2002);
  EXPECT_EQ(set->AddedCanvasCount(), 1u);
  EXPECT_EQ(set->AddedRaycasterCount(), 1u);
  EXPECT_EQ(m_Object->GetComponents<engine::GraphicRaycaster>().size(), 1u);
}

TEST_F(SortOrderTest, TemplateRaycasterIsRemovedWithoutRaycastAndAddedOnesGoOnDisposal) {
  auto templateCanvas = m_Object->AddComponent<engine::Canvas>();
  m_Object->AddComponent<engine::GraphicRaycaster>();
  auto set = m_Owner->GetViewComponent<Orv_SortOrderSet>("");
  set->SetUISortOrder(5, false);
  Frame();
  // Passing false removes even a raycaster the component did not add, here the one that came with
  // the template.
  EXPECT_EQ(m_Object->GetComponent<engine::GraphicRaycaster>(), nullptr);
  EXPECT_EQ(set->AddedCanvasCount(), 0u);  // the template's canvas is used, not recorded
  set->SetUISortOrder(6, true);
  Frame();
  auto added = m_Object->GetComponent<engine::GraphicRaycaster>();
  ASSERT_TRUE(added);
  EXPECT_EQ(set->AddedRaycasterCount(), 1u);
  // Removing the component undoes only what it recorded as added. The raycaster from the second
  // request goes, while the template's canvas was never recorded and stays.
  m_Owner->RemoveViewComponent<Orv_SortOrderSet>("");
  Frame();
  EXPECT_EQ(m_Object->GetComponent<engine::GraphicRaycaster>(), nullptr);
  EXPECT_EQ(m_Object->GetComponent<engine::Canvas>(), templateCanvas);  // left alone
}

TEST_F(SortOrderTest, AMissingChildPathChangesNothing) {
  engine::GameObject::Create("Body", m_Object->transform());
  auto set = m_Owner->GetViewComponent<Orv_SortOrderSet>("");
  auto missing = set->SetChildUISortOrder(9, "Nope", true);
  auto body = set->SetChildUISortOrder(9, "Body", false);
  Frame();
  // A path that finds no child gives a false result and adds no canvas, so the single added canvas
  // counted below belongs to "Body".
  EXPECT_FALSE(missing.Result());
  EXPECT_TRUE(body.Result());
  EXPECT_EQ(set->AddedCanvasCount(), 1u);
  EXPECT_EQ(set->m_UISortOrder, 0);  // children do not change the own order
  EXPECT_EQ(m_Object->transform()->Find("Body")->gameObject()->GetComponent<engine::Canvas>()->sortingOrder(),
            9);
}

TEST_F(SortOrderTest, RendererOrdersReachInactiveChildren) {
  auto child = engine::GameObject::Create("Mesh", m_Object->transform());
  auto mesh = child->AddComponent<engine::MeshRenderer>();
  child->SetActive(false);
  auto sprite = m_Object->AddComponent<engine::SpriteRenderer>();
  auto set = m_Owner->GetViewComponent<Orv_SortOrderSet>("");
  // Both setters act at once, with no frame in between, and the search includes the child that was
  // deactivated above.
  set->SetRenderSortOrder(42);
  set->SetSpriteRenderSortOrder(43);
  EXPECT_EQ(mesh->sortingOrder, 42);
  EXPECT_EQ(sprite->sortingOrder, 43);
  // The two setters share this field, so the later sprite call replaces 42 with 43 although the
  // mesh keeps 42.
  EXPECT_EQ(set->m_RenderSortOrder, 43);
}

TEST_F(SortOrderTest, RaycastFilterWithoutPredicateBlocksEverything) {
  auto filter = m_Object->AddComponent<Orv_UICanvasRaycastFilter>();
  // With no check action set the filter rejects every location. Once one is set its answer is
  // returned as is, so x = 1 passes and x = -1 does not.
  EXPECT_FALSE(filter->IsRaycastLocationValid({1, 1}, nullptr));
  filter->SetCheckAction([](engine::Vec2 p, engine::Camera*) { return p.x > 0; });
  EXPECT_TRUE(filter->IsRaycastLocationValid({1, 1}, nullptr));
  EXPECT_FALSE(filter->IsRaycastLocationValid({-1, 1}, nullptr));
}

TEST_F(SortOrderTest, MaskItemsTakeTheirStencilSettings) {
  auto child = engine::GameObject::Create("Quad", m_Object->transform());
  auto renderer = child->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(engine::Material::Create());
  auto item = m_Object->AddComponent<RectMaskItem3D>();
  Frame();  // before the first frame: refreshed with the defaults
  EXPECT_EQ(renderer->material()->GetInt("_StencilComp"), 8);
  EXPECT_EQ(renderer->material()->GetInt("_ID"), 1);
  // After the first refresh each setter writes through to the renderer's material immediately, so
  // no further frame is needed before reading it.
  item->SetType(MaskType::Equal);
  item->SetId(2);
  EXPECT_EQ(renderer->material()->GetInt("_StencilComp"), 3);
  EXPECT_EQ(renderer->material()->GetInt("_ID"), 2);

  auto mask = m_Object->AddComponent<RectMask3D>();
  // The quad is scaled to the rect, so a width of 200 shows up as an x scale of 200.
  m_Object->transform()->SetSizeDelta({200, 100});
  mask->SetID(2);
  ASSERT_TRUE(mask->MaskQuad());
  EXPECT_EQ(mask->MaskQuad()->name(), "_Mask3D");
  EXPECT_EQ(mask->MaskQuad()->transform()->localScale().x, 200.f);
  EXPECT_EQ(mask->MaskQuad()->GetComponent<engine::MeshRenderer>()->material()->GetInt("_ID"), 2);
  mask->Refresh();  // reuses its quad
  // The two children are "Quad" and the mask's own quad. A refresh that built a new quad would
  // make this 3.
  EXPECT_EQ(m_Object->transform()->childCount(), 2);
}

TEST_F(SortOrderTest, TextWaveWithZeroStrengthStaysStill) {
  auto text = m_Object->AddComponent<engine::Text>();
  text->SetText("wave");
  text->SetFontSize(40);
  m_Object->transform()->SetSizeDelta({400, 100});
  auto wave = m_Object->AddComponent<Orv_DynamicTmp>();
  wave->Strength = 0;
  // One frame must pass before the vertices are sampled, so that there is a laid-out mesh to
  // compare with.
  Frame();
  std::vector<float> ys;
  for (auto& v : text->Mesh().verts()) ys.push_back(v.position.y);
  for (int i = 0; i < 5; ++i) Frame();
  std::vector<float> now;
  for (auto& v : text->Mesh().verts()) now.push_back(v.position.y);
  // Compared exactly, without a tolerance: zero strength must add no offset at all over five
  // frames.
  EXPECT_EQ(ys, now);
  wave->Strength = 3.6f;
  Frame();
  std::vector<float> moved;
  for (auto& v : text->Mesh().verts()) moved.push_back(v.position.y);
  EXPECT_NE(moved, ys);
}

TEST_F(SortOrderTest, RotateSelfSpinsWithScaledTime) {
  auto spin = m_Object->AddComponent<Orv_RotateSelf>();
  // Sixty frames of 1/60 s make one second, which turns the object 5 degrees about y. The second
  // loop passes 0 as the scale, and the angle must not move.
  for (int i = 0; i < 60; ++i) Frame(1.f / 60);
  EXPECT_NEAR(m_Object->transform()->localEulerAngles().y, 5.f, 0.01f);
  for (int i = 0; i < 60; ++i) Frame(1.f / 60, 0.f);
  EXPECT_NEAR(m_Object->transform()->localEulerAngles().y, 5.f, 0.01f);
}

TEST_F(SortOrderTest, DepthCompensationChangesNothingUnderTheOrthographicCamera) {
  auto layer = Orv::UI->GetLayerTransform(Orv_UILayerNames::NormalOne);
  auto obj = engine::GameObject::Create("Deep", layer);
  obj->transform()->SetLocalPosition({10, 20, 30});
  obj->transform()->SetLocalScale({2, 2, 2});
  // Taken before the component is added, as the reference for the compensated position. Only x and
  // y are compared with it, and the scale must be 2 both while the component is attached and after
  // its removal.
  const engine::Vec3 pos = obj->transform()->position();
  auto adapt = m_Owner->GetViewComponent<Orv_Adapt3DCameraTo2DViewScaleAndPos>(obj->transform());
  EXPECT_EQ(obj->transform()->localScale().x, 2.f);
  EXPECT_FLOAT_EQ(obj->transform()->position().x, pos.x);
  EXPECT_FLOAT_EQ(obj->transform()->position().y, pos.y);
  m_Owner->RemoveViewComponent<Orv_Adapt3DCameraTo2DViewScaleAndPos>(obj->transform());
  EXPECT_EQ(obj->transform()->localScale().x, 2.f);
}

}  // namespace
