#include <string>
#include <vector>

#include "FakeModules.h"
#include "OrvTestRig.h"
#include "framework/core/Orv_Entity.h"
#include "framework/core/Orv_Mod_Entity.h"

using namespace Orv_Runtime;

namespace {
std::vector<std::string> g_EntityLog;

struct Part : Orv_EntityComponent {
  std::string Name = "Part";
  bool ThrowOnEnable = false;
  void OnCreated() override {
    g_EntityLog.push_back(Name + ".created");
    Orv_EntityComponent::OnCreated();
  }
  void OnEnabled() override {
    g_EntityLog.push_back(Name + ".enabled");
    if (ThrowOnEnable) throw std::runtime_error(Name + " failed");
    Orv_EntityComponent::OnEnabled();
  }
  void OnDisabled() override {
    g_EntityLog.push_back(Name + ".disabled");
    Orv_EntityComponent::OnDisabled();
  }
  void Dispose() override {
    g_EntityLog.push_back(Name + ".disposed");
    Orv_EntityComponent::Dispose();
  }
};
struct OtherPart : Part {
  OtherPart() { Name = "Other"; }
};
struct Mono : Orv_EntityMonoComponent {
  void Dispose() override {
    g_EntityLog.push_back("Mono.disposed");
    Orv_EntityMonoComponent::Dispose();
  }
};
struct ChildView : Orv_Entity {
  void OnCreated() override {
    g_EntityLog.push_back(std::string("child.created active=") +
                          (gameObject() && gameObject()->activeSelf() ? "1" : "0"));
    Orv_Entity::OnCreated();
  }
  void OnEnabled() override {
    g_EntityLog.push_back(std::string("child.enabled active=") +
                          (gameObject() && gameObject()->activeSelf() ? "1" : "0"));
    Orv_Entity::OnEnabled();
  }
  void OnDisabled() override {
    g_EntityLog.push_back("child.disabled");
    Orv_Entity::OnDisabled();
  }
  void Dispose() override {
    g_EntityLog.push_back("child.disposed");
    Orv_Entity::Dispose();
  }
};

class Entity_ : public OrvTestRig {
 protected:
  void SetUp() override {
    OrvTestRig::SetUp();
    BringUp();
    g_EntityLog.clear();
    m_Object = engine::GameObject::Create("View");
    engine::GameObject::Create("Icon", m_Object->transform());
  }
  engine::GameObjectPtr m_Object;
};
}  // namespace

TEST_F(Entity_, IdsAreSharedWithGetNewIdAndLookupsCheckTheClass) {
  auto a = Orv_Entity::Create(nullptr);
  const uint64_t spent = Orv::Entity->GetNewId();
  auto b = Orv_Entity::Create<ChildView>(nullptr);
  EXPECT_EQ(spent, a->EntityID() + 1);
  EXPECT_EQ(b->EntityID(), a->EntityID() + 2);
  EXPECT_EQ(Orv::Entity->GetEntity<ChildView>(b->EntityID()), b);
  EXPECT_EQ(Orv::Entity->GetEntity<ChildView>(a->EntityID()), nullptr);
  b->Dispose();
  EXPECT_EQ(Orv::Entity->GetEntity<Orv_Entity>(b->EntityID()), nullptr);
  const uint64_t dropped = Orv_Entity::Create(nullptr)->EntityID();  // released at once
  EXPECT_EQ(Orv::Entity->GetEntity<Orv_Entity>(dropped), nullptr);
}

TEST_F(Entity_, ComponentsAttachOnceAndFollowTheHolder) {
  auto view = Orv_Entity::Create(m_Object->transform());
  auto p = view->GetViewComponent<Part>("Icon");
  EXPECT_EQ(view->GetViewComponent<Part>("Icon"), p);
  EXPECT_EQ(g_EntityLog, std::vector<std::string>{"Part.created"}) << "holder disabled: OnCreated only";
  EXPECT_EQ(p->Holder(), view.get());
  EXPECT_EQ(p->Root(), m_Object->transform()->Find("Icon"));

  auto other = view->GetViewComponent<OtherPart>("", {1});
  other->SetActive(false);
  g_EntityLog.clear();
  view->SetEnabled(true);
  EXPECT_EQ(g_EntityLog, std::vector<std::string>{"Part.enabled"}) << "inactive components are skipped";

  g_EntityLog.clear();
  auto late = view->GetViewComponent<Part>("");  // holder enabled: created then enabled
  EXPECT_EQ(g_EntityLog, (std::vector<std::string>{"Part.created", "Part.enabled"}));

  EXPECT_EQ(view->GetViewComponent<Part>("Missing"), nullptr);
  ASSERT_FALSE(m_Errors.empty());
  EXPECT_TRUE(m_Errors.back().ends_with(" -- not found Missing"));

  g_EntityLog.clear();
  view->RemoveViewAllComponent<Part>();
  EXPECT_EQ(g_EntityLog,
            (std::vector<std::string>{"Part.disabled", "Part.disposed", "Part.disabled", "Part.disposed"}));
}

