/*
 * Checks the life of the framework root: module creation, the start-up task, the per-frame tick
 * order, and how singletons are found, made and destroyed. Modules installed by the tests append
 * to one shared trace, and the expectations compare that trace with the required order. Factories
 * are installed first, then BringUp creates the modules and starts their initialisation, and Frame
 * moves unfinished start-up work forward. Further tests cover event handlers, work started inside
 * a timer callback, and failures thrown by a module or by the start-up logic.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "OrvTestRig.h"
#include "engine/core/AppInfo.h"
#include "framework/core/Orv_BehaviorWaits.h"
#include "framework/core/Orv_Mod_Event.h"
#include "framework/core/Orv_Mod_Log.h"
#include "framework/core/Orv_Mod_Pool.h"
#include "framework/core/Orv_Mod_Timer.h"
#include "framework/core/Orv_Singleton.h"
#include "framework/core/Orv_SocketHandlerData.h"

using namespace Orv_Runtime;

namespace {
// Shared by the recording modules, SlowFont and Relay. The fixture empties it before each test,
// and some tests empty it again to look at later frames alone.
std::vector<std::string> g_Trace;

// Real modules that also record their creation, initialisation and ticks.
template <class Base>
class Recording : public Base {
 public:
  explicit Recording(std::string name) : m_Name(std::move(name)) { g_Trace.push_back("new " + m_Name); }
  // The entry is written before the base routine is awaited, so the trace shows the order in which
  // initialisations start, not the order in which they end.
  engine::Task Initialize() override {
    g_Trace.push_back("init " + m_Name);
    co_await Base::Initialize();
  }
  void Running(float a, float b) override {
    g_Trace.push_back("tick " + m_Name);
    Base::Running(a, b);
  }
  std::string m_Name;
};

// A module of another layer's slot, with a start-up routine that takes several frames.
class SlowFont : public IOrv_Mod_Font {
 public:
  // With 0 frames the routine never suspends and ends in its first step; with n it needs n further
  // frames.
  explicit SlowFont(int frames) : m_Frames(frames) { g_Trace.push_back("new Font"); }
  engine::Task Initialize() override {
    g_Trace.push_back("init Font");
    for (int i = 0; i < m_Frames; ++i) co_await engine::NextFrame{};
    g_Trace.push_back("init Font done");
  }
  void Running(float, float) override { g_Trace.push_back("tick Font"); }
  void AppendFontPathWithConfig(const std::vector<std::string>&) override {}
  int m_Frames;
};

// Suspends once before throwing, so the failure arrives in a later frame and not inside BringUp.
class FailingFont : public SlowFont {
 public:
  FailingFont() : SlowFont(0) {}
  engine::Task Initialize() override {
    co_await engine::NextFrame{};
    throw std::runtime_error("font list unreadable");
  }
};

class Root_ : public OrvTestRig {
 protected:
  void SetUp() override {
    OrvTestRig::SetUp();
    g_Trace.clear();
  }
  // Has to run before BringUp, because the root makes its modules from these factories during
  // start-up.
  void InstallRecorders() {
    Orv::InstallModule(Orv_ModSlot::Pool, [] { return std::make_unique<Recording<Orv_Mod_Pool>>("Pool"); });
    Orv::InstallModule(Orv_ModSlot::Log, [] { return std::make_unique<Recording<Orv_Mod_Log>>("Log"); });
    Orv::InstallModule(Orv_ModSlot::Event,
                       [] { return std::make_unique<Recording<Orv_Mod_Event>>("Event"); });
    Orv::InstallModule(Orv_ModSlot::Timer,
                       [] { return std::make_unique<Recording<Orv_Mod_Timer>>("Timer"); });
  }
  // Picks the trace entries that begin with the prefix, in order, and strips it: with "tick ", the
  // entry "tick Log" becomes "Log" and "init Log" is left out.
  std::vector<std::string> Only(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& t : g_Trace)
      if (t.rfind(prefix, 0) == 0) out.push_back(t.substr(prefix.size()));
    return out;
  }
};
}  // namespace

TEST_F(Root_, CreatesInitialisesAndTicksInTheirOrders) {
  InstallRecorders();
  Orv::InstallModule(Orv_ModSlot::Font, [] { return std::make_unique<SlowFont>(0); });
  int logicRuns = 0;
  BringUp([&] { ++logicRuns; });
  // Creation and initialisation use different orders: Timer is created before Font but initialised
  // after Font has finished.
  EXPECT_EQ(Only("new "), (std::vector<std::string>{"Pool", "Log", "Event", "Timer", "Font"}));
  EXPECT_EQ(Only("init "), (std::vector<std::string>{"Pool", "Log", "Event", "Font", "Font done", "Timer"}));
  EXPECT_EQ(logicRuns, 1);

  g_Trace.clear();
  Frame(0.016f);
  EXPECT_EQ(Only("tick "),
            (std::vector<std::string>{"Log", "Event", "Timer"}));  // Pool and Font are not ticked
  Frame(0.016f);
  EXPECT_EQ(logicRuns, 1);
}

TEST_F(Root_, NothingTicksUntilTheSlowestInitialiseEnds) {
  InstallRecorders();
  Orv::InstallModule(Orv_ModSlot::Font, [] { return std::make_unique<SlowFont>(3); });
  bool ran = false;
  std::vector<std::string> releaseTrace;
  // The callback reads ran at the moment it is called, so the recorded text tells whether the
  // release came before or after the start-up logic.
  Orv::SetReleaseBootCodeUnits([&] { releaseTrace.push_back(ran ? "after logic" : "before logic"); });
  auto root = BringUp([&] { ran = true; });
  // SlowFont waits for three frames. The checks stand before each Frame call, so they see the root
  // still starting up after 0, 1 and 2 frames, and the third frame ends the start-up.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(root->IsInitialization());
    EXPECT_TRUE(Only("tick ").empty()) << "no module ticks during start-up";
    Frame(0.016f);
  }
  // The frame whose task step ends the start-up already ticks, after it.
  EXPECT_TRUE(root->IsInitialization());
  EXPECT_TRUE(ran);
  EXPECT_EQ(releaseTrace, std::vector<std::string>{"before logic"});
  EXPECT_EQ(Only("init ").back(), "Timer");  // Timer waited for Font
  const auto lastInit = std::find(g_Trace.begin(), g_Trace.end(), "init Timer");
  const auto firstTick =
      std::find_if(g_Trace.begin(), g_Trace.end(), [](auto& t) { return t.rfind("tick ", 0) == 0; });
  EXPECT_LT(lastInit, firstTick);
  // One tick each for Log, Event and Timer, so exactly one frame has ticked.
  EXPECT_EQ(Only("tick ").size(), 3u);
}

TEST_F(Root_, AFailingInitializeStopsStartUp) {
  InstallRecorders();
  Orv::InstallModule(Orv_ModSlot::Font, [] { return std::make_unique<FailingFont>(); });
  bool ran = false;
  auto root = BringUp([&] { ran = true; });
  // The first frame resumes the font routine, which throws. The second shows that start-up does
  // not carry on afterwards.
  Frame(0.016f);
  Frame(0.016f);
  EXPECT_FALSE(root->IsInitialization());
  EXPECT_FALSE(ran);
  EXPECT_EQ(Only("init ").back(), "Event") << "Timer is never initialised";
  EXPECT_TRUE(Only("tick ").empty());
}

TEST_F(Root_, InitializeAppliesTheDisplaySettings) {
  // The screen must be set before BringUp, since the start-up turns the refresh rate of 90 into
  // the target frame rate checked below.
  engine::AppInfo::SetScreen(450, 800, 90, 96);
  BringUp();
  EXPECT_EQ(engine::AppInfo::vSyncCount(), 0);
  EXPECT_EQ(engine::AppInfo::targetFrameRate(), 90);
  EXPECT_EQ(engine::AppInfo::sleepTimeout(), -1);
  EXPECT_TRUE(m_Errors.empty() && m_Warnings.empty()) << "the refresh-rate line is informational and silent";
}

TEST_F(Root_, MonoSingletonReusesFindsOrCreatesUnderBoot) {
  // A component already placed in the world is adopted as the instance, so no "Boot" object is
  // made for it.
  auto existing = engine::GameObject::Create("Custom");
  auto placed = existing->AddComponent<Orv>();
  EXPECT_EQ(Orv::Instance(), placed);
  EXPECT_EQ(engine::GameObject::Find("Boot"), nullptr);

  ResetAll();
  auto created = Orv::Instance();
  ASSERT_TRUE(created);
  EXPECT_EQ(created->gameObject()->name(), "Orv");
  ASSERT_TRUE(created->gameObject()->ParentObject());
  EXPECT_EQ(created->gameObject()->ParentObject()->name(), "Boot");
  EXPECT_EQ(Orv::Instance(), created);

  created->DestroySelf();
  // Carries out the pending destruction now, without stepping a frame, so the next lookup meets a
  // destroyed singleton.
  engine::World::Instance().FlushDestroys();
  EXPECT_EQ(Orv::Instance(), nullptr);
  EXPECT_EQ(Orv::Instance(), nullptr) << "a destroyed singleton is never made again";
}

namespace {
class TableService : public Orv_SocketHandlerData<TableService> {
 public:
  ORV_EVENT_HANDLERS(TableService, ORV_EVENT_HANDLE("EventReload", OnEventReload))
  void OnEventReload(const Orv_ObjectPtr& data) {
    ++m_Calls;
    // Only an argument array updates the size. A raise without arguments still counts as a call
    // but leaves m_LastArgs as it was.
    if (auto* a = dynamic_cast<Orv_ObjectArray*>(data.get())) m_LastArgs = a->Items.size();
  }
  int m_Calls = 0;
  size_t m_LastArgs = 0;
};
struct Counter : Orv_Singleton<Counter> {
  int value = 0;
};
}  // namespace

TEST_F(Root_, SocketHandlerDataRegistersOnceAtCreation) {
  BringUp();
  // Drops a cached instance left from earlier, so that the service is created, and registers its
  // handlers, against the event module of this test.
  TableService::ResetForTesting();
  TableService* service = TableService::Instance();
  EXPECT_EQ(TableService::Instance(), service);
  // The handler has not been added by hand: creating the instance is what registered it.
  Orv::Event->Call("EventReload");
  EXPECT_EQ(service->m_Calls, 1) << "registered once: one call per raise";
  EXPECT_TRUE(m_Errors.empty()) << "a second registration would log an error";

  service->CallEvent("EventReload", Orv_Args{1, std::string("x")});
  EXPECT_EQ(service->m_Calls, 2);
  EXPECT_EQ(service->m_LastArgs, 2u);

  // Dispose takes the handler off the event module, so the next raise leaves the count at 2
  // although the instance still exists.
  service->Dispose();
  Orv::Event->Call("EventReload");
  EXPECT_EQ(service->m_Calls, 2);
  EXPECT_EQ(TableService::Instance(), service) << "the instance stays cached after Dispose";
  TableService::ResetForTesting();

  Counter::Instance()->value = 3;
  EXPECT_EQ(Counter::Instance()->value, 3);
  Counter::ResetForTesting();
}

namespace {
struct Relay : IOrv_EventHandler {
  ORV_EVENT_HANDLERS(Relay, ORV_EVENT_HANDLE("EventFromTimer", OnEventFromTimer))
  void OnEventFromTimer(const Orv_ObjectPtr&) { g_Trace.push_back("event delivered"); }
};
}  // namespace

TEST_F(Root_, WorkStartedInATimerCallbackRunsLaterInTheSameFrame) {
  InstallRecorders();
  BringUp();
  Relay relay;
  Orv::Event->Add(&relay);
  int owner = 0;
  Orv::Timer
      ->GetTimer(
          0.01f, true,
          [&owner] {
            g_Trace.push_back("timer fired");
            Orv::Event->Call("EventFromTimer");
            Orv::Behavior->Add(&owner,
                               Orv_BehaviorCallback::Create([] { g_Trace.push_back("behaviour ran"); }));
          },
          false)
      ->Start();
  // Cleared after the timer has started, so the trace holds just the frame below.
  g_Trace.clear();
  Frame(0.02f);
  // Event ticks before Timer, yet the event raised by the timer callback is still delivered, and
  // the behaviour added there still runs, before the frame ends. Code that relies on same-frame
  // delivery depends on this order.
  EXPECT_EQ(g_Trace, (std::vector<std::string>{"tick Log", "tick Event", "tick Timer", "timer fired",
                                               "event delivered", "behaviour ran"}));
  // The relay lives on the stack, so it has to be taken off the event module before the function
  // returns.
  Orv::Event->Remove(&relay);
}

// A start-up logic that throws does not take the framework down: it is initialised, ticks
// run, and the logic is not run again.
TEST_F(Root_, AThrowingLogicActionLeavesTheFrameworkRunning) {
  InstallRecorders();
  int runs = 0;
  auto root = BringUp([&] {
    ++runs;
    throw std::runtime_error("start-up logic failed");
  });
  Frame(0.016f);
  EXPECT_TRUE(root->IsInitialization());
  EXPECT_EQ(runs, 1);
  // Drops the entries of start-up and of the first frame, so the two frames below must give
  // exactly two rounds of Log, Event, Timer.
  g_Trace.clear();
  Frame(0.016f);
  Frame(0.016f);
  EXPECT_EQ(Only("tick "), (std::vector<std::string>{"Log", "Event", "Timer", "Log", "Event", "Timer"}));
  EXPECT_EQ(runs, 1) << "run once only";
  EXPECT_TRUE(std::any_of(m_Errors.begin(), m_Errors.end(), [](const std::string& e) {
    return e.find("start-up logic failed") != std::string::npos;
  })) << "the failure is reported";
}
