#pragma once
// A minimal animator: named states, each an AnimationClip of sprite keys (applied to the
// Image or SpriteRenderer on the object), optional scale and alpha keys, and animation
// events delivered to components of the object that implement IAnimationEventReceiver.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

struct AnimationEvent {
  float time = 0;
  std::string functionName;
  std::string stringParameter;
};

class AnimationClip {
 public:
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<std::pair<float, SpritePtr>> spriteKeys;  // time, sprite (held until the next key)
  std::vector<std::pair<float, Vec3>> scaleKeys;        // linear between keys
  std::vector<std::pair<float, float>> alphaKeys;       // linear between keys
  std::vector<AnimationEvent> events;
};
using AnimationClipPtr = std::shared_ptr<AnimationClip>;

class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const std::string& functionName, const std::string& parameter) = 0;
};

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // keeps growing past 1 on looping states
  float length = 0;
  bool loop = false;
  bool IsName(const std::string& n) const { return n == name; }
};

class Animator : public Cloneable<Animator> {
 public:
  float speed = 1;
  // The state entered when the animator first runs (empty: the first added).
  std::string defaultState;

  void AddState(AnimationClipPtr clip);
  bool HasState(const std::string& name) const { return m_States.count(name) > 0; }
  // Starts a state at a normalized time (0 = its start); unknown names are reported.
  void Play(const std::string& state, int layer = -1, float normalizedTime = 0);
  // Advances by dt seconds and applies the pose; Update(0) shows the current pose at once.
  void Update(float dt);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Apply();
  void FireEvents(float from, float to);
  std::map<std::string, AnimationClipPtr> m_States;
  std::string m_First;
  AnimationClipPtr m_Current;
  float m_Time = 0;
};

}  // namespace engine