TEST_F(Entity_, AFailingComponentDoesNotStopTheOthers) {
  auto view = Orv_Entity::Create(m_Object->transform());
  auto bad = view->GetViewComponent<Part>("");
  bad->ThrowOnEnable = true;
  view->GetViewComponent<OtherPart>("Icon");
  g_EntityLog.clear();
  view->SetEnabled(true);
  EXPECT_EQ(g_EntityLog, (std::vector<std::string>{"Part.enabled", "Other.enabled"}));
  ASSERT_EQ(m_Errors.size(), 1u);
  EXPECT_TRUE(m_Errors[0].ends_with(" -- Part failed"));
}

TEST_F(Entity_, EngineComponentsAreDestroyedOnlyWhenTheEntityAddedThem) {
  auto view = Orv_Entity::Create(m_Object->transform());
  auto present = m_Object->transform()->Find("Icon")->gameObject()->AddComponent<Mono>();
  EXPECT_EQ(view->GetViewComponent<Mono>("Icon"), present);
  auto added = view->GetViewComponent<Mono>("");
  ASSERT_TRUE(added);
  view->RemoveViewComponent<Mono>("Icon");
  view->RemoveViewComponent<Mono>("");
  engine::World::Instance().FlushDestroys();
  EXPECT_FALSE(present->IsDestroyed());
  EXPECT_FALSE(present->enabled());
  EXPECT_TRUE(added->IsDestroyed());
  EXPECT_EQ(g_EntityLog, std::vector<std::string>{"Mono.disposed"});
}

TEST_F(Entity_, ChildrenOrderLookupByOwnClassAndDispose) {
  auto parent = Orv_Entity::Create(m_Object->transform());
  auto childObject = engine::GameObject::Create("Child");
  childObject->SetActive(false);
  auto child = Orv_Entity::Create<ChildView>(childObject->transform());
  parent->AddChild<ChildView>(child);
  EXPECT_EQ(g_EntityLog, (std::vector<std::string>{"child.created active=0", "child.enabled active=1"}));
  EXPECT_EQ(childObject->ParentObject(), m_Object.get());
  EXPECT_TRUE(parent->HasChild<ChildView>());

  auto viaBase = Orv_Entity::Create<ChildView>(nullptr);
  parent->AddChild<Orv_Entity>(viaBase);
  g_EntityLog.clear();
  parent->RemoveChild(viaBase.get(), true);  // looked up under ChildView: not found
  EXPECT_TRUE(g_EntityLog.empty());

  parent->Dispose();
  EXPECT_EQ(g_EntityLog, (std::vector<std::string>{"child.disposed", "child.disposed"}));
  EXPECT_FALSE(childObject->IsDestroyed()) << "Dispose leaves scene objects in place";
  EXPECT_FALSE(parent->HasChild<ChildView>());
}

TEST_F(Entity_, TemplateEntityWithoutAnObjectModuleLogsTheFailedLoad) {
  auto e = Orv::Entity->CreateEntity<ChildView>("Windows/Missing.prefab");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Root(), nullptr);
  ASSERT_EQ(m_Errors.size(), 1u);
  EXPECT_NE(m_Errors[0].find("load TemplatePath Windows/Missing.prefab fail"), std::string::npos);
  EXPECT_EQ(Orv::Entity->GetEntity<ChildView>(e->EntityID()), e) << "stays registered without a Root";
}

namespace {
class EntityTemplate_ : public OrvTestRig {
 protected:
  void SetUp() override {
    OrvTestRig::SetUp();
    Orv::InstallModule(Orv_ModSlot::Gobj, [] { return std::make_unique<FakeGobj>(); });
    BringUp();
    g_EntityLog.clear();
  }
};
}  // namespace

TEST_F(EntityTemplate_, InstanceArrivesUnderEntityRootThenCreatedAndEnabled) {
  auto e = Orv::Entity->CreateEntity<ChildView>("Windows/Board.prefab");
  EXPECT_TRUE(g_EntityLog.empty()) << "nothing until the instance arrives";
  auto kept = Orv::Entity->CreateEntity<ChildView>("Windows/Dropped.prefab");
  kept.reset();  // nobody holds it: its instance goes straight back
  FakeGobj::Current->DeliverAll();
  ASSERT_TRUE(e->gameObject());
  EXPECT_EQ(e->gameObject()->name(), "Windows/Board.prefab");
  EXPECT_EQ(e->gameObject()->ParentObject()->name(), "EntityRoot");
  EXPECT_EQ(g_EntityLog, (std::vector<std::string>{"child.created active=1", "child.enabled active=1"}));
  EXPECT_EQ(FakeGobj::Current->m_Released.size(), 1u);
}

