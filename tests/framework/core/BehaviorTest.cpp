/*
 * Checks the queues of behaviours that the Behavior module keeps for each target: groups, delays,
 * waits, repeats and declared generators. A behaviour is added under the address of a target, runs
 * when the rig's Frame ticks the modules, and is removed by the module or its group once
 * IsComplete is set. Timers tick before behaviours within a frame, which decides the frame in
 * which a delay ends. Steps write to the shared g_Log, so its order is the order of execution, and
 * errors that the framework reports are collected in m_Errors.
 */
#include <string>
#include <vector>

#include "OrvTestRig.h"
#include "framework/core/Orv_BehaviorGroup.h"
#include "framework/core/Orv_BehaviorWaits.h"
#include "framework/core/Orv_Mod_Behavior.h"

using namespace Orv_Runtime;

namespace {
std::vector<std::string> g_Log;

// Creates a step that logs its text once and is complete at once. The text is captured by value,
// because the step runs long after this call.
std::shared_ptr<Orv_Behavior> Note(const std::string& text) {
  return Orv_BehaviorCallback::Create([text] { g_Log.push_back(text); });
}

// A behaviour that records its executions and completes when told.
struct Probe : Orv_Behavior {
  std::string Name;
  int Executes = 0;
  // Leaves IsComplete alone, so the probe is executed again on later ticks until a test sets the
  // flag.
  void OnExecute(float, float) override {
    ++Executes;
    g_Log.push_back(Name + ".exec");
  }
};
std::shared_ptr<Probe> MakeProbe(const std::string& name) {
  auto p = Orv::Pool->Get<Probe>();
  p->Name = name;
  return p;
}

class Behavior_ : public OrvTestRig {
 protected:
  void SetUp() override {
    OrvTestRig::SetUp();
    BringUp();
    // The log is a global and outlives a test, so it starts empty here, after the modules are up.
    g_Log.clear();
  }
  // Only the address matters, as the key of a queue; the value is not read.
  int m_Target = 0;
};
}  // namespace

