#include <string>
#include <vector>

#include "FakeModules.h"
#include "OrvTestRig.h"
#include "engine/tween/Tween.h"
#include "framework/core/Orv_EffectUtil.h"
#include "framework/core/Orv_Mod_Behavior.h"
#include "framework/core/Orv_Mod_Effect.h"

using namespace Orv_Runtime;

namespace {
struct Spark : Orv_BaseEffectEntity {
  Spark() { _m_TemplatePath = "Effects/Spark.prefab"; }
  int Enabled = 0;
  void OnEnabled() override {
    ++Enabled;
    Orv_BaseEffectEntity::OnEnabled();
  }
};
struct Marker : Orv_StatusEffectEntity {
  Marker() { _m_TemplatePath = "Effects/Marker.prefab"; }
};

class Effect_ : public OrvTestRig {
 protected:
  void SetUp() override {
    OrvTestRig::SetUp();
    Orv::InstallModule(Orv_ModSlot::Gobj, [] { return std::make_unique<FakeGobj>(); });
    Orv::InstallModule(Orv_ModSlot::UI, [] { return std::make_unique<FakeUI>(); });
    BringUp();
    m_Parent = Orv_Entity::Create(engine::GameObject::Create("Owner")->transform());
  }
  FakeGobj& Gobj() { return *FakeGobj::Current; }
  std::shared_ptr<Orv_Entity> m_Parent;
};
}  // namespace

TEST_F(Effect_, AddedEffectArrivesHiddenThenAttachesAndIsGivenBackByItsShowTimer) {
  auto spark = Orv::Effect->AddEffect<Spark>(m_Parent.get(), {});
  ASSERT_TRUE(spark);
  EXPECT_FALSE(spark->IsCreated);
  Gobj().DeliverAll();
  EXPECT_TRUE(spark->IsCreated);
  ASSERT_TRUE(spark->gameObject());
  EXPECT_EQ(spark->gameObject()->ParentObject(), m_Parent->gameObject());
  EXPECT_TRUE(spark->gameObject()->activeSelf()) << "activated by AddChild";
  EXPECT_EQ(spark->Enabled, 1);
  EXPECT_TRUE(m_Parent->HasChild<Spark>());

  spark->StartShowTime(2, false);
  Frame(1.5f);
  spark->StartShowTime(2, false);  // restarts the 2 s
  Frame(1.5f);
  EXPECT_FALSE(spark->IsInPool);
  Frame(0.6f);
  EXPECT_TRUE(spark->IsInPool);
  EXPECT_FALSE(m_Parent->HasChild<Spark>());
  EXPECT_EQ(Gobj().m_Released.size(), 1u) << "its instance goes back to the object module";
  EXPECT_FALSE(spark->IsCreated);
}

TEST_F(Effect_, StatusEffectsAreShownAgainInsteadOfAdded) {
  auto first = Orv::Effect->AddEffect<Orv_StatusEffectEntity>(m_Parent.get(), {});
  first->_m_TemplatePath = "Effects/Status.prefab";
  Gobj().DeliverAll();
  first->Hide();
  EXPECT_FALSE(first->gameObject()->activeSelf());
  auto again = Orv::Effect->AddEffect<Orv_StatusEffectEntity>(m_Parent.get(), {});
  EXPECT_EQ(again, nullptr);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_TRUE(Gobj().m_Pending.empty());
}

TEST_F(Effect_, RemoveEffectGivesBackEveryEffectOfTheClass) {
  std::vector<std::shared_ptr<Spark>> sparks;
  for (int i = 0; i < 3; ++i) sparks.push_back(Orv::Effect->AddEffect<Spark>(m_Parent.get(), {}));
  Gobj().DeliverAll();
  ASSERT_EQ(m_Parent->GetChild<Spark>()->size(), 3u);
  Orv::Effect->RemoveEffect<Spark>(m_Parent.get());
  for (auto& s : sparks) EXPECT_TRUE(s->IsInPool);
  EXPECT_TRUE(m_Parent->GetChild<Spark>()->empty());
  EXPECT_EQ(Gobj().m_Released.size(), 3u);
}

TEST_F(Effect_, AnEffectGivenBackWhileLoadingReleasesItsInstanceOnArrival) {
  auto spark = Orv::Effect->AddEffect<Spark>(m_Parent.get(), {});
  Orv::Effect->RemoveEffect(spark);
  Gobj().DeliverAll();
  EXPECT_FALSE(spark->IsCreated);
  EXPECT_FALSE(m_Parent->HasChild<Spark>());
  EXPECT_EQ(Gobj().m_Released.size(), 1u);

  auto failing = Orv::Effect->AddEffect<Spark>(nullptr, {});
  Gobj().DeliverAll(false);
  ASSERT_FALSE(m_Errors.empty());
  EXPECT_NE(m_Errors.back().find("load TemplatePath Effects/Spark.prefab fail"), std::string::npos);
}

