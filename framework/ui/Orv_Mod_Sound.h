#pragma once
// Music ("sound": one looping track, changed with a short fade on two sources) and effects
// ("audio": one-shot clips on pooled sources recycled in the tick). Switches and volumes
// persist in the preference store.
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "framework/core/IOrv_Mod_Sound.h"

namespace Orv_Runtime {

class Orv_Mod_Sound : public IOrv_Mod_Sound {
 public:
  using ClipPtr = engine::AudioClipPtr;
  using SourcePtr = std::shared_ptr<engine::AudioSource>;

  ~Orv_Mod_Sound() override;
  engine::Task Initialize() override;
  void Running(float elapseSeconds, float realElapseSeconds) override;

  void PlaySound(const std::string& address) override;
  void PlaySoundNow(const std::string& address) override;
  void StopSound(float time) override;
  void PlayAudio(const std::string& address) override;
  void SetSoundSwitch(bool on) override;
  void SetAudioSwitch(bool on) override;
  void SetSoundVolume(float volume) override;
  void SetAudioVolume(float volume) override;
  bool GetSoundSwitch() override { return m_SoundSwitch; }
  bool GetAudioSwitch() override { return m_AudioSwitch; }
  float GetSoundVolume() override { return m_SoundVolume; }
  float GetAudioVolume() override { return m_AudioVolume; }

  // Inspection for tools and tests.
  const SourcePtr& ForegroundSource() const { return m_Sound; }
  const SourcePtr& BackgroundSource() const { return m_TempTurnSound; }
  const std::optional<std::string>& CurrentSound() const { return m_CurSound; }
  size_t FreeAudioSourceCount() const { return m_FreeAudioSource.size(); }
  size_t PlayingAudioSourceCount() const { return m_PlayingAudioSource.size(); }
  bool IsTurningSound() const { return m_IsTurningSound; }
  // Idle effect sources let go of the clips they still hold (the module gave them back to
  // the catalog already); heard on low memory. Returns how many clips went.
  size_t ReleaseIdleClips();
  engine::Transform* AudioRoot() const { return m_AudioRoot.Get() ? m_AudioRoot->transform() : nullptr; }

 protected:
  // Loads a clip by content key and calls back with it (null on failure); ReleaseClip gives
  // one back. Through the content catalog manager; tests substitute them.
  virtual void LoadClip(const std::string& address, std::function<void(ClipPtr)> callback);
  virtual void ReleaseClip(const ClipPtr& clip);

  // Decoded clips by catalog asset, so that loads of one key share one clip; and the asset
  // each clip came from with the loads not yet given back, to give them back (the entry
  // goes with the last one: a clip played once is not held for good).
  struct HeldAsset {
    std::shared_ptr<engine::AudioClipAsset> asset;
    int loads = 0;
  };
  std::unordered_map<std::string, std::weak_ptr<engine::AudioClip>> m_Decoded;
  std::unordered_map<const engine::AudioClip*, HeldAsset> m_AssetOf;

 public:
  // Clips whose loads are not all given back (tests: nothing piles up).
  size_t HeldClipCount() const { return m_AssetOf.size(); }

 protected:
 private:
  SourcePtr GetFreeAudioSource();
  void CheckTurnSound();
  void TurnPlaySound(const std::string& address);
  void DoSoundWaitToPlay(const SourcePtr& source, float time, std::function<void()> onComplete,
                         bool useSourceVolume);
  void DoSoundUpToLow(const SourcePtr& source, float time, std::function<void()> onComplete,
                      bool useSourceVolume);
  float EffectiveSoundVolume() const { return m_SoundSwitch ? m_SoundVolume : 0.f; }
  void CancelTurn();
  static void KillTween(engine::TweenPtr& tween);

  std::shared_ptr<int> m_Life = std::make_shared<int>(0);  // late load callbacks test it
  int m_LifecycleListener = 0;
  engine::WeakRef<engine::GameObject> m_AudioRoot;
  SourcePtr m_Sound;
  SourcePtr m_TempTurnSound;
  std::optional<std::string> m_CurSound;
  std::deque<SourcePtr> m_FreeAudioSource;
  std::list<SourcePtr> m_PlayingAudioSource;
  std::deque<std::string> m_PlaySoundQueue;
  bool m_IsTurningSound = false;
  // Bumped by every music change and by whatever cancels one; a late load or swap of an
  // older change sees a different number and gives its clip back.
  uint64_t m_TurnGeneration = 0;
  engine::TweenPtr m_TurnUpTween;
  engine::TweenPtr m_TurnDownTween;
  bool m_SoundSwitch = true;
  bool m_AudioSwitch = true;
  float m_SoundVolume = 1.f;
  float m_AudioVolume = 1.f;
};

}  // namespace Orv_Runtime
