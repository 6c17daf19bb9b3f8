#pragma once
// A sound source: plays its clip (or one-shots) on mixer channels. Playing state follows
// the game's unscaled clock, so it reads the same with a real device, the dummy driver, a
// fixed time step, or no device at all.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Cloneable<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& o);
  ~AudioSource() override;

  const AudioClipPtr& clip() const { return m_Clip; }
  void SetClip(AudioClipPtr c);
  float volume() const { return m_Volume; }
  void SetVolume(float v);
  bool loop() const { return m_Loop; }
  void SetLoop(bool on) { m_Loop = on; }
  bool mute() const { return m_Mute; }
  void SetMute(bool on);
  bool playOnAwake = false;

  void Play();
  // Plays a clip once on top of whatever plays; does not change clip().
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  bool isPaused() const { return m_Paused; }
  // Seconds into the main clip.
  float time() const { return static_cast<float>(m_Main.elapsed); }

  // Advances the clocks (the audio system calls it once per frame).
  void Tick(double dt);
  static const std::vector<AudioSource*>& All();
  bool WantsUpdate() const override { return false; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Voice {
    AudioClipPtr clip;
    int channel = -1;
    double elapsed = 0;
    float scale = 1;
    bool loop = false;
    bool active = false;
  };
  void StartVoice(Voice& v);
  void StopVoice(Voice& v);
  void ApplyVolume(const Voice& v) const;

  AudioClipPtr m_Clip;
  float m_Volume = 1;
  bool m_Loop = false;
  bool m_Mute = false;
  bool m_Paused = false;
  Voice m_Main;
  std::vector<Voice> m_OneShots;
};

}  // namespace engine
