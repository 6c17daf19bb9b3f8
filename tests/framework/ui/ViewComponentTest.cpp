/*
 * Checks the view components that a container hands out for its child objects: sprites, buttons,
 * texts, click areas, sliders, layout groups, animators and particles. A test first builds the
 * engine object under m_RootObject, then asks m_Owner for the component by child name, and finally
 * drives it through the fakes, engine calls or stepped frames. The sprite tests rely on ledgers
 * that count loads and references still held. Language tests switch a two-language table that the
 * text components read.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/ui/Image.h"
#include "engine/ui/Renderers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/core/Orv_BehaviorGroup.h"
#include "framework/core/Orv_BehaviorWaits.h"
#include "framework/core/Orv_Pool.h"
#include "framework/ui/LanguageChangeEvent.h"
#include "framework/ui/Orv_I18NLanguageUtil.h"
#include "framework/ui/Orv_I18NTextmesh.h"
#include "framework/ui/Orv_UIAnimator.h"
#include "framework/ui/Orv_UIButton.h"
#include "framework/ui/Orv_UIImage.h"
#include "framework/ui/Orv_UILayoutGroup.h"
#include "framework/ui/Orv_UIPointClick.h"
#include "framework/ui/Orv_UISpriteRender.h"
#include "framework/ui/Orv_UITextmesh.h"
#include "tests/framework/ui/FakeResources.h"
#include "tests/framework/ui/UiTestRig.h"

using namespace Orv_Runtime;
using uitest::LoadLedger;

namespace {

// Keeps both texts of a key in one pair: first is Chinese, second is used for every other
// language. An unknown key gives an empty string.
class TwoLanguages : public IOrv_LanguageConfig {
 public:
  Language Current = Language::Chinese;
  std::map<std::string, std::pair<std::string, std::string>> Texts;
  std::string GetI18nString(const std::string& key) override {
    auto it = Texts.find(key);
    if (it == Texts.end()) return "";
    return Current == Language::Chinese ? it->second.first : it->second.second;
  }
  bool HasI18nString(const std::string& key) override { return Texts.count(key) > 0; }
  void Switch(Language l) {
    // The language changes before the event goes out, because texts look their string up again
    // while handling it.
    Current = l;
    Orv::Event->Call(Orv_EventIdView(typeid(LanguageChangeEvent)), Orv::Pool->Get<LanguageChangeEvent>());
  }
};

// Adds fakes for the image, material and sound modules and one live container that owns the
// components under test.
class ViewTest : public uitest::UiRig {
 protected:
  // Called from UiRig::SetUp. The factories store raw pointers to modules the framework owns, so
  // the members are usable after BringUp and until teardown.
  void InstallMore() override {
    Orv::InstallModule(Orv_ModSlot::LocalImg, [this] {
      auto m = std::make_unique<uitest::FakeLocalImg>();
      m_Img = m.get();
      return m;
    });
    Orv::InstallModule(Orv_ModSlot::OnlineImg, [this] {
      auto m = std::make_unique<uitest::FakeOnlineImg>();
      m_Online = m.get();
      return m;
    });
    Orv::InstallModule(Orv_ModSlot::Mat, [this] {
      auto m = std::make_unique<uitest::FakeMaterial>();
      m_Mat = m.get();
      return m;
    });
    Orv::InstallModule(Orv_ModSlot::Sound, [this] {
      auto m = std::make_unique<uitest::FakeSound>();
      m_Sound = m.get();
      return m;
    });
  }
  void SetUp() override {
    uitest::UiRig::SetUp();
    BringUp();
    // The sound fake writes into the same list as the click listeners, which makes the order of
    // sound and listeners testable.
    m_Sound->Log = &m_Calls;
    m_RootObject = engine::GameObject::Create("view");
    m_Owner = Orv_Entity::Create<Orv_UIViewContainer>(m_RootObject->transform());
    // No panel drives this container, so the test calls its hooks itself, created before enabled.
    m_Owner->OnCreated();
    m_Owner->OnEnabled();
  }
  void TearDown() override {
    // Config points at a local variable of the test body, which no longer exists here, so it is
    // cleared before the reset runs framework code.
    Orv_I18NLanguageUtil::Config = nullptr;
    uitest::UiRig::TearDown();
  }
  // Returns a plain pointer; the parent keeps the object alive once the returned handle is
  // dropped.
  engine::GameObject* Child(const std::string& name) {
    return engine::GameObject::Create(name, m_RootObject->transform()).get();
  }

  uitest::FakeLocalImg* m_Img = nullptr;
  uitest::FakeOnlineImg* m_Online = nullptr;
  uitest::FakeMaterial* m_Mat = nullptr;
  uitest::FakeSound* m_Sound = nullptr;
  std::vector<std::string> m_Calls;
  engine::GameObjectPtr m_RootObject;
  std::shared_ptr<Orv_UIViewContainer> m_Owner;
};

TEST_F(ViewTest, TheLatestSpriteRequestWinsAndSupersededLoadsAreGivenBack) {
  Child("Icon")->AddComponent<engine::Image>();
  auto image = m_Owner->GetViewComponent<Orv_UIImage>("Icon");
  m_Img->Hold = true;
  std::vector<std::string> finished;
  image->SetSpritePath("a.png", [&](const std::string& k) { finished.push_back(k); });
  image->SetSpritePath("b.png", [&](const std::string& k) { finished.push_back(k); });
  // Delivered in reverse order on purpose: the later request arrives first, then the outdated one.
  ASSERT_TRUE(m_Img->Deliver("b.png"));
  ASSERT_TRUE(m_Img->Deliver("a.png"));  // late: released on arrival
  // The callback of a superseded request is not called, so a caller cannot count on hearing back
  // from each request.
  EXPECT_EQ(finished, (std::vector<std::string>{"b.png"}));
  EXPECT_EQ(image->Target()->sprite()->name(), "b.png");
  // Nothing holds a.png any more although its load did finish; a late arrival has to be given
  // back, not just ignored.
  EXPECT_EQ(m_Img->Ledger.Held("a.png"), 0);
  EXPECT_EQ(m_Img->Ledger.Held("b.png"), 1);

  // The shown key again with nothing pending: nothing happens.
  image->SetSpritePath("b.png", [&](const std::string& k) { finished.push_back(k); });
  // Still one load and one callback: asking for the key already on show skips the callback as
  // well.
  EXPECT_EQ(m_Img->Ledger.Loads["b.png"], 1);
  EXPECT_EQ(finished.size(), 1u);

  // An online request supersedes a pending local one; the local key is cleared on arrival.
  image->SetSpritePath("c.png");
  image->SetOnlineUrl("http://img/u.png");
  // The local load arrives after the online request was made, so it has already lost and is
  // released.
  ASSERT_TRUE(m_Img->Deliver("c.png"));
  EXPECT_EQ(m_Img->Ledger.Held("c.png"), 0);
  ASSERT_TRUE(m_Online->Deliver());
  EXPECT_EQ(image->Target()->sprite()->name(), "http://img/u.png");
  // The path covers local sprites, so it is empty while an online image is shown.
  EXPECT_EQ(image->CurSpritePath(), "");
  EXPECT_EQ(m_Img->Ledger.Held("b.png"), 0);  // the shown local sprite was given back
  EXPECT_EQ(m_Online->Ledger.Held("http://img/u.png"), 1);

  // Disposal releases what is shown; a load still under way is released when it arrives.
  image->SetSpritePath("d.png");
  // At this point the online image is on show and d.png is still loading, so disposal meets both
  // kinds of reference at once.
  m_Owner->Dispose();
  EXPECT_EQ(m_Online->Ledger.Held("http://img/u.png"), 0);
  ASSERT_TRUE(m_Img->Deliver("d.png"));
  EXPECT_EQ(m_Img->Ledger.Held("d.png"), 0);
}

// A failed load keeps what is shown, is logged, reports an empty key and can be retried.
TEST_F(ViewTest, AFailedSpriteLoadKeepsTheShownSpriteAndAllowsARetry) {
  struct Case {
    const char* element;
    bool online;
  };
  for (Case c : {Case{"image", false}, Case{"image", true}, Case{"renderer", false}}) {
    SCOPED_TRACE(std::string(c.element) + (c.online ? " online" : " local"));
    // The online address contains "bad.png" as well, so errors kept from an earlier round would
    // satisfy the LoggedError check of the last one.
    m_Errors.clear();
    const std::string name = std::string(c.element) + (c.online ? "On" : "Off");
    std::shared_ptr<Orv_UISpriteView> view;
    // Gives the checks below one way to read the sprite, whichever engine component is behind the
    // view.
    std::function<engine::SpritePtr()> shown;
    if (std::string(c.element) == "image") {
      auto img = Child(name)->AddComponent<engine::Image>();
      view = m_Owner->GetViewComponent<Orv_UIImage>(name);
      shown = [img] { return img->sprite(); };
    } else {
      auto ren = Child(name)->AddComponent<engine::SpriteRenderer>();
      view = m_Owner->GetViewComponent<Orv_UISpriteRender>(name);
      shown = [ren] { return ren->sprite(); };
    }
    view->SetSpritePath("first.png");
    ASSERT_TRUE(shown());
    const std::string bad = c.online ? "http://img/bad.png" : "bad.png";
    uitest::LoadLedger& ledger = c.online ? m_Online->Ledger : m_Img->Ledger;
    std::vector<std::string> finished;
    // Makes one complete attempt. A local load ends inside SetSpritePath because Hold is off,
    // while an online one has to be delivered. A failed ASSERT in here leaves the lambda, not the
    // test.
    auto ask = [&] {
      auto finish = [&](const std::string& k) { finished.push_back(k); };
      if (c.online) {
        view->SetOnlineUrl(bad, false, finish);
        ASSERT_TRUE(m_Online->Deliver());
      } else {
        view->SetSpritePath(bad, finish);
      }
    };
    (c.online ? m_Online->Failing : m_Img->Failing).insert(bad);
    ask();
    EXPECT_EQ(shown()->name(), "first.png") << "what was shown stays";
    // The current path goes on naming the sprite on show, not the one that failed.
    EXPECT_EQ(view->CurSpritePath(), "first.png");
    EXPECT_EQ(finished, std::vector<std::string>{""}) << "the failure is reported";
    EXPECT_TRUE(LoggedError(bad));
    EXPECT_EQ(ledger.Held(bad), 0);

    (c.online ? m_Online->Failing : m_Img->Failing).clear();
    ask();
    // The failed attempt counts as a load too: one failure plus one success makes 2. A key
    // remembered as current after failing would have stopped the second load.
    EXPECT_EQ(ledger.Loads[bad], 2) << "the same key is loaded again";
    EXPECT_EQ(shown()->name(), bad);
    EXPECT_EQ(finished, (std::vector<std::string>{"", bad}));
    // Looked up in the local ledger in each round, because first.png is a local sprite even when
    // its replacement comes from online.
    EXPECT_EQ(m_Img->Ledger.Held("first.png"), 0) << "replaced, so given back";
    // The view of this round still holds its last sprite. Without a fresh ledger the third round
    // would start with bad.png already held once from the first.
    m_Img->Ledger = {};
    m_Online->Ledger = {};
  }
}

TEST_F(ViewTest, ImageReloadsTheShownKeyOnlyWhileAnotherLoadIsPendingSpriteRendererNever) {
  Child("Icon")->AddComponent<engine::Image>();
  Child("World")->AddComponent<engine::SpriteRenderer>();
  auto image = m_Owner->GetViewComponent<Orv_UIImage>("Icon");
  auto world = m_Owner->GetViewComponent<Orv_UISpriteRender>("World");
  image->SetSpritePath("a.png");
  world->SetSpritePath("a.png");
  EXPECT_EQ(world->Target()->sprite()->name(), "a.png");
  // Set after both elements show a.png, so just the requests that follow are held.
  m_Img->Hold = true;
  image->SetSpritePath("b.png");
  // The image goes by the pending request: b.png is on its way, so asking for a.png is a real
  // change and supersedes it.
  image->SetSpritePath("a.png");  // back to the shown key while b loads: reloads a
  world->SetSpritePath("b.png");
  // The renderer goes by what it shows: a.png is already there, so the call is dropped and b.png
  // still arrives later.
  world->SetSpritePath("a.png");  // ignored: b stays the pending request
  EXPECT_EQ(image->LoadSpritePath(), "a.png");
  EXPECT_EQ(world->LoadSpritePath(), "b.png");
  // b.png was requested by both elements, so it has to be delivered twice; the image's copy
  // arrives superseded.
  m_Img->Deliver("b.png");
  m_Img->Deliver("b.png");
  m_Img->Deliver("a.png");
  EXPECT_EQ(image->Target()->sprite()->name(), "a.png");
  EXPECT_EQ(world->Target()->sprite()->name(), "b.png");
  // One reference per element for what it shows, nothing else.
  EXPECT_EQ(m_Img->Ledger.Held("a.png"), 1);
  EXPECT_EQ(m_Img->Ledger.Held("b.png"), 1);
}

TEST_F(ViewTest, GrayUsesTheSharedGrayMaterialAndDisposalResetsIt) {
  auto img = Child("Icon")->AddComponent<engine::Image>();
  auto image = m_Owner->GetViewComponent<Orv_UIImage>("Icon");
  image->SetGray(true);
  ASSERT_TRUE(img->material());
  EXPECT_EQ(img->material()->effect(), engine::MaterialEffect::Gray);
  // The same object that the material module returns for the key, not a copy, so gray elements
  // share one material.
  EXPECT_EQ(img->material(), m_Mat->GetMaterial(Orv_UISpriteView::GrayMaterialKey));
  image->SetGray(false);
  EXPECT_FALSE(img->material());
  // Turned gray again so that disposal has a material to remove.
  image->SetGray(true);
  m_Owner->Dispose();
  EXPECT_FALSE(img->material());
}

TEST_F(ViewTest, ButtonPlaysTheClickSoundOncePerClickBeforeItsListeners) {
  auto engineButton = Child("Btn")->AddComponent<engine::Button>();
  auto button = m_Owner->GetViewComponent<Orv_UIButton>("Btn");
  int a = button->AddListener([&] { m_Calls.push_back("a"); });
  int b = button->AddListener([&] { m_Calls.push_back("b"); });
  engineButton->Press();
  // The sound comes first, then the listeners in the order they were added.
  EXPECT_EQ(m_Calls, (std::vector<std::string>{"audio Common/Audio/click.mp3", "a", "b"}));
  m_Calls.clear();
  button->RemoveListener(a);
  button->RemoveListener(b);
  engineButton->Press();
  // The sound does not depend on listeners: a button without any still clicks audibly.
  EXPECT_EQ(m_Calls, (std::vector<std::string>{"audio Common/Audio/click.mp3"}));
  // Repeated clicks all reach the listeners; disposal removes everything.
  button->AddListener([&] { m_Calls.push_back("c"); });
  m_Calls.clear();
  engineButton->Press();
  engineButton->Press();
  // Two presses with two entries each, the sound and "c", make 4.
  EXPECT_EQ(m_Calls.size(), 4u);
  m_Owner->Dispose();
  m_Calls.clear();
  engineButton->Press();
  // Disposal also detaches the component from the engine button, so not even the sound is left.
  EXPECT_TRUE(m_Calls.empty());
}

TEST_F(ViewTest, ButtonLabelFollowsItsKey) {
  TwoLanguages lang;
  lang.Texts["Quillet_Text_01"] = {"开始", "Start"};
  Orv_I18NLanguageUtil::Config = &lang;
  Child("Btn")->AddComponent<engine::Button>();
  // The label has to be there before the component is requested, because the component receives
  // its name as an argument and looks for it below the button.
  engine::GameObject::Create("Label", m_RootObject->transform()->Find("Btn"))->AddComponent<engine::Text>();
  auto button = m_Owner->GetViewComponent<Orv_UIButton>("Btn", {std::string("Label")});
  ASSERT_TRUE(button->TextLabel());
  button->SetI18nKey("Quillet_Text_01");
  EXPECT_EQ(button->TextLabel()->GetText(), "开始");
  lang.Switch(Language::English);
  // The label is updated by the event alone; the key is not set again.
  EXPECT_EQ(button->TextLabel()->GetText(), "Start");
}

TEST_F(ViewTest, TextsByKeyFollowLanguageSwitchesLiteralsAndDisposedTextsDoNot) {
  TwoLanguages lang;
  lang.Texts["Quillet_Text_01"] = {"开始", "Start"};
  Orv_I18NLanguageUtil::Config = &lang;
  Child("A")->AddComponent<engine::Text>();
  Child("B")->AddComponent<engine::Text>();
  Child("C")->AddComponent<engine::Text>();
  auto a = m_Owner->GetViewComponent<Orv_UITextmesh>("A");
  auto b = m_Owner->GetViewComponent<Orv_UITextmesh>("B");
  auto c = m_Owner->GetViewComponent<Orv_UITextmesh>("C");
  a->SetI18nKey("Quillet_Text_01");
  b->SetText("12:30");
  c->SetI18nKeyWithColorStr("Quillet_Text_01", "#FF0000");
  EXPECT_EQ(a->GetText(), "开始");
  // "#FF0000" has red at 255 and green at 0, which become 1 and 0 as colour channels.
  EXPECT_FLOAT_EQ(c->Target()->color().r, 1.f);
  EXPECT_FLOAT_EQ(c->Target()->color().g, 0.f);
  // The test's own handle keeps the component readable after its disposal, so the old text can
  // still be checked below.
  m_Owner->RemoveViewComponent<Orv_UITextmesh>("C");  // disposed
  lang.Switch(Language::English);
  EXPECT_EQ(a->GetText(), "Start");
  EXPECT_EQ(b->GetText(), "12:30");
  // Still the Chinese text: a disposed component no longer listens for the switch.
  EXPECT_EQ(c->GetText(), "开始");
  // A literal text clears the key: later switches leave it alone.
  a->SetText("free");
  lang.Switch(Language::Chinese);
  EXPECT_EQ(a->GetText(), "free");
}

TEST_F(ViewTest, TemplateTextComponentsRefreshOnSwitchUntilDestroyed) {
  TwoLanguages lang;
  lang.Texts["Quillet_Text_02"] = {"最佳", "Best"};
  Orv_I18NLanguageUtil::Config = &lang;
  // Builds a text with its key component. The placeholder "-" makes a text that was never touched
  // differ from one set to an empty string.
  auto make = [&](const char* name, const char* key) {
    auto obj = Child(name);
    auto text = obj->AddComponent<engine::Text>();
    text->SetText("-");
    obj->AddComponent<Orv_I18NTextmesh>()->I18NKey = key;
    return text;
  };
  auto t1 = make("T1", "Quillet_Text_02");
  auto t2 = make("T2", "Quillet_Text_02");
  auto t3 = make("T3", "");
  // Keys are assigned after AddComponent, so the first frame is what turns them into text.
  Frame();  // first frame: each shows its key
  EXPECT_EQ(t1->text(), "最佳");
  EXPECT_EQ(t2->text(), "最佳");
  // An empty key leaves the text that came with the template.
  EXPECT_EQ(t3->text(), "-");
  lang.Switch(Language::English);
  EXPECT_EQ(t1->text(), "Best");
  EXPECT_EQ(t2->text(), "Best");
  EXPECT_EQ(t3->text(), "-");
  engine::GameObject::Destroy(t2->gameObject());
  // Stepped so that the destruction has taken effect before the language changes.
  Frame();
  lang.Switch(Language::Chinese);  // must not reach the destroyed component
  EXPECT_EQ(t1->text(), "最佳");
}

TEST_F(ViewTest, LongPressSwallowsTheClickAndLeavingCancelsIt) {
  auto click = Child("Hit")->AddComponent<Orv_UIPointClick>();
  int clicks = 0, longs = 0;
  click->OnClick = [&](engine::PointerEventData&) { ++clicks; };
  click->OnLongPress = [&] { ++longs; };
  engine::PointerEventData e;

  click->OnPointerDown(e);
  // 35 frames are 0.58 s, enough for the long press to fire while the pointer is still down.
  for (int i = 0; i < 35; ++i) Frame(1.f / 60);  // 0.58 s, real time
  EXPECT_EQ(longs, 1);
  click->OnPointerUp(e);
  click->OnPointerClick(e);
  // The release and click that end a long press are not reported as a click.
  EXPECT_EQ(clicks, 0);

  click->OnPointerDown(e);
  // Held for 0.25 s, which is short of the long press, before the pointer leaves.
  for (int i = 0; i < 15; ++i) Frame(1.f / 60, 0.f);  // 0.25 s; the time scale does not matter
  click->OnPointerExit(e);
  // Another 0.5 s brings the time since the press to 0.75 s. A timer that survived the exit would
  // fire here.
  for (int i = 0; i < 30; ++i) Frame(1.f / 60, 0.f);
  EXPECT_EQ(longs, 1);
  click->OnPointerUp(e);
  click->OnPointerClick(e);
  // Leaving cancels the long press, not the click: a click that follows is reported as usual.
  EXPECT_EQ(clicks, 1);
  // One sound for two presses, because the click swallowed by the long press plays none.
  EXPECT_EQ(m_Sound->Played, (std::vector<std::string>{"Common/Audio/click.mp3"}));
}

TEST_F(ViewTest, DoubleClickInsideHalfASecond) {
  auto click = Child("Hit")->AddComponent<Orv_UIPointClick>();
  int clicks = 0, doubles = 0;
  click->OnClick = [&](engine::PointerEventData&) { ++clicks; };
  click->OnDoubleClick = [&] { ++doubles; };
  engine::PointerEventData e;
  click->OnPointerClick(e);
  for (int i = 0; i < 18; ++i) Frame(1.f / 60);  // 0.3 s
  click->OnPointerClick(e);
  // A double click is reported in addition to its two single clicks, not in place of them.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(doubles, 1);

  // One second of rest keeps the next click from pairing with the one before it.
  for (int i = 0; i < 60; ++i) Frame(1.f / 60);
  click->OnPointerClick(e);
  // 0.6 s is longer than the half second allowed, so these two clicks stay separate.
  for (int i = 0; i < 36; ++i) Frame(1.f / 60);  // 0.6 s
  click->OnPointerClick(e);
  EXPECT_EQ(clicks, 4);
  EXPECT_EQ(doubles, 1);
}

TEST_F(ViewTest, SliderLimitsSnapBackExceptAtTheRangeEnds) {
  auto s = Child("Slider")->AddComponent<engine::Slider>();
  auto slider = m_Owner->GetViewComponent<Orv_UISlider>("Slider");
  slider->InitSlider(0, 100, true);
  slider->SetMinMaxLimit(20, 80);
  slider->SetMinMaxLimit(20, 80);  // registered once
  std::vector<float> heard;
  slider->AddValueChangeListener([&](float v) { heard.push_back(v); });
  struct Case {
    float in, out;
  } cases[] = {{90, 80}, {10, 20}, {0, 0}, {100, 100}, {50, 50}};
  // 90 is above 80 and snaps to 80; 10 is below 20 and snaps to 20. 0 and 100 lie outside the
  // limits as well but are the ends of the range, so they stay. 50 is inside.
  for (auto c : cases) {
    slider->SetValue(c.in);
    EXPECT_EQ(slider->GetValue(), c.out) << c.in;
  }
  // Even a SetValue that changes nothing is heard.
  heard.clear();
  // The last case left the slider at 50, so the value does not change here, yet the listener must
  // hear it exactly once.
  slider->SetValue(50);
  EXPECT_EQ(heard, (std::vector<float>{50}));
}

TEST_F(ViewTest, LayoutGroupReusesItsItems) {
  auto group = Child("List");
  auto item = engine::GameObject::Create("Item", group->transform());
  engine::GameObject::Create("Label", item->transform());
  std::vector<int> seen;
  auto layout = m_Owner->GetViewComponent<Orv_UILayoutGroup>("List", {std::string("Item")});
  // The item in the hierarchy serves as the template and is hidden as soon as the component is
  // created.
  EXPECT_FALSE(item->activeSelf());
  layout->InitLayoutView(5, [&](Orv_UILayoutGroup&, int i, engine::GameObject* obj) {
    seen.push_back(i);
    // Each item brings its own Label, so the template is copied with its children.
    EXPECT_NE(obj->transform()->Find("Label"), nullptr);
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
  engine::GameObject* fifth = layout->GetLayoutItem(4);
  layout->SetLayoutItemCount(2);
  // Lowering the count hides the surplus items but keeps all five instances for later use.
  EXPECT_EQ(layout->InstanceCount(), 5u);
  EXPECT_TRUE(layout->GetLayoutItem(1)->activeSelf());
  EXPECT_FALSE(layout->GetLayoutItem(2)->activeSelf());
  EXPECT_EQ(layout->GetLayoutItem(4), fifth);
  EXPECT_FALSE(fifth->activeSelf());
  // Indices run from 0 to 4 with five instances; one past the end gives null.
  EXPECT_EQ(layout->GetLayoutItem(5), nullptr);
  layout->SetLayoutItemCount(5);
  // The same object as before the count was lowered, so growing again shows hidden items and does
  // not build new ones.
  EXPECT_EQ(layout->GetLayoutItem(4), fifth);
  EXPECT_TRUE(fifth->activeSelf());
  // A missing template child is reported and leaves the group without items.
  auto bad = m_Owner->GetViewComponent<Orv_UILayoutGroup>("", {std::string("Nope")});
  EXPECT_TRUE(LoggedError("UILayoutGroup templateItem not found"));
  bad->SetLayoutItemCount(3);
  // Without a template the count request is ignored, so no instance is made.
  EXPECT_EQ(bad->InstanceCount(), 0u);
}

TEST_F(ViewTest, AnimatorEventsReachEveryOwnerEvenWhenOneThrows) {
  auto obj = Child("Anim");
  auto animator = obj->AddComponent<engine::Animator>();
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "Show";
  clip->length = 0.2f;
  // Fires at 0.1 s, halfway through the 0.2 s clip, and passes "Show|hit" on to the listeners.
  clip->events.push_back({0.1f, "OnAnimationEvent", "Show|hit"});
  animator->AddState(clip);
  auto view = m_Owner->GetViewComponent<Orv_UIAnimator>("Anim");
  std::vector<std::string> heard;
  // Just the addresses matter: they identify the two owners when listeners are added and removed.
  int a = 0, b = 0;
  // Registered first, so its exception must be caught for that owner alone or it would keep the
  // event from b.
  view->AddAnimationEvent(&a, [&](const std::string&) { throw std::runtime_error("owner a failed"); });
  view->AddAnimationEvent(&b, [&](const std::string& e) { heard.push_back(e); });
  view->AddAnimationEvent(&b, [&](const std::string& e) { heard.push_back("second " + e); });  // ignored
  view->PlayAnimationByName("Show");
  // 15 frames are 0.25 s, which is past both the event and the end of the clip.
  for (int i = 0; i < 15; ++i) Frame(1.f / 60);
  EXPECT_EQ(heard, (std::vector<std::string>{"Show|hit"}));
  EXPECT_TRUE(LoggedError("owner a failed"));
  view->RemoveAnimationEvent(&b);
  // Sent directly, without playing the clip. Owner a is still registered and throws again, so this
  // call has to contain the exception too.
  view->OnAnimationEvent("again");
  EXPECT_EQ(heard.size(), 1u);
}

// A behaviour waiting on an animator finishes when the played state has run to its end.
TEST_F(ViewTest, WaitingOnAnAnimatorLastsUntilItsStateEnds) {
  struct Case {
    bool loop;
    int framesBeforeEnd;  // -1: never ends
  };
  for (Case c : {Case{false, 12}, Case{true, -1}}) {
    SCOPED_TRACE(c.loop ? "looping" : "once");
    // A separate child for each round gives it an animator of its own.
    auto obj = Child(c.loop ? "Loop" : "Once");
    auto animator = obj->AddComponent<engine::Animator>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Show";
    clip->length = 0.2f;
    clip->loop = c.loop;
    animator->AddState(clip);
    auto view = m_Owner->GetViewComponent<Orv_UIAnimator>(obj->name());
    view->PlayAnimationByName("Show");
    // Asked before any frame has run: a state that was just started must not look finished, or the
    // wait would end at once.
    EXPECT_FALSE(view->IsPlayEnd()) << "it has only started";
    bool done = false;
    int owner = 0;
    auto group = Orv_BehaviorGroup::Create(ActionGroupType::Sequence);
    // The sequence runs its steps in order, so the callback that sets done cannot run before the
    // wait has ended.
    group->Add(Orv_BehaviorWait::Create(std::shared_ptr<IOrv_PlayEndAnimator>(view)));
    group->Add(Orv_BehaviorCallback::Create([&] { done = true; }));
    Orv::Behavior->Add(&owner, group);
    int frames = 0;
    // 60 frames are a full second, five times the clip length, and keep the looping round from
    // running forever.
    while (!done && frames < 60) {
      Frame(1.f / 60);
      ++frames;
    }
    if (c.framesBeforeEnd < 0) {
      EXPECT_FALSE(done);
      EXPECT_FALSE(view->IsPlayEnd());
    } else {
      EXPECT_TRUE(done);
      EXPECT_TRUE(view->IsPlayEnd());
      // 0.2 s is 12 frames; the wait and the callback step on the ticks that follow.
      EXPECT_GE(frames, c.framesBeforeEnd);
      EXPECT_LE(frames, c.framesBeforeEnd + 3);
    }
    // The looping round leaves its group waiting. The callback refers to done, which ends with
    // this pass of the loop, so the group has to go first.
    Orv::Behavior->ClearAll();
  }
}

TEST_F(ViewTest, ParticlePlayRestartsFromEmpty) {
  auto obj = Child("Fx");
  auto ps = obj->AddComponent<engine::ParticleSystem>();
  ps->emissionRate = 100;
  auto fx = m_Owner->GetViewComponent<Orv_ParticleComponent>("Fx");
  fx->Play();
  // At 100 particles per second, 10 frames of 1/60 s are time for roughly 16 of them.
  for (int i = 0; i < 10; ++i) Frame(1.f / 60);
  EXPECT_GT(ps->particleCount(), 0);
  fx->Play();
  // Read before the next frame, so the count shows that Play cleared the old particles and has not
  // yet emitted new ones.
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());
}

}  // namespace
