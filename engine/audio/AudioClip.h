#pragma once
// A sound (mp3, ogg, wav) ready for SDL2_mixer. Short ones are decoded whole; a long one
// (music) keeps its encoded bytes and is decoded as it plays, on the mixer's one music
// stream: decoded, 24 s of stereo at 44.1 kHz would hold 4 MB. Without an audio device the
// clip still knows its length, so sources keep correct playing state when silent.
#include "engine/core/SdlForward.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Decodes encoded bytes; null with a reason when they are not a sound.
  static std::shared_ptr<AudioClip> FromBytes(const std::vector<uint8_t>& bytes, std::string name,
                                              std::string* error = nullptr);
  static std::shared_ptr<AudioClip> LoadFile(const std::string& path, std::string* error = nullptr);
  // A silent clip of a given length (tests, placeholders).
  static std::shared_ptr<AudioClip> Silence(float seconds, std::string name = "silence");

  const std::string& name() const { return m_Name; }
  float length() const { return m_Length; }
  Mix_Chunk* chunk() const { return m_Chunk; }
  // Set for a clip played from its encoded bytes (see above); chunk() is null then.
  Mix_Music* music() const { return m_Music; }
  // Clips whose decoded samples would take more than this play from their encoded bytes.
  static constexpr size_t kMaxDecodedBytes = size_t(1) << 20;

 private:
  AudioClip() = default;
  std::string m_Name;
  float m_Length = 0;
  Mix_Chunk* m_Chunk = nullptr;
  Mix_Music* m_Music = nullptr;
  std::vector<uint8_t> m_Encoded;  // what m_Music reads from
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// The mixer device: opened on first use (the dummy driver headless), closed never.
class AudioDevice {
 public:
  // Starts opening the device on a thread of its own; Open() waits for it.
  static void BeginOpen();
  static bool Open();
  static bool IsOpen();
  static int Frequency();
  static int Channels();
  static int BytesPerSample();
  // Master volume 0..1 (the listener's).
  static float volume();
  static void SetVolume(float v);
  // Holds every sound where it is (the application in the background) and lets the same
  // sounds go on when resumed; sounds started meanwhile wait too. A source's own pause
  // stays as it was.
  static void SetPaused(bool paused);
  static bool paused();
};

}  // namespace engine
