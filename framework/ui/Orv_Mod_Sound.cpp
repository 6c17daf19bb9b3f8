/*
 * Plays one music track and many short effects, with the per-tick Running call moving both along.
 * PlaySound only queues an address; a later tick takes it, loads the clip and changes over, while
 * PlaySoundNow skips both the queue and the fade. Loads finish through callbacks, so these test
 * m_Life first, and the music ones also test whether their request is still wanted. A clip that
 * comes too late goes back through ReleaseClip, because each load holds its own reference.
 * Initialize has to run before anything is played, since it creates the two music sources.
 */
#include "framework/ui/Orv_Mod_Sound.h"

#include <algorithm>

#include "boot/AddressMgr.h"
#include "engine/core/Console.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Prefs.h"
#include "framework/core/Orv_PreferenceKeys.h"

namespace Orv_Runtime {

namespace {
engine::GameObjectPtr NewSourceObject(const char* name, engine::Transform* parent) {
  return engine::GameObject::Create(name, parent);
}
}  // namespace

Orv_Mod_Sound::~Orv_Mod_Sound() {
  // The listener captures this, so it must go before the object does, or a later low-memory event
  // would call into freed memory.
  if (m_LifecycleListener) engine::Lifecycle::RemoveListener(m_LifecycleListener);
}

// Drops just the pointers that idle sources still hold. Running already called ReleaseClip when it
// moved each source to the free list, so calling it again here could give back a reference that
// belongs to another load of the same clip.
size_t Orv_Mod_Sound::ReleaseIdleClips() {
  size_t n = 0;
  for (const SourcePtr& source : m_FreeAudioSource)
    if (source->clip()) {
      source->SetClip(nullptr);
      ++n;
    }
  return n;
}

engine::Task Orv_Mod_Sound::Initialize() {
  if (!m_LifecycleListener)
    m_LifecycleListener = engine::Lifecycle::AddListener([this](engine::LifecycleEvent e) {
      if (e == engine::LifecycleEvent::LowMemory) ReleaseIdleClips();
    });
  if (!m_AudioRoot.Get()) {
    auto root = engine::GameObject::Create("AudioRoot");
    engine::GameObject::DontDestroyOnLoad(root.get());
    m_AudioRoot = root;
  }
  auto* rootTransform = m_AudioRoot->transform();
  if (!m_Sound) m_Sound = NewSourceObject("SoundSource", rootTransform)->AddComponent<engine::AudioSource>();
  if (!m_TempTurnSound)
    m_TempTurnSound = NewSourceObject("SoundSource2", rootTransform)->AddComponent<engine::AudioSource>();

  m_SoundSwitch = engine::Prefs::GetInt(Orv_PreferenceKeys::SoundSwitchPreferenceKey, 1) == 1;
  m_SoundVolume = engine::Prefs::GetFloat(Orv_PreferenceKeys::SoundVolumePreferenceKey, 1.f);
  m_AudioSwitch = engine::Prefs::GetInt(Orv_PreferenceKeys::AudioSwitchPreferenceKey, 1) == 1;
  m_AudioVolume = engine::Prefs::GetFloat(Orv_PreferenceKeys::AudioVolumePreferenceKey, 1.f);
  co_return;
}

void Orv_Mod_Sound::Running(float, float) {
  for (auto it = m_PlayingAudioSource.begin(); it != m_PlayingAudioSource.end();) {
    const SourcePtr& source = *it;
    if (source->isPlaying()) {
      ++it;
      continue;
    }
    // The source keeps the stale clip until its next use; only the reference goes back.
    if (auto clip = source->clip()) ReleaseClip(clip);
    // The name source refers into the list node, so it must be copied to the free list before
    // erase destroys that node.
    m_FreeAudioSource.push_back(source);
    it = m_PlayingAudioSource.erase(it);
  }
  CheckTurnSound();
}

// Starts at most one change per tick. The flag covers the load as well as the fade, so a queued
// address stays queued until the change under way has ended.
void Orv_Mod_Sound::CheckTurnSound() {
  if (m_IsTurningSound || m_PlaySoundQueue.empty()) return;
  if (m_Sound->isPlaying() && m_TempTurnSound->isPlaying()) return;
  std::string next = std::move(m_PlaySoundQueue.front());
  m_PlaySoundQueue.pop_front();
  TurnPlaySound(next);
}

void Orv_Mod_Sound::PlaySound(const std::string& address) {
  // Clearing first leaves only the latest request: if A and then B are asked for before the next
  // tick, A is not loaded.
  m_PlaySoundQueue.clear();
  m_PlaySoundQueue.push_back(address);
}

void Orv_Mod_Sound::TurnPlaySound(const std::string& address) {
  if (m_CurSound == address) return;
  m_IsTurningSound = true;
  // The number marks this change. If a later call bumps it from 4 to 5 during the load, the
  // callback still holds 4, gives its clip back and leaves m_IsTurningSound to whoever bumped it.
  const uint64_t generation = ++m_TurnGeneration;
  std::weak_ptr<int> life = m_Life;
  LoadClip(address, [this, life, address, generation](ClipPtr clip) {
    if (life.expired()) return;
    if (generation != m_TurnGeneration) {
      if (clip) ReleaseClip(clip);
      return;
    }
    if (!clip) {
      m_IsTurningSound = false;
      return;
    }
    if (m_Sound->isPlaying()) {
      m_TempTurnSound->SetClip(clip);
      m_TempTurnSound->SetLoop(true);
      m_TempTurnSound->Play();
      // With the switch on and the volume at 0.8, the old track sinks from 0.8 to 0 in half a
      // second. The new one is held paused for that time and then starts at 0.8 directly, so the
      // two are not blended.
      DoSoundUpToLow(m_Sound, 0.5f, nullptr, false);
      DoSoundWaitToPlay(
          m_TempTurnSound, 0.5f,
          [this, address, clip] {
            // After the swap m_Sound is the new track and m_TempTurnSound the old one, which is
            // why the stop and release below act on the temp source.
            std::swap(m_Sound, m_TempTurnSound);
            m_TempTurnSound->Stop();
            // Every load holds one reference, so the old track's reference goes back even when
            // both tracks share the clip.
            if (m_TempTurnSound->clip()) {
              ReleaseClip(m_TempTurnSound->clip());
              m_TempTurnSound->SetClip(nullptr);
            }
            m_IsTurningSound = false;
            m_CurSound = address;
          },
          false);
      return;
    }
    if (auto old = m_Sound->clip()) {
      ReleaseClip(old);
      m_Sound->SetClip(nullptr);
    }
    m_Sound->SetClip(clip);
    m_Sound->SetLoop(true);
    m_Sound->Play();
    DoSoundWaitToPlay(
        m_Sound, 0.f,
        [this, address] {
          m_IsTurningSound = false;
          m_CurSound = address;
        },
        false);
  });
}

void Orv_Mod_Sound::KillTween(engine::TweenPtr& tween) {
  if (tween) tween->Kill(false);
  tween.reset();
}

void Orv_Mod_Sound::DoSoundUpToLow(const SourcePtr& source, float time, std::function<void()> onComplete,
                                   bool useSourceVolume) {
  KillTween(m_TurnDownTween);
  if (time != 0.f) {
    // Without useSourceVolume the fade starts at the set volume. StopSound passes true, so that a
    // source already partway down sinks from where it stands.
    if (!useSourceVolume) source->SetVolume(EffectiveSoundVolume());
    std::weak_ptr<engine::AudioSource> weak = source;
    auto tween = engine::Tweens::To(
        [weak] {
          auto s = weak.lock();
          return s ? s->volume() : 0.f;
        },
        [weak](const float& v) {
          if (auto s = weak.lock()) s->SetVolume(v);
        },
        0.f, time);
    if (onComplete) tween->OnComplete(std::move(onComplete));
    m_TurnDownTween = tween;
    return;
  }
  source->SetVolume(0.f);
  if (onComplete) onComplete();
}

void Orv_Mod_Sound::DoSoundWaitToPlay(const SourcePtr& source, float time, std::function<void()> onComplete,
                                      bool useSourceVolume) {
  KillTween(m_TurnUpTween);
  const float volume = EffectiveSoundVolume();
  if (time != 0.f) {
    if (!useSourceVolume) source->SetVolume(0.f);
    source->Pause();
    auto seq = engine::Tweens::CreateSequence();
    seq->AppendInterval(time);
    seq->AppendCallback([source, volume, onComplete = std::move(onComplete)] {
      source->SetVolume(volume);
      source->Play();
      if (onComplete) onComplete();
    });
    m_TurnUpTween = seq;
    return;
  }
  source->SetVolume(volume);
  if (onComplete) onComplete();
}

// Ends a faded change that is under way: its pending start, its fade-out and its late load.
void Orv_Mod_Sound::CancelTurn() {
  ++m_TurnGeneration;
  KillTween(m_TurnDownTween);
  KillTween(m_TurnUpTween);
  if (m_IsTurningSound) m_TempTurnSound->Stop();
  m_IsTurningSound = false;
}

void Orv_Mod_Sound::PlaySoundNow(const std::string& address) {
  m_PlaySoundQueue.clear();
  if (m_CurSound == address) return;
  // A faded change still under way would later swap this track out again.
  CancelTurn();
  // Set before the load ends, so the callback can tell whether it is still the latest: ask for A,
  // then B, and A's clip finds B here and goes back.
  m_CurSound = address;
  if (auto clip = m_TempTurnSound->clip()) {
    ReleaseClip(clip);
    m_TempTurnSound->SetClip(nullptr);
  }
  std::weak_ptr<int> life = m_Life;
  LoadClip(address, [this, life, address](ClipPtr clip) {
    if (life.expired() || !clip) return;
    if (m_CurSound != address) {
      ReleaseClip(clip);
      return;
    }
    if (auto old = m_Sound->clip()) {
      ReleaseClip(old);
      m_Sound->SetClip(nullptr);
    }
    m_Sound->SetVolume(EffectiveSoundVolume());
    m_Sound->SetClip(clip);
    m_Sound->SetLoop(true);
    m_Sound->Play();
  });
}

void Orv_Mod_Sound::StopSound(float time) {
  ++m_TurnGeneration;  // a change whose clip is still loading must not start afterwards
  if (auto clip = m_TempTurnSound->clip()) {
    ReleaseClip(clip);
    m_TempTurnSound->SetClip(nullptr);
  }
  KillTween(m_TurnDownTween);
  KillTween(m_TurnUpTween);
  m_TempTurnSound->Stop();
  m_PlaySoundQueue.clear();
  auto finish = [this] {
    m_IsTurningSound = false;
    if (auto clip = m_Sound->clip()) {
      ReleaseClip(clip);
      m_Sound->SetClip(nullptr);
    }
    // With this cleared the same address can be played again; TurnPlaySound and PlaySoundNow both
    // return early on a match.
    m_CurSound.reset();
    m_Sound->Stop();
  };
  if (time != 0.f) {
    // Holds back the queue during the fade: a PlaySound made meanwhile starts only after finish
    // clears the flag.
    m_IsTurningSound = true;
    DoSoundUpToLow(m_Sound, time, finish, true);
    return;
  }
  finish();
}

void Orv_Mod_Sound::PlayAudio(const std::string& address) {
  if (!m_AudioSwitch) return;
  std::weak_ptr<int> life = m_Life;
  LoadClip(address, [this, life](ClipPtr clip) {
    if (life.expired() || !clip) return;
    SourcePtr source = GetFreeAudioSource();
    source->SetVolume(m_AudioVolume);
    source->SetClip(clip);
    source->SetLoop(false);
    source->Play();
    m_PlayingAudioSource.push_back(source);
  });
}

void Orv_Mod_Sound::LoadClip(const std::string& address, std::function<void(ClipPtr)> callback) {
  std::weak_ptr<int> life = m_Life;
  Res::AddressMgr::Instance().LoadSingleResAsync(
      address, false,
      [this, life, address, callback = std::move(callback)](std::shared_ptr<engine::ContentObject> res) {
        auto asset = std::dynamic_pointer_cast<engine::AudioClipAsset>(res);
        if (life.expired()) {
          if (res) Res::AddressMgr::Instance().ReleaseRes(res);
          return;
        }
        if (!asset) {
          if (res) Res::AddressMgr::Instance().ReleaseRes(res);
          callback(nullptr);
          return;
        }
        // The map holds weak pointers, so a clip still in use is shared, and one that has died is
        // decoded again from the asset's bytes.
        ClipPtr clip = m_Decoded[asset->Key()].lock();
        if (!clip) {
          std::string error;
          clip = engine::AudioClip::FromBytes(asset->Bytes(), address, &error);
          if (!clip) {
            engine::Console::Error("sound " + address + " cannot be decoded: " + error);
            Res::AddressMgr::Instance().ReleaseRes(res);
            callback(nullptr);
            return;
          }
          m_Decoded[asset->Key()] = clip;
        }
        // Two loads of one clip bring the count to 2; the first ReleaseClip takes it to 1, and the
        // second takes it to 0 and removes the entry.
        HeldAsset& held = m_AssetOf[clip.get()];
        held.asset = asset;
        ++held.loads;
        callback(clip);
      },
      engine::AssetType::AudioClip);
}

void Orv_Mod_Sound::ReleaseClip(const ClipPtr& clip) {
  if (!clip) return;
  auto it = m_AssetOf.find(clip.get());
  if (it == m_AssetOf.end()) return;
  // The release comes before the erase below, since the asset pointer lives in that entry. It runs
  // once per load, not once per clip.
  Res::AddressMgr::Instance().ReleaseRes(it->second.asset);
  if (--it->second.loads <= 0) m_AssetOf.erase(it);
}

Orv_Mod_Sound::SourcePtr Orv_Mod_Sound::GetFreeAudioSource() {
  if (!m_FreeAudioSource.empty()) {
    SourcePtr source = m_FreeAudioSource.front();
    m_FreeAudioSource.pop_front();
    return source;
  }
  return NewSourceObject("AudioSource", AudioRoot())->AddComponent<engine::AudioSource>();
}

void Orv_Mod_Sound::SetSoundSwitch(bool on) {
  m_SoundSwitch = on;
  engine::Prefs::SetInt(Orv_PreferenceKeys::SoundSwitchPreferenceKey, on ? 1 : 0);
  engine::Prefs::Save();
  // Off mutes the music and does not stop it: the track runs on at volume 0 and returns at the
  // stored volume when switched on.
  if (m_Sound) m_Sound->SetVolume(EffectiveSoundVolume());
}

// Bears on later PlayAudio calls; effects already playing run to their end.
void Orv_Mod_Sound::SetAudioSwitch(bool on) {
  m_AudioSwitch = on;
  engine::Prefs::SetInt(Orv_PreferenceKeys::AudioSwitchPreferenceKey, on ? 1 : 0);
  engine::Prefs::Save();
}

void Orv_Mod_Sound::SetSoundVolume(float volume) {
  volume = std::clamp(volume, 0.f, 1.f);
  m_SoundVolume = volume;
  engine::Prefs::SetFloat(Orv_PreferenceKeys::SoundVolumePreferenceKey, volume);
  engine::Prefs::Save();
  if (m_Sound) m_Sound->SetVolume(EffectiveSoundVolume());  // the switch wins
}

void Orv_Mod_Sound::SetAudioVolume(float volume) {
  volume = std::clamp(volume, 0.f, 1.f);
  m_AudioVolume = volume;
  engine::Prefs::SetFloat(Orv_PreferenceKeys::AudioVolumePreferenceKey, volume);
  engine::Prefs::Save();
  // Idle sources can be left alone, because PlayAudio sets the volume afresh on each use.
  for (auto& source : m_PlayingAudioSource)
    if (source->isPlaying()) source->SetVolume(volume);
}

}  // namespace Orv_Runtime
