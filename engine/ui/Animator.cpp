/*
 * Plays named clips on a game object: each step moves a clock forward, delivers the events it
 * passed and writes the pose for the new time to the sprite, scale and alpha targets. Play only
 * picks the clip and sets the clock; the pose changes at the next Update(dt), which runs
 * FireEvents and then Apply. The clock is not wrapped for looping clips, so FireEvents can count
 * loops from it, while Apply wraps its own copy.
 */
#include "engine/ui/Animator.h"

#include <cmath>

#include "base/Guard.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Renderers.h"

namespace engine {

void Animator::AddState(AnimationClipPtr clip) {
  if (!clip) return;
  if (m_First.empty()) m_First = clip->name;
  // Adding a name again replaces the entry here, but a clip that is already playing lives on
  // through m_Current.
  m_States[clip->name] = std::move(clip);
}

void Animator::Start() {
  // A Play made before Start wins over the default state.
  if (m_Current) return;
  const std::string& s = defaultState.empty() ? m_First : defaultState;
  if (!s.empty()) Play(s);
}

void Animator::Play(const std::string& state, int, float normalizedTime) {
  auto it = m_States.find(state);
  if (it == m_States.end()) {
    Console::Warning("Animator on " + (gameObject() ? gameObject()->name() : std::string("?")) +
                     ": no state named \"" + state + "\"");
    return;
  }
  m_Current = it->second;
  m_Time = normalizedTime * m_Current->length;
  // Events at the very start fire on the first step.
  if (normalizedTime == 0) m_Time = -1e-6f;
}

void Animator::Update() {
  if (m_Current) Update(Time::deltaTime() * speed);
}

void Animator::FireEvents(float from, float to) {
  if (!m_Current || m_Current->events.empty()) return;
  const float len = m_Current->length > 0 ? m_Current->length : 1;
  for (const AnimationEvent& ev : m_Current->events) {
    // Every pass over the event's time, counting loops.
    const int firstLoop = static_cast<int>(std::floor(from / len));
    const int lastLoop = m_Current->loop ? static_cast<int>(std::floor(to / len)) : 0;
    // With length 1, a looping step from 0.9 to 2.1 tries loops 0 to 2, and an event at 0.2 fires
    // once, at 1.2.
    for (int loop = std::max(0, firstLoop); loop <= lastLoop; ++loop) {
      const float t = loop * len + ev.time;
      // Open at the start and closed at the end, so two consecutive steps do not both deliver an
      // event on their shared boundary.
      if (t > from && t <= to) {
        // Iterates over a copy of the list, so a receiver that adds or removes components does not
        // upset the loop.
        const auto comps = gameObject()->Components();
        for (auto& c : comps)
          if (auto* r = dynamic_cast<IAnimationEventReceiver*>(c.get()); r && c->IsActiveAndEnabled()) {
            base::GuardedCall(
                [&] { r->OnAnimationEvent(ev.functionName, ev.stringParameter); },
                [](const std::string& why, bool) { Console::Error("animation event threw: " + why); });
          }
      }
    }
  }
}

void Animator::Update(float dt) {
  if (!m_Current) return;
  const float before = m_Time;
  // The tiny negative time left by Play counts as 0 here, and a negative dt as no step, so the
  // clock never runs backwards.
  m_Time = std::max(0.f, m_Time) + std::max(0.f, dt);
  if (!m_Current->loop) m_Time = std::min(m_Time, m_Current->length);
  // A receiver may call Play from its event; Apply then shows the new state's pose in this same
  // step.
  FireEvents(before, m_Time);
  Apply();
}

void Animator::Apply() {
  const AnimationClip& c = *m_Current;
  float t = std::max(0.f, m_Time);
  if (c.loop && c.length > 0) t = std::fmod(t, c.length);
  if (!c.spriteKeys.empty()) {
    SpritePtr s = c.spriteKeys.front().second;
    for (auto& [kt, sp] : c.spriteKeys)
      if (kt <= t + 1e-6f) s = sp;
    if (auto img = GetComponent<Image>()) img->SetSprite(s);
    if (auto sr = GetComponent<SpriteRenderer>()) sr->SetSprite(s);
  }
  auto sample = [t](const auto& keys, auto fallback) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().first) return keys.front().second;
    // Keys must be in ascending time. Keys (0, 1) and (2, 3) at t = 0.5 give f = 0.25 and the
    // value 1.5.
    for (size_t i = 1; i < keys.size(); ++i)
      if (t <= keys[i].first) {
        const float span = keys[i].first - keys[i - 1].first;
        const float f = span > 0 ? (t - keys[i - 1].first) / span : 1;
        return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * f;
      }
    return keys.back().second;
  };
  if (!c.scaleKeys.empty()) transform()->SetLocalScale(sample(c.scaleKeys, Vec3::One()));
  if (!c.alphaKeys.empty())
    if (auto g = GetComponent<Graphic>()) {
      Color col = g->color();
      col.a = sample(c.alphaKeys, 1.f);
      g->SetColor(col);
    }
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  AnimatorStateInfo info;
  if (!m_Current) return info;
  info.name = m_Current->name;
  info.length = m_Current->length;
  info.loop = m_Current->loop;
  info.normalizedTime = m_Current->length > 0 ? m_Time / m_Current->length : 1;
  return info;
}

}  // namespace engine
