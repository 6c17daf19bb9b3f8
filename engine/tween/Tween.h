#pragma once
// The tween engine: values driven over time by an easing curve, stepped once per frame
// in the Tween phase. A tween starts on the frame after it was created (its creation
// frame's time step happened before it existed), so a 0.3 s tween at 60 fps ends on the
// 18th frame after creation.
//
//   auto t = engine::Tweens::Move(piece->transform(), target, 0.3f);
//   t->SetEase(engine::Ease::OutBack)->OnComplete([] { ... });
//   auto s = engine::Tweens::CreateSequence();
//   s->Append(engine::Tweens::AnchorPos(tr, {0, 0}, 0.5f))->Join(engine::Tweens::Scale(tr, 1.f, 0.5f));
//   s->AppendInterval(0.2f)->AppendCallback([] { ... });
//
// A tween linked to a scene object (all transform shortcuts are) ends quietly, without
// completion callbacks, once that object is destroyed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;
class Transform;
class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;
using TweenCallback = std::function<void()>;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;

  // Settings; each returns the tween for chaining.
  TweenPtr SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  TweenPtr SetDelay(float seconds);
  // loops < 0 repeats forever (not inside a sequence, where it counts once).
  TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: driven by unscaled time, unaffected by the time scale.
  TweenPtr SetUpdate(bool ignoreTimeScale);
  TweenPtr SetTarget(const void* target);
  TweenPtr SetId(std::string id);
  // Ends quietly (no completion) once the object is destroyed.
  TweenPtr SetLink(GameObject* obj);
  TweenPtr SetAutoKill(bool autoKill);
  TweenPtr OnStart(TweenCallback cb);
  TweenPtr OnUpdate(TweenCallback cb);
  TweenPtr OnComplete(TweenCallback cb);
  TweenPtr OnKill(TweenCallback cb);

  void Play();
  void Pause();
  // Ends it; with complete it first jumps to the end (completion callbacks run).
  void Kill(bool complete = false);
  // Jumps to the end now: final values, completion callbacks, then killed when auto-kill.
  void Complete();
  // Moves to a time (seconds from the start, delay included) and applies it.
  void Goto(float seconds, bool andPlay = false);
  void Restart();

  bool IsActive() const { return !m_Killed; }
  bool IsPlaying() const { return !m_Killed && m_Playing && !m_Complete; }
  bool IsComplete() const { return m_Complete; }
  bool IsKilled() const { return m_Killed; }
  // One loop, without delay.
  float Duration() const { return m_Duration; }
  // Delay plus all loops (infinite: a very large number).
  double FullDuration() const;
  double Elapsed() const { return m_Position; }
  const void* target() const { return m_Target; }
  const std::string& id() const { return m_Id; }
  bool ignoreTimeScale() const { return m_IgnoreTimeScale; }
  // Whether Kill(target) should reach this tween.
  bool MatchesTarget(const void* target) const;

  // Manager entry points.
  // Steps by dt; false once the tween is finished and should leave the update list.
  bool Advance(double dt);
  // Set at creation, cleared by the manager's first pass (which does not step it).
  bool m_Fresh = true;

 protected:
  explicit Tween(float duration);
  // First time the tween reaches its start (after the delay): capture start values.
  virtual void Startup() {}
  // Applies the state at a time within one loop, 0..Duration(). `loopChanged` is set when a
  // new loop began since the last apply.
  virtual void Apply(float loopTime, bool loopChanged) = 0;
  // Sequences report their children's death here.
  virtual bool TargetGone() const;
  void GotoPosition(double position);
  void FinishKill(bool quietly);

  float m_Duration;
  Ease m_Ease = Ease::Unset;
  float m_Overshoot = kDefaultOvershoot;
  bool m_InSequence = false;
  int m_LoopIndex = -1;

 private:
  friend class Sequence;
  float m_Delay = 0;
  int m_Loops = 1;
  LoopType m_LoopType = LoopType::Restart;
  bool m_IgnoreTimeScale = false;
  bool m_AutoKill = true;
  bool m_Playing = true;
  bool m_Started = false;
  bool m_Complete = false;
  bool m_Killed = false;
  bool m_HasLink = false;
  double m_Position = 0;
  const void* m_Target = nullptr;
  std::string m_Id;
  WeakRef<GameObject> m_Link;
  TweenCallback m_OnStart, m_OnUpdate, m_OnComplete, m_OnKill;
};

namespace tween_detail {
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline float Add(float a, float b) { return a + b; }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
}  // namespace tween_detail

