/*
 * Runs guide nodes through the guide module's queue, from waiting through start and update to
 * disposal. The fixture supplies templates for the arrow view and the top mask, plus an enabled
 * parent entity to which guides attach by its id. Guides write their hooks to a shared log, and
 * the recycled objects show whether each view was given back once. Queued guides start only on a
 * tick, so tests step frames between their actions.
 */
#include <gtest/gtest.h>

#include "framework/ui/Orv_BaseGuideNode.h"
#include "framework/ui/Orv_FrameLoadingPanel.h"
#include "framework/ui/Orv_Mod_Guide.h"
#include "framework/ui/Orv_UIEmptyComponent.h"
#include "tests/framework/ui/UiTestRig.h"

using namespace Orv_Runtime;

namespace {

class ArrowGuide : public Orv_BaseGuideNode {
 public:
  ArrowGuide(std::string name, uint64_t parent, std::vector<std::string>* log) : m_Log(log) {
    Name = std::move(name);
    _m_TemplatePath = "Guide/Arrow.prefab";
    // The parent is given as an entity id rather than a pointer, so that entity has to exist when
    // the guide starts.
    _m_ParentEntityID = parent;
  }
  void Init() override { m_Log->push_back("init " + Name); }
  void OnCreated() override {
    Orv_BaseGuideNode::OnCreated();
    // The guide marks its own view as created once the base hook has run.
    IsCreated = true;
    m_Log->push_back("created " + Name);
  }
  void OnUpdate(float, float) override { ++Updates; }
  int Updates = 0;

 private:
  std::vector<std::string>* m_Log;
};

class GuideTest : public uitest::UiRig {
 protected:
  void SetUp() override {
    uitest::UiRig::SetUp();
    BringUp();
    // Keyed by the path that ArrowGuide sets in its constructor; the two strings must stay equal.
    m_Gobj->Templates["Guide/Arrow.prefab"] = [] { return engine::GameObject::Create("Arrow"); };
    m_Gobj->Templates["Panels/Common/Prefabs/TopMaskPanel.prefab"] = [] {
      auto root = engine::GameObject::Create("TopMaskPanel");
      root->AddComponent<Orv_UIEmptyImage>();
      return root;
    };
    m_ParentObject = engine::GameObject::Create("Board");
    m_Parent = Orv_Entity::Create(m_ParentObject->transform());
    m_Parent->OnCreated();
    m_Parent->OnEnabled();
  }
  std::shared_ptr<ArrowGuide> Make(const std::string& name) {
    // The guide keeps a plain pointer to the fixture's log and must not run hooks after the
    // fixture is gone.
    return std::make_shared<ArrowGuide>(name, m_Parent->EntityID(), &m_Log);
  }
  Orv_Mod_Guide& Guide() { return *static_cast<Orv_Mod_Guide*>(Orv::Guide); }
  std::vector<std::string> m_Log;
  engine::GameObjectPtr m_ParentObject;
  std::shared_ptr<Orv_Entity> m_Parent;
};

TEST_F(GuideTest, GuidesRunOneAtATimeAndTheNextStartsOnTheTickTheFirstEnds) {
  auto first = Make("first");
  auto second = Make("second");
  Orv::Guide->EnqueueGuide(first);
  Orv::Guide->EnqueueGuide(second);
  // Queueing alone starts nothing: there is no current guide until the first frame, yet input
  // logic already sees guiding in progress.
  EXPECT_TRUE(Orv::Guide->IsGuiding());  // waiting guides count
  EXPECT_EQ(Orv::Guide->GetCurGuide(), nullptr);
  Frame();
  EXPECT_EQ(Orv::Guide->GetCurGuide(), first);
  EXPECT_EQ(m_Log, (std::vector<std::string>{"init first", "created first"}));
  ASSERT_TRUE(first->Root());
  EXPECT_EQ(first->Root()->parent(), m_ParentObject->transform());
  EXPECT_TRUE(m_Parent->HasChild<ArrowGuide>());
  // The top mask covers input until the view is ready, then closes on its next tick.
  auto mask = Orv::UI->GetPanel<Orv_TopMaskPanel>();
  ASSERT_TRUE(mask);
  Frame();
  EXPECT_FALSE(mask->gameObject()->activeSelf());
  EXPECT_GT(first->Updates, 0);

  first->IsEnd = true;
  // A single frame both ends the first guide and starts the second, leaving no tick without a
  // guide in between.
  Frame();
  EXPECT_EQ(Orv::Guide->GetCurGuide(), second);
  EXPECT_TRUE(first->IsDisposed());
  // Clean-up ran once although the parent's removal disposes the node again.
  EXPECT_EQ(m_Gobj->Recycled.size(), 1u);
  const auto* children = m_Parent->GetChild<ArrowGuide>();
  ASSERT_NE(children, nullptr);
  // The parent must have let go of the first guide, so its list for this type holds just the
  // second.
  ASSERT_EQ(children->size(), 1u);
  EXPECT_EQ(children->front(), second);
}

TEST_F(GuideTest, EndingByNameAndEndingAll) {
  Orv::Guide->EnqueueGuide(Make("a"));
  Orv::Guide->EnqueueGuide(Make("b"));
  Orv::Guide->EnqueueGuide(Make("c"));
  Frame();
  Orv::Guide->EndCurGuide("b");  // not the current one: nothing happens
  EXPECT_EQ(Orv::Guide->GetCurGuide()->Name, "a");
  // Ending by name acts at once, without waiting for a tick, but the follow-up does not start
  // until the next frame.
  Orv::Guide->EndCurGuide("a");
  EXPECT_EQ(Orv::Guide->GetCurGuide(), nullptr);
  EXPECT_EQ(Guide().WaitingCount(), 2u);
  Frame();  // the next one starts on the next tick
  EXPECT_EQ(Orv::Guide->GetCurGuide()->Name, "b");
  // Here b is current and c still waits. Both go, but only a and b ever had a view, so two objects
  // are recycled rather than three.
  Orv::Guide->EndAllGuide();
  EXPECT_FALSE(Orv::Guide->IsGuiding());
  EXPECT_EQ(m_Gobj->Recycled.size(), 2u);
  // With nothing current, ending all keeps the queue.
  Orv::Guide->EnqueueGuide(Make("d"));
  Orv::Guide->EndAllGuide();
  EXPECT_EQ(Guide().WaitingCount(), 1u);
}

TEST_F(GuideTest, ShowTimeCountsRealTimeWhenAsked) {
  auto g = Make("timed");
  Orv::Guide->EnqueueGuide(g);
  Frame();
  g->StartShowTime(3, true);
  // 170 frames of 1/60 s make about 2.83 s, just short of the three asked for. Twenty more bring
  // it to about 3.17 s. The second argument is zero throughout, so only real time can have ended
  // the guide.
  for (int i = 0; i < 170; ++i) Frame(1.f / 60, 0.f);  // 2.8 s with the game paused
  EXPECT_FALSE(g->IsEnd);
  for (int i = 0; i < 20; ++i) Frame(1.f / 60, 0.f);
  EXPECT_TRUE(g->IsEnd);
  // Running out of time only sets IsEnd; one more frame lets the module remove the guide.
  Frame(1.f / 60, 0.f);
  EXPECT_FALSE(Orv::Guide->IsGuiding());
}

}  // namespace
