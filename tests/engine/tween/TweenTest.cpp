/*
 * Drives the tween engine by hand, one fixed frame of 1/60 s at a time, and checks values,
 * callbacks and lifetimes after exact frame counts. Tweens live in a registry shared by the
 * process and move when Tweens::Update runs. A tween made between frames uses its first update to
 * start and lets no time pass in it, which is why many tests take a single step before they count
 * frames. Most setters write to locals of the test, so no tween may outlive it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {
constexpr float kDt = 1.f / 60.f;

class TweenTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Leftover tweens refer to locals of the finished test and to its objects, so they must be
    // gone before a later test steps the shared clock.
    Tweens::KillAll();
    World::Instance().Clear();
  }
  // One frame of the tween clock.
  static void Step(int frames = 1, float dt = kDt, float udt = kDt) {
    for (int i = 0; i < frames; ++i) Tweens::Update(dt, udt);
  }
};
}  // namespace

TEST_F(TweenTest, MoveOfPointThreeSecondsEndsOnTheEighteenthFrame) {
  auto obj = GameObject::Create("piece");
  bool done = false;
  Tweens::Move(obj->transform(), {30, 60, 0}, 0.3f)->SetEase(Ease::Linear)->OnComplete([&] { done = true; });
  Step();  // creation frame: no time passes
  EXPECT_EQ(obj->transform()->position(), Vec3(0, 0, 0));
  // 0.3 s is 18 frames of 1/60 s, so nine frames are half the way: x = 15 of 30.
  Step(9);
  EXPECT_NEAR(obj->transform()->position().x, 15, 0.01);
  // Seventeen frames of time have now passed, one short of the end.
  Step(8);
  EXPECT_FALSE(done);
  Step();
  EXPECT_TRUE(done);
  EXPECT_EQ(obj->transform()->position(), Vec3(30, 60, 0));
  EXPECT_FALSE(Tweens::IsTweening(obj->transform()));
}

TEST_F(TweenTest, EasesHitTheirEndsAndOutBackOvershoots) {
  // Curves may leave the range from 0 to 1 on the way, but they have to start at 0 and end at 1,
  // or a tween would jump at its ends.
  for (Ease e : {Ease::Unset, Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::OutBounce,
                 Ease::OutElastic, Ease::InOutBack, Ease::InExpo}) {
    EXPECT_NEAR(EvaluateEase(e, 0), 0, 1e-4) << int(e);
    EXPECT_NEAR(EvaluateEase(e, 1), 1, 1e-4) << int(e);
  }
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, EvaluateEase(Ease::OutBack, i / 100.f));
  EXPECT_GT(peak, 1.05f);
  // OutQuad at one half: 1 - 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(EvaluateEase(Ease::Unset, 0.5f), 0.75f, 1e-5);  // default curve is OutQuad
}

TEST_F(TweenTest, FloatTweenBetweenGetterAndSetterWithDelayAndUnscaledTime) {
  float v = 2;
  auto t = Tweens::To([&] { return v; }, [&](const float& x) { v = x; }, 4.f, 0.5f);
  t->SetEase(Ease::Linear)->SetDelay(0.25f)->SetUpdate(true);
  Step();
  // Fifteen frames are 0.25 s, just the length of the delay, so v has not left its start yet.
  Step(15, 0.f, kDt);  // time scale 0: unscaled time still runs
  EXPECT_FLOAT_EQ(v, 2);
  // Another 0.25 s is half of the 0.5 s run from 2 to 4, hence 3.
  Step(15, 0.f, kDt);
  EXPECT_NEAR(v, 3, 0.01);
  Step(15, 0.f, kDt);
  EXPECT_FLOAT_EQ(v, 4);
  EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, SequenceAppendJoinIntervalAndCallbacksInOrder) {
  auto obj = GameObject::Create("p");
  auto* tr = obj->transform();
  tr->SetLocalScale({0.5f, 0.5f, 0.5f});
  tr->SetAnchoredPosition({100, 0});
  std::vector<std::string> log;
  auto s = Tweens::CreateSequence();
  s->Append(Tweens::AnchorPos(tr, {0, 0}, 0.5f))
      ->Join(Tweens::Scale(tr, 1.f, 0.5f))
      ->AppendCallback([&] { log.push_back("a"); })
      ->AppendInterval(0.25f)
      ->AppendCallback([&] { log.push_back("b"); });
  s->OnComplete([&] { log.push_back("done"); });
  // The joined scale runs beside the move and callbacks take no time, so the length is 0.5 + 0.25
  // = 0.75.
  EXPECT_FLOAT_EQ(s->Duration(), 0.75f);
  Step();
  // 0.25 s in, the move is half done and no callback is due. At 0.5 s both tweens end and "a"
  // fires in that same frame.
  Step(15);
  EXPECT_GT(tr->anchoredPosition().x, 0);
  EXPECT_TRUE(log.empty());
  Step(15);
  EXPECT_EQ(tr->anchoredPosition(), Vec2(0, 0));
  EXPECT_EQ(tr->localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  // The interval ends at 0.75 s, so "b" and the sequence's own completion come in one frame, in
  // this order.
  Step(15);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "done"}));
  EXPECT_FALSE(s->IsActive());
}

TEST_F(TweenTest, KillCompleteAndKillByTarget) {
  float a = 0, b = 0;
  int completions = 0;
  auto ta = Tweens::To([&] { return a; }, [&](const float& x) { a = x; }, 1.f, 1.f);
  ta->OnComplete([&] { ++completions; });
  ta->SetTarget(&a);
  Step(2);
  // A plain Kill leaves the value where it stood.
  ta->Kill();  // no completion
  EXPECT_EQ(completions, 0);
  EXPECT_LT(a, 1);

  auto tb = Tweens::To([&] { return b; }, [&](const float& x) { b = x; }, 1.f, 1.f);
  tb->OnComplete([&] { ++completions; });
  tb->SetTarget(&b);
  // The tween has never been stepped, yet completing it sets the end value and fires the callback.
  // The result is the number of tweens killed.
  EXPECT_EQ(Tweens::Kill(&b, true), 1);  // completes first
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(b, 1);

  auto tc = Tweens::To([&] { return b; }, [&](const float& x) { b = x; }, 5.f, 1.f);
  tc->Complete();
  EXPECT_FLOAT_EQ(b, 5);
  EXPECT_FALSE(tc->IsPlaying());
}

TEST_F(TweenTest, KillAllOnAnObjectReachesItsTransformTweensAndDestroyedObjectsEndQuietly) {
  auto obj = GameObject::Create("o");
  int completions = 0;
  Tweens::Scale(obj->transform(), 2.f, 1.f)->OnComplete([&] { ++completions; });
  Tweens::LocalMove(obj->transform(), {5, 5, 0}, 1.f)->OnComplete([&] { ++completions; });
  EXPECT_TRUE(Tweens::IsTweening(obj.get()));
  // The tweens were made on the transform but are found through the object that owns it. Neither
  // callback may run, which the count checked at the end confirms.
  EXPECT_EQ(Tweens::Kill(obj.get()), 2);

  auto other = GameObject::Create("gone");
  auto t = Tweens::Move(other->transform(), {9, 9, 0}, 0.2f);
  t->OnComplete([&] { ++completions; });
  Step(2);
  GameObject::Destroy(other.get());
  // Destroy alone defers the work; the flush carries it out now. The test then drops its own
  // reference, so the tween has to notice by itself that its target is gone.
  World::Instance().FlushDestroys();
  other.reset();
  // The tween needs 12 frames, so 20 would take it past its end if it were still running.
  Step(20);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweenTest, YoyoLoopsAndCallbackMadeTweensStartNextFrame) {
  float v = 0;
  auto t = Tweens::To([&] { return v; }, [&](const float& x) { v = x; }, 1.f, 0.1f);
  // Each loop lasts 0.1 s, or six frames: v goes up to 1 and back to 0, and completion comes after
  // the second loop.
  t->SetEase(Ease::Linear)->SetLoops(2, LoopType::Yoyo);
  float w = 0;
  std::shared_ptr<FloatTweener> chained;
  t->OnComplete([&] { chained = Tweens::To([&] { return w; }, [&](const float& x) { w = x; }, 1.f, 0.1f); });
  Step();
  Step(6);
  EXPECT_NEAR(v, 1, 1e-4);
  Step(6);
  EXPECT_NEAR(v, 0, 1e-4);
  ASSERT_TRUE(chained);
  EXPECT_EQ(w, 0);
  // The frame whose callback made this tween was its start frame, so six frames of 0.1 s in total
  // finish it without an extra step.
  Step(6);
  EXPECT_NEAR(w, 1, 1e-4);
}

TEST_F(TweenTest, PausedNothingMovesScaledOrNotAndTweensGoOnFromWhereTheyStood) {
  float scaled = 0, unscaled = 0;
  Tweens::To([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1, 1)->SetEase(Ease::Linear);
  Tweens::To([&] { return unscaled; }, [&](const float& v) { unscaled = v; }, 1, 1)
      ->SetEase(Ease::Linear)
      ->SetUpdate(true);
  // One start frame and 30 frames of time: 0.5 s of the 1 s runs.
  Step(31);  // half of each
  Tweens::SetPaused(true);
  // Two seconds of frames would finish both tweens if the pause did not hold. Unscaled time has to
  // stop as well, although it ignores the time scale.
  Step(120);
  EXPECT_NEAR(scaled, 0.5f, 0.01f);
  EXPECT_NEAR(unscaled, 0.5f, 0.01f);
  Tweens::SetPaused(false);
  Step(30);
  EXPECT_NEAR(scaled, 1, 1e-4);
  EXPECT_NEAR(unscaled, 1, 1e-4);
}