// A value of type T between a getter and a setter.
template <class T>
class Tweener : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  Tweener(Getter get, Setter set, T end, float duration)
      : Tween(duration), m_Get(std::move(get)), m_Set(std::move(set)), m_End(end) {}
  // The end value counts from the start value (end = start + given end).
  std::shared_ptr<Tweener> SetRelative(bool relative = true) {
    m_Relative = relative;
    return std::static_pointer_cast<Tweener>(shared_from_this());
  }
  // Starts from this value instead of the current one.
  std::shared_ptr<Tweener> From(T start) {
    m_HasFrom = true;
    m_From = start;
    return std::static_pointer_cast<Tweener>(shared_from_this());
  }
  const T& startValue() const { return m_Start; }
  const T& endValue() const { return m_End; }

 protected:
  void Startup() override {
    m_Start = m_HasFrom ? m_From : m_Get();
    if (m_Relative) m_End = tween_detail::Add(m_Start, m_End);
  }
  void Apply(float loopTime, bool) override {
    const float t = m_Duration <= 0 ? 1.f : EvaluateEase(m_Ease, loopTime / m_Duration, m_Overshoot);
    m_Set(tween_detail::Lerp(m_Start, m_End, t));
  }

 private:
  Getter m_Get;
  Setter m_Set;
  T m_Start{};
  T m_End;
  T m_From{};
  bool m_Relative = false;
  bool m_HasFrom = false;
};

using FloatTweener = Tweener<float>;

// A timeline of tweens, intervals and callbacks. Items placed in it are driven by the
// sequence only; building must finish before the sequence's first step.
class Sequence : public Tween {
 public:
  Sequence() : Tween(0) {}
  // At the end of the timeline.
  SequencePtr Append(TweenPtr t);
  // At the start time of the last appended or joined item.
  SequencePtr Join(TweenPtr t);
  // At an absolute time of the timeline.
  SequencePtr Insert(float atSeconds, TweenPtr t);
  SequencePtr Prepend(TweenPtr t);
  SequencePtr AppendInterval(float seconds);
  SequencePtr PrependInterval(float seconds);
  SequencePtr AppendCallback(TweenCallback cb);
  SequencePtr InsertCallback(float atSeconds, TweenCallback cb);

 protected:
  void Apply(float loopTime, bool loopChanged) override;
  bool TargetGone() const override;

 private:
  struct Item {
    double start;
    TweenPtr tween;
    TweenCallback callback;
  };
  SequencePtr Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }
  void Place(double at, TweenPtr t);
  void Recompute();
  std::vector<Item> m_Items;
  double m_LastStart = 0;
  double m_Applied = -1;  // last applied time of this loop; callbacks fire on (m_Applied, t]
};

// The tween manager and shortcut constructors.
class Tweens {
 public:
  static std::shared_ptr<FloatTweener> To(std::function<float()> getter,
                                          std::function<void(const float&)> setter, float endValue,
                                          float duration);
  static std::shared_ptr<Tweener<Vec2>> To(std::function<Vec2()> getter,
                                           std::function<void(const Vec2&)> setter, Vec2 endValue,
                                           float duration);
  static std::shared_ptr<Tweener<Vec3>> To(std::function<Vec3()> getter,
                                           std::function<void(const Vec3&)> setter, Vec3 endValue,
                                           float duration);
  static std::shared_ptr<Tweener<Color>> To(std::function<Color()> getter,
                                            std::function<void(const Color&)> setter, Color endValue,
                                            float duration);
  // Transform shortcuts: target is the transform, linked to its object.
  static std::shared_ptr<Tweener<Vec3>> Move(Transform* t, Vec3 endWorld, float duration);
  static std::shared_ptr<Tweener<Vec3>> LocalMove(Transform* t, Vec3 endLocal, float duration);
  static std::shared_ptr<Tweener<Vec2>> AnchorPos(Transform* t, Vec2 endAnchored, float duration);
  static std::shared_ptr<Tweener<Vec3>> Scale(Transform* t, Vec3 endScale, float duration);
  static std::shared_ptr<Tweener<Vec3>> Scale(Transform* t, float endScale, float duration);
  static std::shared_ptr<Tweener<Vec3>> LocalRotate(Transform* t, Vec3 endEuler, float duration);
  static std::shared_ptr<Tweener<Vec2>> SizeDelta(Transform* t, Vec2 endSize, float duration);
  // A delay that only runs its completion (a timer on the tween clock).
  static TweenPtr DelayedCall(float seconds, TweenCallback cb, bool ignoreTimeScale = false);
  static SequencePtr CreateSequence();

  // Kills every top-level tween whose target (or linked object, or that object's
  // transform) is `target`; returns how many.
  static int Kill(const void* target, bool complete = false);
  static int KillById(const std::string& id, bool complete = false);
  static int KillAll(bool complete = false);
  static int Complete(const void* target);
  static bool IsTweening(const void* target);
  static int PlayingCount();

  // One step of every active tween (the Tween phase hook calls it); none while paused.
  static void Update(float deltaTime, float unscaledDeltaTime);
  // Paused, no tween advances (the application in the background, a game on hold); they go
  // on from where they stood when resumed.
  static void SetPaused(bool paused);
  static bool Paused();
  // Registers Update in the application's Tween phase (once).
  static void Install();

  // Internal: newly made tweens join the update list.
  static void Register(const TweenPtr& t);
};

}  // namespace engine
