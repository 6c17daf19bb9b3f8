/*
 * Steps time-driven values once per frame. The manager keeps top-level tweens in one shared list,
 * and its update advances each by scaled or unscaled time; GotoPosition then turns the absolute
 * position into a loop index and a time within that loop, applies it and runs the callbacks. A
 * sequence is itself a tween whose apply step positions its children, which leave the shared list
 * when placed. Killing only marks a tween, and the next update sweeps it out. The list has no
 * lock, so all calls must come from one thread.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Guard.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Frame steps are floats: 18 steps of 1/60 must reach 0.3.
constexpr double kEpsilon = 1e-5;

// Returned by reference. Code that runs callbacks while walking it iterates a copy or uses
// indices, because a callback may add or remove tweens.
std::vector<TweenPtr>& Active() {
  static std::vector<TweenPtr> list;
  return list;
}

void Guarded(const TweenCallback& cb, const char* what) {
  if (!cb) return;
  base::GuardedCall(cb, [what](const std::string& why, bool) {
    Console::Error(std::string("tween ") + what + " callback threw: " + why);
  });
}
}  // namespace

// A negative duration becomes 0, and a zero-length tween finishes on the first step past its delay
// unless it loops forever.
Tween::Tween(float duration) : m_Duration(std::max(0.f, duration)) {}

// Like the other chained settings, this uses shared_from_this, so the tween must already be owned
// by a shared_ptr and cannot be configured from a constructor.
TweenPtr Tween::SetEase(Ease ease, float overshoot) {
  m_Ease = ease;
  m_Overshoot = overshoot;
  return shared_from_this();
}
// Set the delay and loops before placing the tween in a sequence, which measures its length when
// items are added.
TweenPtr Tween::SetDelay(float seconds) {
  m_Delay = std::max(0.f, seconds);
  return shared_from_this();
}
TweenPtr Tween::SetLoops(int loops, LoopType type) {
  m_Loops = loops == 0 ? 1 : loops;
  m_LoopType = type;
  return shared_from_this();
}
TweenPtr Tween::SetUpdate(bool ignoreTimeScale) {
  m_IgnoreTimeScale = ignoreTimeScale;
  return shared_from_this();
}
TweenPtr Tween::SetTarget(const void* target) {
  m_Target = target;
  return shared_from_this();
}
TweenPtr Tween::SetId(std::string id) {
  m_Id = std::move(id);
  return shared_from_this();
}
TweenPtr Tween::SetLink(GameObject* obj) {
  // Kept apart from the weak reference so that "never linked" can be told from "linked, but the
  // object is gone".
  m_HasLink = obj != nullptr;
  m_Link = obj ? WeakRef<GameObject>(obj->shared_from_this()) : WeakRef<GameObject>();
  return shared_from_this();
}
TweenPtr Tween::SetAutoKill(bool autoKill) {
  m_AutoKill = autoKill;
  return shared_from_this();
}
TweenPtr Tween::OnStart(TweenCallback cb) {
  m_OnStart = std::move(cb);
  return shared_from_this();
}
TweenPtr Tween::OnUpdate(TweenCallback cb) {
  m_OnUpdate = std::move(cb);
  return shared_from_this();
}
TweenPtr Tween::OnComplete(TweenCallback cb) {
  m_OnComplete = std::move(cb);
  return shared_from_this();
}
TweenPtr Tween::OnKill(TweenCallback cb) {
  m_OnKill = std::move(cb);
  return shared_from_this();
}

void Tween::Play() { m_Playing = true; }
void Tween::Pause() { m_Playing = false; }

// Inside a sequence a negative loop count yields max(1, -1) = 1 loop, so the timeline's length
// stays finite.
double Tween::FullDuration() const {
  if (m_Loops < 0 && !m_InSequence) return std::numeric_limits<double>::max();
  return m_Delay + double(m_Duration) * std::max(1, m_Loops);
}

// Null matches nothing, so killing by a null target does not catch tweens that have no target.
bool Tween::MatchesTarget(const void* target) const {
  if (!target) return false;
  if (m_Target == target) return true;
  if (!m_HasLink) return false;
  auto obj = m_Link.Get();
  return obj && (obj.get() == target || static_cast<const void*>(obj->transform()) == target);
}

bool Tween::TargetGone() const { return m_HasLink && !m_Link; }

void Tween::Kill(bool complete) {
  if (m_Killed) return;
  if (complete && !m_Complete) {
    Complete();
    // Completion may already have killed the tween through auto-kill or a callback; otherwise the
    // kill still has to happen.
    if (m_Killed) return;
  }
  FinishKill(false);
}

// A quiet kill skips OnKill too; it is used when the linked object is gone.
void Tween::FinishKill(bool quietly) {
  if (m_Killed) return;
  m_Killed = true;
  m_Playing = false;
  if (!quietly) Guarded(m_OnKill, "kill");
}

void Tween::Complete() {
  if (m_Killed || m_Complete) return;
  if (m_Loops < 0 && !m_InSequence) {
    // Forever-looping: end the current loop at its end state.
    GotoPosition(m_Delay + double(m_Duration) * (std::max(0, m_LoopIndex) + 1) - kEpsilon / 2);
    m_Complete = true;
    Guarded(m_OnComplete, "completion");
    if (m_AutoKill) FinishKill(false);
    return;
  }
  GotoPosition(FullDuration());
}

void Tween::Goto(float seconds, bool andPlay) {
  if (m_Killed) return;
  // Clearing the flag lets a finished tween that was not auto-killed run on and complete again.
  m_Complete = false;
  GotoPosition(std::max(0.f, seconds));
  if (andPlay) m_Playing = true;
}

void Tween::Restart() {
  if (m_Killed) return;
  m_Complete = false;
  // With -1 the next apply counts as a new loop, which makes a sequence reset its callback window.
  // m_Started is left alone, so captured start values are reused and OnStart does not run again.
  m_LoopIndex = -1;
  m_Playing = true;
  GotoPosition(0);
}

bool Tween::Advance(double dt) {
  if (m_Killed) return false;
  if (m_Complete) return !m_AutoKill;
  if (!m_Playing) return true;
  GotoPosition(m_Position + dt);
  return !(m_Killed || (m_Complete && m_AutoKill));
}

// The position is absolute and includes the delay. With delay 0.2, duration 0.5 and three loops,
// position 1.3 gives local time 1.1, loop index 2 and loop time 0.1.
void Tween::GotoPosition(double position) {
  if (m_Killed) return;
  if (TargetGone()) {
    FinishKill(true);
    return;
  }
  m_Position = position;
  // Applies only before the first start. Once started, moving back into the delay applies the
  // start of the first loop instead.
  if (position < m_Delay && !m_Started) return;
  if (!m_Started) {
    m_Started = true;
    // Start values are read here and not at creation, so a delayed or appended tween begins from
    // whatever the value is by then.
    Startup();
    Guarded(m_OnStart, "start");
    if (m_Killed) return;
  }
  const double local = std::max(0.0, position - m_Delay);
  const bool forever = m_Loops < 0 && !m_InSequence;
  const int loops = std::max(1, m_Loops);
  bool done = false;
  int loopIndex = 0;
  double t = 0;
  // Handled first because the last branch divides by the duration. Tweener::Apply treats zero
  // duration as full progress, so the end value is set despite t being 0.
  if (m_Duration <= 0) {
    done = !forever;
    t = 0;
    loopIndex = 0;
  } else if (!forever && local >= double(m_Duration) * loops - kEpsilon) {
    // Pins the end to the last real loop; the floor below would give index 3 and time 0 for three
    // finished loops.
    done = true;
    loopIndex = loops - 1;
    t = m_Duration;
  } else {
    loopIndex = static_cast<int>(std::floor(local / m_Duration));
    t = local - double(loopIndex) * m_Duration;
  }
  // Odd loops run backwards, so a yoyo with two loops finishes at its start value.
  if (m_LoopType == LoopType::Yoyo && (loopIndex % 2) == 1) t = m_Duration - t;
  const bool loopChanged = loopIndex != m_LoopIndex;
  m_LoopIndex = loopIndex;
  Apply(static_cast<float>(m_Duration <= 0 ? (done ? 0 : t) : t), loopChanged);
  if (m_Killed) return;
  Guarded(m_OnUpdate, "update");
  // A position past the end that is applied again updates the value but does not complete twice,
  // since the flag is still set.
  if (done && !m_Complete && !m_Killed) {
    m_Complete = true;
    Guarded(m_OnComplete, "completion");
    // A child stays alive after completing, so that a looping sequence can play it again.
    if (m_AutoKill && !m_InSequence) FinishKill(false);
  }
}

// ---- Sequence ----

void Sequence::Place(double at, TweenPtr t) {
  if (!t) return;
  // The tween leaves the manager: the sequence drives it from now on.
  t->m_InSequence = true;
  t->m_AutoKill = false;
  auto& list = Active();
  // Left in the list, the tween would be stepped by both the manager and the sequence. From here
  // its own pause state and time-scale setting have no effect, because the sequence calls
  // GotoPosition directly.
  std::erase(list, t);
  m_Items.push_back({at, std::move(t), nullptr});
  m_LastStart = at;
  Recompute();
}

void Sequence::Recompute() {
  double end = 0;
  for (auto& it : m_Items) end = std::max(end, it.start + (it.tween ? it.tween->FullDuration() : 0));
  m_Duration = static_cast<float>(end);
  // The stable sort keeps insertion order for equal starts, so of two joined tweens writing the
  // same value the one added later wins.
  std::stable_sort(m_Items.begin(), m_Items.end(),
                   [](const Item& a, const Item& b) { return a.start < b.start; });
}

SequencePtr Sequence::Append(TweenPtr t) {
  Place(m_Duration, std::move(t));
  return Self();
}
// After appending A (0.5 s) and joining B (0.3 s), both start at 0 and the next append starts at
// 0.5.
SequencePtr Sequence::Join(TweenPtr t) {
  Place(m_LastStart, std::move(t));
  return Self();
}
SequencePtr Sequence::Insert(float at, TweenPtr t) {
  Place(std::max(0.f, at), std::move(t));
  return Self();
}
SequencePtr Sequence::Prepend(TweenPtr t) {
  if (!t) return Self();
  const double shift = t->FullDuration();
  for (auto& it : m_Items) it.start += shift;
  Place(0, std::move(t));
  return Self();
}
SequencePtr Sequence::AppendInterval(float seconds) {
  m_Duration += std::max(0.f, seconds);
  return Self();
}
SequencePtr Sequence::PrependInterval(float seconds) {
  const double shift = std::max(0.f, seconds);
  for (auto& it : m_Items) it.start += shift;
  m_Duration += static_cast<float>(shift);
  return Self();
}
SequencePtr Sequence::AppendCallback(TweenCallback cb) { return InsertCallback(m_Duration, std::move(cb)); }
SequencePtr Sequence::InsertCallback(float at, TweenCallback cb) {
  m_Items.push_back({std::max(0.f, at), nullptr, std::move(cb)});
  const float end = m_Duration;
  Recompute();
  // Recompute counts items only and would drop a trailing interval: a 0.5 s tween plus a 0.2 s
  // interval must stay 0.7 s when a callback goes in at 0.3.
  m_Duration = std::max(end, m_Duration);
  return Self();
}

// One unlinked child or one living link keeps the sequence going. When it does end this way, its
// remaining callbacks do not run.
bool Sequence::TargetGone() const {
  if (Tween::TargetGone()) return true;
  // Every child linked and all gone: nothing left to drive.
  bool anyLinked = false;
  for (auto& it : m_Items) {
    if (!it.tween) continue;
    if (!it.tween->m_HasLink) return false;
    anyLinked = true;
    if (it.tween->m_Link) return false;
  }
  return anyLinked;
}

void Sequence::Apply(float loopTime, bool loopChanged) {
  if (loopChanged) {
    // Below every valid start time, so a callback placed at 0 falls inside the new loop's window.
    m_Applied = -1;
    for (auto& it : m_Items)
      if (it.tween && m_LoopIndex > 0) it.tween->m_Complete = false;
  }
  const double t = loopTime;
  // Items are in start order; callbacks fire once when the play head passes them.
  for (size_t i = 0; i < m_Items.size(); ++i) {
    Item& it = m_Items[i];
    if (it.callback) {
      if (it.start <= t + kEpsilon && it.start > m_Applied) Guarded(it.callback, "sequence");
      // A callback may kill the sequence, and the remaining items must then be left alone.
      if (IsKilled()) return;
      continue;
    }
    if (!it.tween || it.tween->IsKilled()) continue;
    if (t + kEpsilon < it.start) continue;
    // Capped so that a long frame jumping past a child's end still lands it on its final value.
    const double local = std::min(t - it.start, it.tween->FullDuration());
    // A finished child is not applied again, so it does not overwrite a later tween of the same
    // property.
    if (it.tween->IsComplete() && local >= it.tween->FullDuration() - kEpsilon) continue;
    it.tween->GotoPosition(std::max(0.0, local));
    if (IsKilled()) return;
  }
  m_Applied = t;
}

// ---- manager ----

void Tweens::Register(const TweenPtr& t) { Active().push_back(t); }

namespace {
template <class T>
std::shared_ptr<Tweener<T>> Make(std::function<T()> g, std::function<void(const T&)> s, T end, float d) {
  auto t = std::make_shared<Tweener<T>>(std::move(g), std::move(s), end, d);
  Tweens::Register(t);
  return t;
}
// The transform must not be null. The shortcuts' getters and setters hold it as a raw pointer, and
// the link check at the top of GotoPosition stops later steps from using it once the object is
// gone; relinking to another object gives that up.
template <class T>
std::shared_ptr<Tweener<T>> Linked(Transform* tr, std::shared_ptr<Tweener<T>> t) {
  t->SetTarget(tr);
  t->SetLink(tr->gameObject());
  return t;
}
}  // namespace

std::shared_ptr<FloatTweener> Tweens::To(std::function<float()> g, std::function<void(const float&)> s,
                                         float e, float d) {
  return Make<float>(std::move(g), std::move(s), e, d);
}
std::shared_ptr<Tweener<Vec2>> Tweens::To(std::function<Vec2()> g, std::function<void(const Vec2&)> s, Vec2 e,
                                          float d) {
  return Make<Vec2>(std::move(g), std::move(s), e, d);
}
std::shared_ptr<Tweener<Vec3>> Tweens::To(std::function<Vec3()> g, std::function<void(const Vec3&)> s, Vec3 e,
                                          float d) {
  return Make<Vec3>(std::move(g), std::move(s), e, d);
}
std::shared_ptr<Tweener<Color>> Tweens::To(std::function<Color()> g, std::function<void(const Color&)> s,
                                           Color e, float d) {
  return Make<Color>(std::move(g), std::move(s), e, d);
}

std::shared_ptr<Tweener<Vec3>> Tweens::Move(Transform* t, Vec3 end, float d) {
  return Linked<Vec3>(
      t, Make<Vec3>([t] { return t->position(); }, [t](const Vec3& v) { t->SetPosition(v); }, end, d));
}
std::shared_ptr<Tweener<Vec3>> Tweens::LocalMove(Transform* t, Vec3 end, float d) {
  return Linked<Vec3>(t, Make<Vec3>([t] { return t->localPosition(); },
                                    [t](const Vec3& v) { t->SetLocalPosition(v); }, end, d));
}
std::shared_ptr<Tweener<Vec2>> Tweens::AnchorPos(Transform* t, Vec2 end, float d) {
  return Linked<Vec2>(t, Make<Vec2>([t] { return t->anchoredPosition(); },
                                    [t](const Vec2& v) { t->SetAnchoredPosition(v); }, end, d));
}
std::shared_ptr<Tweener<Vec3>> Tweens::Scale(Transform* t, Vec3 end, float d) {
  return Linked<Vec3>(
      t, Make<Vec3>([t] { return t->localScale(); }, [t](const Vec3& v) { t->SetLocalScale(v); }, end, d));
}
std::shared_ptr<Tweener<Vec3>> Tweens::Scale(Transform* t, float end, float d) {
  return Scale(t, Vec3(end, end, end), d);
}
std::shared_ptr<Tweener<Vec3>> Tweens::LocalRotate(Transform* t, Vec3 end, float d) {
  return Linked<Vec3>(t, Make<Vec3>([t] { return t->localEulerAngles(); },
                                    [t](const Vec3& v) { t->SetLocalEulerAngles(v); }, end, d));
}
std::shared_ptr<Tweener<Vec2>> Tweens::SizeDelta(Transform* t, Vec2 end, float d) {
  return Linked<Vec2>(
      t, Make<Vec2>([t] { return t->sizeDelta(); }, [t](const Vec2& v) { t->SetSizeDelta(v); }, end, d));
}

// Tweens a private float from 0 to 1, using the delay as the duration. The callback is the
// completion, so killing the tween without completing it cancels the call.
TweenPtr Tweens::DelayedCall(float seconds, TweenCallback cb, bool ignoreTimeScale) {
  auto holder = std::make_shared<float>(0.f);
  auto t = Make<float>([holder] { return *holder; }, [holder](const float& v) { *holder = v; }, 1.f, seconds);
  t->SetEase(Ease::Linear);
  t->SetUpdate(ignoreTimeScale);
  t->OnComplete(std::move(cb));
  return t;
}

SequencePtr Tweens::CreateSequence() {
  auto s = std::make_shared<Sequence>();
  Register(s);
  return s;
}

int Tweens::Kill(const void* target, bool complete) {
  int n = 0;
  // A copy, since kill and completion callbacks may change the shared list. Tweens inside
  // sequences are not in it and are reached only through their sequence.
  auto list = Active();
  for (auto& t : list)
    if (t->IsActive() && t->MatchesTarget(target)) {
      t->Kill(complete);
      ++n;
    }
  return n;
}

int Tweens::KillById(const std::string& id, bool complete) {
  int n = 0;
  auto list = Active();
  for (auto& t : list)
    if (t->IsActive() && t->id() == id) {
      t->Kill(complete);
      ++n;
    }
  return n;
}

int Tweens::KillAll(bool complete) {
  auto list = Active();
  int n = 0;
  for (auto& t : list)
    if (t->IsActive()) {
      t->Kill(complete);
      ++n;
    }
  Active().clear();
  return n;
}

int Tweens::Complete(const void* target) {
  int n = 0;
  auto list = Active();
  for (auto& t : list)
    if (t->IsActive() && !t->IsComplete() && t->MatchesTarget(target)) {
      t->Complete();
      ++n;
    }
  return n;
}

// Tweens still waiting out their delay count as playing; individually paused or completed ones do
// not.
bool Tweens::IsTweening(const void* target) {
  for (auto& t : Active())
    if (t->IsPlaying() && t->MatchesTarget(target)) return true;
  return false;
}

int Tweens::PlayingCount() {
  int n = 0;
  for (auto& t : Active())
    if (t->IsPlaying()) ++n;
  return n;
}

namespace {
bool g_TweensPaused = false;
}  // namespace

void Tweens::SetPaused(bool paused) { g_TweensPaused = paused; }
bool Tweens::Paused() { return g_TweensPaused; }

void Tweens::Update(float dt, float udt) {
  auto& list = Active();
  if (g_TweensPaused) {
    // Tweens can still be killed during a pause, so they are swept here as well. Fresh marks stay
    // set until updates resume.
    std::erase_if(list, [](const TweenPtr& t) { return t->IsKilled(); });
    return;
  }
  // Index loop: callbacks may create tweens; those are appended and first stepped next pass.
  const size_t count = list.size();
  // The second bound matters when a callback shrinks the list, as KillAll does by clearing it.
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    // An owning copy keeps the tween alive through its step, even if a callback clears or
    // reallocates the list.
    TweenPtr t = list[i];
    if (t->m_Fresh) {
      t->m_Fresh = false;  // made during this frame: its time starts now
      continue;
    }
    t->Advance(t->ignoreTimeScale() ? udt : dt);
  }
  for (size_t i = count; i < list.size(); ++i) list[i]->m_Fresh = false;
  // Only killed tweens leave, so one completed with auto-kill off stays and can be restarted.
  std::erase_if(list, [](const TweenPtr& t) { return t->IsKilled(); });
}

void Tweens::Install() {
  static bool installed = false;
  // A second hook would step every tween twice per frame.
  if (installed) return;
  installed = true;
  Application::Instance().AddHook(FramePhase::Tween,
                                  [] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

}  // namespace engine
