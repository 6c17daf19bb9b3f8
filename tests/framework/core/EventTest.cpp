#include <string>
#include <vector>

#include "OrvTestRig.h"
#include "framework/core/Orv_BaseEvent.h"
#include "framework/core/Orv_Mod_Event.h"

using namespace Orv_Runtime;

namespace {
std::vector<std::string> g_Calls;

struct Listener : IOrv_EventHandler {
  ORV_EVENT_HANDLERS(Listener, ORV_EVENT_HANDLE("X", OnEventX), ORV_EVENT_HANDLE("Y", OnEventY))
  explicit Listener(std::string name) : m_Name(std::move(name)) {}
  void OnEventX(const Orv_ObjectPtr& data) {
    g_Calls.push_back(m_Name + ".X");
    m_LastData = data;
    if (m_OnX) m_OnX();
  }
  void OnEventY(const Orv_ObjectPtr&) { g_Calls.push_back(m_Name + ".Y"); }
  std::string m_Name;
  Orv_ObjectPtr m_LastData;
  std::function<void()> m_OnX;
};

struct PanelEvent : Orv_BaseEvent {
  int Value = 0;
  bool Cleared = false;
  void Clear() override { Cleared = true; }
};

struct LanguageWatcher {
  void OnLanguageChangeEvent(const Orv_ObjectPtr&) { ++m_Calls; }
  void Untagged(const Orv_ObjectPtr&) { ++m_Calls; }
  int m_Calls = 0;
};
struct LanguageChange : Orv_BaseEvent {};
}  // namespace

ORV_EVENT_TAG(&LanguageWatcher::OnLanguageChangeEvent, Orv_Runtime::Orv_EventId::Of<LanguageChange>());

namespace {
class Event_ : public OrvTestRig {
 protected:
  void SetUp() override {
    OrvTestRig::SetUp();
    BringUp();
    g_Calls.clear();
  }
};
}  // namespace

TEST_F(Event_, ListenersRunInRegistrationOrderWithTheData) {
  Listener a("A"), b("B");
  Orv::Event->Add(&a);
  Orv::Event->Add(&b);
  auto data = std::make_shared<Orv_ObjectArray>();
  Orv::Event->Call(std::string("X"), data);  // another string object with the same text
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"A.X", "B.X"}));
  EXPECT_EQ(a.m_LastData, data);
  EXPECT_EQ(b.m_LastData, data);
}

TEST_F(Event_, ListenerRemovingItselfEndsTheWalk) {
  Listener a("A"), b("B");
  Orv::Event->Add(&a);
  Orv::Event->Add(&b);
  a.m_OnX = [&] { Orv::Event->Remove(&a); };
  Orv::Event->Call("X");
  EXPECT_EQ(g_Calls, std::vector<std::string>{"A.X"});
  g_Calls.clear();
  Orv::Event->Call("X");
  EXPECT_EQ(g_Calls, std::vector<std::string>{"B.X"});
}

TEST_F(Event_, ChangesDuringTheWalk) {
  Listener a("A"), b("B"), c("C");
  Orv::Event->Add(&a);
  Orv::Event->Add(&b);
  // A removes the later B and adds C: B is skipped, C (appended) runs in the same walk.
  a.m_OnX = [&] {
    Orv::Event->Remove(&b);
    Orv::Event->Add(&c);
    Orv::Event->Call("Y");  // nested, complete dispatch before the walk goes on
  };
  Orv::Event->Call("X");
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"A.X", "A.Y", "C.Y", "C.X"}));
}

TEST_F(Event_, AThrowingListenerIsLoggedAndTheNextRuns) {
  Listener a("A"), b("B");
  Orv::Event->Add(&a);
  Orv::Event->Add(&b);
  a.m_OnX = [] { throw std::runtime_error("boom in A"); };
  Orv::Event->Call("X");
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"A.X", "B.X"}));
  ASSERT_EQ(m_Errors.size(), 1u);
  EXPECT_EQ(m_Errors[0], "boom in A");
}

TEST_F(Event_, AddingTwiceLogsAndChangesNothing) {
  Listener a("A");
  Orv::Event->Add(&a);
  Orv::Event->Add(&a);
  ASSERT_EQ(m_Errors.size(), 1u);
  EXPECT_NE(m_Errors[0].find("<color=red>"), std::string::npos);
  EXPECT_TRUE(m_Errors[0].ends_with(" -- Listener has been add event list")) << m_Errors[0];
  Orv::Event->Call("X");
  EXPECT_EQ(g_Calls, std::vector<std::string>{"A.X"});

  Listener never("N");
  Orv::Event->Remove(&never);  // never added: nothing changes
  g_Calls.clear();
  Orv::Event->Call("X");
  EXPECT_EQ(g_Calls, std::vector<std::string>{"A.X"});
}

TEST_F(Event_, PooledDataIsGivenBackAfterTheCall) {
  auto ev = Orv::Pool->Get<PanelEvent>();
  ev->Value = 4;
  Orv::Event->Call(Orv_EventId::Of<PanelEvent>(), ev);  // no listeners at all
  EXPECT_TRUE(ev->Cleared);

  PanelEvent direct;  // from no pool: left alone
  Orv::Event->Call("X", std::shared_ptr<Orv_Object>(std::shared_ptr<Orv_Object>{}, &direct));
  EXPECT_FALSE(direct.Cleared);
}

TEST_F(Event_, SingleCallbacksCarryTheirOperationsTag) {
  LanguageWatcher w;
  auto action = Orv_EventAction::Of<&LanguageWatcher::OnLanguageChangeEvent>(&w);
  Orv::Event->Add(action);
  Orv::Event->Add(action);  // twice: called once per registration
  Orv::Event->Add(Orv_EventAction::Of<&LanguageWatcher::Untagged>(&w));  // no tag: ignored
  Orv::Event->Call(Orv_EventId::Of<LanguageChange>(), Orv::Pool->Get<LanguageChange>());
  EXPECT_EQ(w.m_Calls, 2);
  Orv::Event->Remove(Orv_EventAction::Of<&LanguageWatcher::OnLanguageChangeEvent>(&w));
  Orv::Event->Call(Orv_EventId::Of<LanguageChange>());
  EXPECT_EQ(w.m_Calls, 3);
  Orv::Event->Call("LanguageChange");  // a name never equals a class identity
  EXPECT_EQ(w.m_Calls, 3);
}