TEST_F(Behavior_, SequenceOfCallbacksAndADelayTickByTick) {
  auto seq = Orv_BehaviorGroup::Create(ActionGroupType::Sequence);
  auto delay = Orv_BehaviorDelay::Create(1);
  seq->Add(Note("A"))->Add(Note("B"))->Add(delay);
  Orv::Behavior->Add(&m_Target, seq);

  Frame(0.5f);  // first Behavior tick: A and B at once, delay timer started
  EXPECT_EQ(g_Log, (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(delay->IsComplete);
  // The delay began in the behaviour tick of the first frame, after that frame's timer tick, so
  // the first 0.5 s does not count towards it. It stands at 0.4 here and passes 1 with the next
  // 0.7.
  Frame(0.4f);  // timer counted 0.4 since start (timer tick before behaviour tick)
  EXPECT_FALSE(delay->IsComplete);
  Frame(0.7f);  // timer fires in this frame's Timer tick; the group's step removes it
  EXPECT_TRUE(seq->IsComplete);
  // The group finished during this tick but keeps its place until the module's next one.
  EXPECT_EQ(Orv::Behavior->GetCount(&m_Target), 1);
  Frame(0.1f);  // the module removes the finished group
  EXPECT_EQ(Orv::Behavior->GetCount(&m_Target), 0);
  EXPECT_TRUE(seq->IsInPool) << "given back to its pool";
}

TEST_F(Behavior_, HeadInsertionPutsTheLastAddedFirst) {
  auto seq = Orv_BehaviorGroup::Create(ActionGroupType::Sequence);
  auto wait = MakeProbe("W");
  seq->Add(wait)->Add(Note("tail"));
  Orv::Behavior->Add(&m_Target, seq);
  Frame(0.1f);
  seq->AddHead(Note("X"));
  seq->AddHead(Note("Y"));
  seq->AddBack(Note("back"));
  // W is finished from outside, so the next tick does not execute it again. It runs through the
  // four remaining steps at once, since callbacks complete immediately.
  wait->IsComplete = true;
  Frame(0.1f);
  EXPECT_EQ(g_Log, (std::vector<std::string>{"W.exec", "W.exec", "Y", "X", "tail", "back"}))
      << "a started-now element executes twice in its first tick";

  auto join = Orv_BehaviorGroup::Create(ActionGroupType::Join);
  join->AddHead(Note("never"));
  ASSERT_FALSE(m_Errors.empty());
  EXPECT_TRUE(m_Errors.back().ends_with("AddActionInHead group must be sequence"));
  // The refused step is not added; the error is the only effect.
  EXPECT_EQ(join->Count(), 0);
}

TEST_F(Behavior_, JoinRunsTogetherAndRemovesOneFinishedPerTick) {
  auto join = Orv_BehaviorGroup::Create(ActionGroupType::Join);
  auto a = MakeProbe("A"), b = MakeProbe("B");
  join->Add(a)->Add(b);
  Orv::Behavior->Add(&m_Target, join);
  Frame(0.1f);
  // A join executes its members once in the first tick, unlike the sequence above, whose new
  // element is executed twice.
  EXPECT_EQ(g_Log, (std::vector<std::string>{"A.exec", "B.exec"}));
  a->IsComplete = true;
  g_Log.clear();
  Frame(0.1f);
  EXPECT_TRUE(g_Log.empty()) << "the tick that removes A does not execute B";
  EXPECT_EQ(join->Count(), 1);
  Frame(0.1f);
  EXPECT_EQ(g_Log, std::vector<std::string>{"B.exec"});
}

// A wait with a limit ends once that much scaled time has passed, not a frame earlier;
// without a limit it waits for ever.
TEST_F(Behavior_, WaitsEndAfterTheirLimitInScaledTime) {
  struct Case {
    float dt, timeScale;
    int framesToEnd;  // -1: never
  };
  // Frames needed are 2 / (dt * scale): 0.25 needs 8, 0.5 needs 4 and 0.0625 needs 32. The steps
  // are exact binary fractions, so their sum meets 2 without rounding and the frame counts can be
  // checked exactly. At scale 0 no time passes.
  for (Case c : {Case{0.25f, 1, 8}, Case{0.25f, 2, 4}, Case{0.125f, 0.5f, 32}, Case{0.5f, 0, -1}}) {
    SCOPED_TRACE(std::to_string(c.dt) + " s at time scale " + std::to_string(c.timeScale));
    int target = 0;
    auto limited = Orv_BehaviorWait::Create([] { return false; }, 2);
    bool ended = false;
    auto seq = Orv_BehaviorGroup::Create(ActionGroupType::Sequence);
    seq->Add(limited)->Add(Orv_BehaviorCallback::Create([&] { ended = true; }));
    Orv::Behavior->Add(&target, seq);
    int frames = 0;
    // The cap ends the case that never finishes and lies well above the longest one, 32.
    while (!ended && frames < 100) {
      Frame(c.dt, c.timeScale);
      ++frames;
    }
    if (c.framesToEnd < 0)
      EXPECT_FALSE(ended);
    else
      EXPECT_EQ(frames, c.framesToEnd);
    // The queue refers to target and ended, which end with this pass of the loop, so it is emptied
    // first.
    Orv::Behavior->ClearAll();
  }
  // A negative limit means none.
  auto forever = Orv_BehaviorWait::Create([] { return false; }, -1);
  Orv::Behavior->Add(&m_Target, forever);
  for (int i = 0; i < 20; ++i) Frame(1);
  EXPECT_FALSE(forever->IsComplete);
}

// A zero delay completes during its start: what follows it runs in the same tick, while
// the shortest real delay waits for the timer.
TEST_F(Behavior_, AZeroDelayCompletesDuringItsStart) {
  for (float delay : {0.f, 0.001f}) {
    SCOPED_TRACE(delay);
    g_Log.clear();
    int target = 0;
    auto seq = Orv_BehaviorGroup::Create(ActionGroupType::Sequence);
    seq->Add(Orv_BehaviorDelay::Create(delay))->Add(Note("after"));
    Orv::Behavior->Add(&target, seq);
    Frame(0.1f);
    // The zero delay lets the next step run in the same tick. The short one starts after this
    // frame's timer tick, so even 0.001 s has to wait for the next frame.
    EXPECT_EQ(g_Log.size(), delay == 0 ? 1u : 0u);
    Frame(0.1f);
    EXPECT_EQ(g_Log, std::vector<std::string>{"after"});
    Orv::Behavior->ClearAll();
  }
}

TEST_F(Behavior_, WaitOnATweenAndOnATrackEntry) {
  float value = 0;
  // Ten seconds long, so the frame of 0.1 s cannot end it by itself.
  auto tween = engine::Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.f, 10.f);
  auto wait = Orv_BehaviorWait::Create(tween);
  Orv::Behavior->Add(&m_Target, wait);
  Frame(0.1f);
  EXPECT_FALSE(wait->IsComplete);
  // Ends the running wait and empties the queue inside the call, with no further frame.
  Orv::Behavior->CompleteImmediatelyAll(&m_Target);
  EXPECT_FLOAT_EQ(value, 1.f) << "completing the wait completes the tween";
  EXPECT_EQ(Orv::Behavior->GetCount(&m_Target), 0);

  struct Track : IOrv_SkeletonTrackEntry {
    // Keeps the listener that the wait registers, so the test decides when the track ends.
    std::function<void()> done;
    void AddCompleteListener(std::function<void()> cb) override { done = std::move(cb); }
  };
  auto track = std::make_shared<Track>();
  auto trackWait = Orv_BehaviorWait::Create(std::static_pointer_cast<IOrv_SkeletonTrackEntry>(track));
  Orv::Behavior->Add(&m_Target, trackWait);
  Frame(0.1f);
  ASSERT_TRUE(track->done);
  EXPECT_FALSE(trackWait->IsComplete);
  track->done();
  // Set by the listener itself; no tick is needed.
  EXPECT_TRUE(trackWait->IsComplete);
}

TEST_F(Behavior_, RepeatsAreResetAndQueuedAgain) {
  auto rep = MakeProbe("R");
  // A repeated behaviour has to be retained: it is reset and used again, so it may not go back to
  // the pool when it finishes. AddRepeat refuses one without the flag, as the last lines show.
  rep->IsRetain = true;
  Orv::Behavior->AddRepeat(&m_Target, rep);
  Frame(0.1f);
  rep->IsComplete = true;
  Frame(0.1f);  // removed, reset, appended again, and as the new head started in this tick
  EXPECT_EQ(Orv::Behavior->GetCount(&m_Target), 1);
  EXPECT_FALSE(rep->IsComplete);
  // One execution in the first frame and one after it was queued again. The reset leaves the
  // probe's own counter alone.
  EXPECT_EQ(rep->Executes, 2);
  Frame(0.1f);
  EXPECT_EQ(rep->Executes, 3);
  Orv::Behavior->RemoveRepeat(&m_Target);
  EXPECT_EQ(Orv::Behavior->GetCount(&m_Target), 0);
  EXPECT_FALSE(rep->IsInPool) << "retained: reset, not given back";

  auto plain = MakeProbe("P");
  Orv::Behavior->AddRepeat(&m_Target, plain);  // not retained: refused
  EXPECT_EQ(Orv::Behavior->GetCount(&m_Target), 0);
}

TEST_F(Behavior_, FailingStepsAreLoggedAndOthersGoOn) {
  auto bad = Orv_BehaviorCallback::Create([] { throw std::runtime_error("step failed"); });
  int other = 0;
  Orv::Behavior->Add(&m_Target, bad);
  // A second target has a queue of its own, so the exception in the first must not stop it.
  Orv::Behavior->Add(&other, Note("ok"));
  Frame(0.1f);
  EXPECT_EQ(g_Log, std::vector<std::string>{"ok"});
  ASSERT_EQ(m_Errors.size(), 1u);
  EXPECT_TRUE(m_Errors[0].ends_with(" -- step failed"));
  // The failed step counts as finished, so it does not stay in its queue to throw again on the
  // next tick.
  EXPECT_TRUE(bad->IsComplete);
}

TEST_F(Behavior_, GeneratorsComeFromTheDeclarationTable) {
  EXPECT_EQ(Orv::Behavior->GetBehaviorGenerator("Move3"), nullptr) << "the game declares none";
  // The key is the name followed by the number.
  EXPECT_EQ(Orv_BehaviorGeneratorAttribute("Move", 3).Key, "Move3");
}

namespace {
struct MoveGenerator : IOrv_BehaviorGenerator {
  std::shared_ptr<Orv_Behavior> Generator(const Orv_ObjectPtr&) override { return Note("move"); }
  void DealData(const Orv_ObjectPtr&) override {}
};
// A type of its own with the same behaviour, so that a cast can tell which declaration was used.
struct OtherMoveGenerator : MoveGenerator {};
}  // namespace

// Declared generators get one instance per key; a key declared twice keeps the first and
// is reported.
TEST_F(Behavior_, DeclaredGeneratorsAreRegisteredOncePerKey) {
  auto& table = Orv_BehaviorGeneratorTable::Entries();
  // The table is shared by the process, and table is a reference to it, so a copy is kept for
  // putting it back.
  const auto saved = table;
  Orv_BehaviorGeneratorTable::Declare<MoveGenerator>(
      {Orv_BehaviorGeneratorAttribute("Move", 3), Orv_BehaviorGeneratorAttribute("Slide")});
  // The written key equals the one built from "Move" and 3 above, which makes it the duplicate.
  Orv_BehaviorGeneratorTable::Declare<OtherMoveGenerator>({Orv_BehaviorGeneratorAttribute("Move3")});
  // The module takes in the table while it is brought up, so the modules are reset and started
  // again after the declarations.
  ResetAll();
  m_Errors.clear();
  BringUp();
  // Restored as soon as the instances exist and before the first ASSERT, which could leave the
  // test early and let the declarations leak into others.
  table = saved;

  auto move = Orv::Behavior->GetBehaviorGenerator("Move3");
  auto slide = Orv::Behavior->GetBehaviorGenerator("Slide");
  ASSERT_TRUE(move && slide);
  EXPECT_NE(move, slide) << "one instance per key";
  EXPECT_EQ(std::dynamic_pointer_cast<OtherMoveGenerator>(move), nullptr) << "the first declaration wins";
  ASSERT_EQ(m_Errors.size(), 1u);
  EXPECT_TRUE(m_Errors[0].ends_with(" -- Duplicate Definition Generator Move3")) << m_Errors[0];
  // The bare name is not a key when a number was given.
  EXPECT_EQ(Orv::Behavior->GetBehaviorGenerator("Move"), nullptr);
}