TEST_F(Effect_, WaitCreateThenShowTimeSequence) {
  auto spark = Orv::Effect->AddEffect<Spark>(nullptr, {});
  int owner = 0;
  Orv::Behavior->Add(&owner, Orv_EffectUtil::GenWaitCreateAndSetShowTimeBehavior(spark, 1));
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_FALSE(spark->IsInPool);
  Gobj().DeliverAll();
  EXPECT_TRUE(spark->gameObject()->activeSelf()) << "without a parent: created and shown";
  Frame(0.1f);  // the wait sees it created
  Frame(0.1f);  // the sequence moves on: the show timer starts (after this frame's Timer tick)
  Frame(0.9f);
  EXPECT_FALSE(spark->IsInPool);
  Frame(0.2f);
  EXPECT_TRUE(spark->IsInPool);
}

TEST_F(Effect_, WorldMoveRunsTheTweenThenFinishes) {
  auto spark = Orv::Effect->AddEffect<Spark>(nullptr, {});
  Gobj().DeliverAll();
  bool finished = false;
  int owner = 0;
  Orv::Behavior->Add(&owner, Orv_EffectUtil::GenWorldMoveBehavior(
                                 spark, {0, 0, 0}, {10, 0, 0}, 0.5f, [&] { finished = true; }, true,
                                 engine::Ease::Linear, 0.2f));
  for (int i = 0; i < 60 && !finished; ++i) {
    Frame(0.05f);
    engine::Tweens::Update(0.05f, 0.05f);
  }
  EXPECT_TRUE(finished);
  EXPECT_TRUE(spark->IsInPool);
}

TEST_F(Effect_, LayerConversionsAndSortOrders) {
  const engine::Vec3 p = Orv_EffectUtil::TurnWorldPosZToEffectLayer({3, 4, 9});
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 4);
  EXPECT_EQ(p.z, 300) << "z of the Effect layer object";
  const engine::Vec3 q = Orv_EffectUtil::TurnWorldPosZToLayer(Orv_UILayerNames::NormalOne, {8, 4, 0});
  EXPECT_FLOAT_EQ(q.x, 2);  // scale 400/100 = 4
  EXPECT_FLOAT_EQ(q.y, 1);
  EXPECT_EQ(Orv_EffectUtil::GetEffectSortOrder(EffectOrderLevel::Basic), 3000 + 200);
  EXPECT_EQ(Orv_EffectUtil::GetCardEffectSortOrder(EffectOrderLevel::Low), 2000 - 10);
}

TEST_F(Effect_, AnEffectKeptAfterItsParentIsFreedIsGivenBackWithoutItsParent) {
  auto spark = Orv::Effect->AddEffect<Spark>(m_Parent.get(), {});
  Gobj().DeliverAll();
  ASSERT_EQ(spark->Holder(), m_Parent.get());
  m_Parent.reset();
  EXPECT_EQ(spark->Holder(), nullptr);
  Orv::Effect->RemoveEffect(spark);
  EXPECT_TRUE(spark->IsInPool);
  EXPECT_EQ(Gobj().m_Released.size(), 1u);
}

// The effect module, not the caller, keeps an effect alive while it loads and shows.
TEST_F(Effect_, EffectsLetGoByTheCallerStillAppearAndAreGivenBack) {
  std::weak_ptr<Spark> attached = Orv::Effect->AddEffect<Spark>(m_Parent.get(), {});
  std::weak_ptr<Spark> alone = Orv::Effect->AddEffect<Spark>(nullptr, {});
  std::weak_ptr<Spark> failing = Orv::Effect->AddEffect<Spark>(nullptr, {});
  auto& pending = Gobj().m_Pending;
  ASSERT_EQ(pending.size(), 3u);
  auto failed = std::move(pending.back());
  pending.pop_back();
  Gobj().DeliverAll();
  failed.second(nullptr);

  ASSERT_FALSE(attached.expired());
  EXPECT_TRUE(attached.lock()->IsCreated);
  EXPECT_TRUE(m_Parent->HasChild<Spark>()) << "its parent holds it now";
  EXPECT_TRUE(failing.expired()) << "a failed load is not kept";

  ASSERT_FALSE(alone.expired());
  engine::GameObjectPtr shown = alone.lock()->gameObject()->shared_from_this();
  EXPECT_TRUE(shown->activeSelf());
  alone.lock()->StartShowTime(1, false);
  Frame(0.6f);
  EXPECT_TRUE(shown->activeSelf());
  Frame(0.6f);
  EXPECT_TRUE(alone.expired()) << "given back at the end of its show time";
  EXPECT_TRUE(shown->IsDestroyed()) << "its instance went back to the object module";
  EXPECT_EQ(static_cast<Orv_Mod_Effect*>(Orv::Effect)->KeptCount(), 0u);
}