// A part that outlives its holder reads an empty holder instead of freed memory.
TEST_F(Entity_, PartsOutlivingTheirHolderSeeNoHolder) {
  // A parent disposed and freed, then the child destroyed.
  auto parent = Orv_Entity::Create(m_Object->transform());
  auto child = Orv_Entity::Create<ChildView>(engine::GameObject::Create("Child")->transform());
  parent->AddChild<ChildView>(child);
  ASSERT_EQ(child->UpLevel(), parent.get());
  parent->Dispose();
  EXPECT_EQ(child->Holder(), nullptr) << "a disposed holder lets go of its children";
  parent.reset();
  g_EntityLog.clear();
  child->Destroy();
  EXPECT_EQ(g_EntityLog, std::vector<std::string>{"child.disposed"});
  EXPECT_EQ(child->UpLevel(), nullptr);

  // A component whose holder was freed without Dispose.
  auto holder = Orv_Entity::Create(m_Object->transform());
  auto part = holder->GetViewComponent<Part>("Icon");
  holder->SetEnabled(true);
  holder.reset();
  EXPECT_EQ(part->Holder(), nullptr);

  // An entity dropped without Dispose leaves the engine component it added on the object.
  auto owner = Orv_Entity::Create(m_Object->transform());
  std::weak_ptr<Mono> mono = owner->GetViewComponent<Mono>("Icon");
  owner.reset();
  ASSERT_FALSE(mono.expired()) << "the scene object still carries it";
  EXPECT_EQ(mono.lock()->Holder(), nullptr);
  g_EntityLog.clear();
  mono.lock()->Destroy();
  engine::World::Instance().FlushDestroys();
  EXPECT_EQ(g_EntityLog, std::vector<std::string>{"Mono.disposed"});
  EXPECT_TRUE(mono.expired() || mono.lock()->IsDestroyed());

  // A panel-like holder set by hand (not a child) that dies first.
  auto container = Orv_Entity::Create(nullptr);
  auto placed = Orv_Entity::Create(nullptr);
  placed->SetHolder(container.get());
  container.reset();
  EXPECT_EQ(placed->Holder(), nullptr);
}

// Removing a child detaches it (keeping where it is on screen), shows its object and
// disables it, and disposes it only when asked.
TEST_F(Entity_, RemoveChildDetachesDisablesAndDisposesOnlyWhenAsked) {
  for (bool dispose : {false, true}) {
    SCOPED_TRACE(dispose ? "disposed" : "kept");
    auto parent = Orv_Entity::Create(m_Object->transform());
    m_Object->transform()->SetPosition(engine::Vec3(10, 20, 0));
    auto childObject = engine::GameObject::Create("Child");
    auto child = Orv_Entity::Create<ChildView>(childObject->transform());
    parent->AddChild<ChildView>(child);
    childObject->SetActive(false);
    g_EntityLog.clear();
    parent->RemoveChild(child.get(), dispose);
    EXPECT_EQ(childObject->ParentObject(), nullptr) << "at the top level";
    EXPECT_EQ(childObject->transform()->position().x, 10) << "keeping its world placement";
    EXPECT_TRUE(childObject->activeSelf()) << "its object is set active";
    EXPECT_FALSE(parent->HasChild<ChildView>());
    EXPECT_EQ(child->Holder(), nullptr);
    EXPECT_EQ(g_EntityLog, dispose ? (std::vector<std::string>{"child.disabled", "child.disposed"})
                                   : std::vector<std::string>{"child.disabled"});
    EXPECT_EQ(Orv::Entity->GetEntity<ChildView>(child->EntityID()) != nullptr, !dispose);
    m_Object->transform()->SetPosition(engine::Vec3(0, 0, 0));
  }
}

// A component destroyed through itself goes through its holder: detached, disabled,
// disposed; an entity without a holder just disposes itself.
TEST_F(Entity_, DestroyGoesThroughTheHolder) {
  auto view = Orv_Entity::Create(m_Object->transform());
  view->SetEnabled(true);
  auto part = view->GetViewComponent<Part>("Icon");
  engine::Transform* icon = m_Object->transform()->Find("Icon");
  ASSERT_EQ(view->ComponentCount(icon), 1u);
  g_EntityLog.clear();
  part->Destroy();
  EXPECT_EQ(g_EntityLog, (std::vector<std::string>{"Part.disabled", "Part.disposed"}));
  EXPECT_EQ(view->ComponentCount(icon), 0u);
  EXPECT_NE(view->GetViewComponent<Part>("Icon"), part) << "a new one is attached next time";

  auto alone = Orv_Entity::Create<ChildView>(nullptr);
  g_EntityLog.clear();
  alone->Destroy();
  EXPECT_EQ(g_EntityLog, std::vector<std::string>{"child.disposed"});
  EXPECT_EQ(Orv::Entity->GetEntity<ChildView>(alone->EntityID()), nullptr);
}
