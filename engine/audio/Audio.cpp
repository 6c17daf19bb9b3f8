#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "base/Files.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
bool g_Tried = false;
bool g_OpenFlag = false;
// The mixer is usable: opened, and SDL's audio not shut down since (process end).
bool MixerOpen() { return g_OpenFlag && SDL_WasInit(SDL_INIT_AUDIO); }
int g_Freq = 44100;
int g_Channels = 2;
Uint16 g_Format = AUDIO_S16SYS;
float g_Master = 1;
int g_Allocated = 0;
// Which source voice owns a mixer channel: a finished channel may be reused by another.
// kMusicChannel stands for the mixer's music stream, which plays one streamed clip at a time.
std::map<int, const void*> g_Owner;
constexpr int kMusicChannel = 1 << 20;
// The device-wide pause and the channels it holds (resumed by it, and only those);
// kMusicChannel among them is the music stream.
bool g_DevicePaused = false;
std::vector<int> g_HeldChannels;
void HoldChannel(int ch) {
  if (ch == kMusicChannel)
    Mix_PauseMusic();
  else
    Mix_Pause(ch);
  if (std::find(g_HeldChannels.begin(), g_HeldChannels.end(), ch) == g_HeldChannels.end())
    g_HeldChannels.push_back(ch);
}

std::vector<AudioSource*>& Sources() {
  static std::vector<AudioSource*> s;
  return s;
}

int FreeChannel(const void* owner) {
  if (!MixerOpen()) return -1;
  for (int ch = 0; ch < g_Allocated; ++ch)
    if (!Mix_Playing(ch) && !Mix_Paused(ch)) {
      g_Owner[ch] = owner;
      return ch;
    }
  const int grow = std::max(16, g_Allocated * 2);
  g_Allocated = Mix_AllocateChannels(grow);
  return FreeChannel(owner);
}
}  // namespace

namespace {
bool TryOpen() {
  return (SDL_WasInit(SDL_INIT_AUDIO) || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) &&
         Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
}

// The system's audio output, or failing that SDL's dummy driver: clips then decode and
// play to their end the same way, only silently (a server, a container, no sound card).
// The warning, if any, is handed back rather than logged: this runs on the opener thread.
bool OpenMixer(std::string* warning) {
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (TryOpen()) return true;
  const std::string why = SDL_GetError();
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // Over an SDL_AUDIODRIVER setting too: that driver is the one that just failed. Only
  // this thread reads the audio driver's hint while the device is being opened.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (TryOpen()) {
    *warning = "no audio device, sounds are silent: " + why;
    return true;
  }
  *warning = "no audio at all, sounds are skipped: " + why + "; " + SDL_GetError();
  return false;
}

// Opening the system's output can take a tenth of a second (ALSA reads its whole
// configuration, and on a machine without a sound card fails only after probing), so it
// runs on a thread of its own while the window and the first screen are made; the first
// caller that needs the device waits for it.
struct Opener {
  std::thread m_Thread;
  std::atomic<bool> m_Done{false};
  bool m_Ok = false;
  std::string m_Warning;
  // A program that ends before its first sound still lets the attempt finish.
  ~Opener() {
    if (m_Thread.joinable()) m_Thread.join();
  }
};
Opener g_Opener;
}  // namespace

void AudioDevice::BeginOpen() {
#ifdef __EMSCRIPTEN__
  // A page has no threads to spare and opens its audio context at once; the browser lets
  // it sound after the player's first touch.
  return;
#endif
  if (g_Tried || g_Opener.m_Thread.joinable()) return;
  g_Opener.m_Thread = std::thread([] {
    g_Opener.m_Ok = OpenMixer(&g_Opener.m_Warning);
    g_Opener.m_Done = true;
  });
}

bool AudioDevice::Open() {
  if (g_Tried) return MixerOpen();
  g_Tried = true;
  if (g_Opener.m_Thread.joinable())
    g_Opener.m_Thread.join();
  else
    g_Opener.m_Ok = OpenMixer(&g_Opener.m_Warning);
  if (!g_Opener.m_Warning.empty()) Console::Warning(g_Opener.m_Warning);
  if (!g_Opener.m_Ok) return false;
  int ch = 2;
  Mix_QuerySpec(&g_Freq, &g_Format, &ch);
  g_Channels = ch;
  g_Allocated = Mix_AllocateChannels(32);
  g_OpenFlag = true;
  return true;
}
bool AudioDevice::IsOpen() {
  // An open begun on the opener thread is waited for: the answer is the device's, not a guess.
  if (!g_Tried && g_Opener.m_Thread.joinable()) return Open();
  return MixerOpen();
}
int AudioDevice::Frequency() { return g_Freq; }
int AudioDevice::Channels() { return g_Channels; }
int AudioDevice::BytesPerSample() { return SDL_AUDIO_BITSIZE(g_Format) / 8; }
float AudioDevice::volume() { return g_Master; }
void AudioDevice::SetVolume(float v) {
  g_Master = std::clamp(v, 0.f, 1.f);
  for (AudioSource* s : Sources()) s->SetVolume(s->volume());
}

void AudioDevice::SetPaused(bool on) {
  if (on == g_DevicePaused) return;
  g_DevicePaused = on;
  if (!MixerOpen()) {
    g_HeldChannels.clear();
    return;
  }
  if (on) {
    for (int ch = 0; ch < g_Allocated; ++ch)
      if (Mix_Playing(ch) && !Mix_Paused(ch)) HoldChannel(ch);
    if (Mix_PlayingMusic() && !Mix_PausedMusic()) HoldChannel(kMusicChannel);
  } else {
    for (int ch : g_HeldChannels)
      if (ch == kMusicChannel) {
        if (Mix_PausedMusic()) Mix_ResumeMusic();
      } else if (Mix_Paused(ch)) {
        Mix_Resume(ch);
      }
    g_HeldChannels.clear();
  }
}
bool AudioDevice::paused() { return g_DevicePaused; }

// ---- clips ----

AudioClip::~AudioClip() {
  if (m_Music) Mix_FreeMusic(m_Music);  // halts the stream if it plays this clip
  if (m_Chunk) {
    // A chunk must not be freed while a channel plays it.
    for (int ch = 0; MixerOpen() && ch < g_Allocated; ++ch)
      if (Mix_GetChunk(ch) == m_Chunk) Mix_HaltChannel(ch);
    Mix_FreeChunk(m_Chunk);
  }
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::vector<uint8_t>& bytes, std::string name,
                                                std::string* error) {
  if (bytes.empty()) {
    if (error) *error = "no sound bytes: " + name;
    return nullptr;
  }
  std::shared_ptr<AudioClip> c(new AudioClip());
  c->m_Name = std::move(name);
  if (AudioDevice::Open()) {
    const double bytesPerSecond = double(g_Freq) * g_Channels * AudioDevice::BytesPerSample();
    // A long clip stays encoded and streams; the music reader also tells the length.
    c->m_Encoded = bytes;
    Mix_Music* m =
        Mix_LoadMUS_RW(SDL_RWFromConstMem(c->m_Encoded.data(), static_cast<int>(c->m_Encoded.size())), 1);
    const double seconds = m ? Mix_MusicDuration(m) : 0;
    if (m && seconds * bytesPerSecond > double(kMaxDecodedBytes)) {
      c->m_Music = m;
      c->m_Length = static_cast<float>(seconds);
      return c;
    }
    if (m) Mix_FreeMusic(m);
    std::vector<uint8_t>().swap(c->m_Encoded);
    c->m_Chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!c->m_Chunk) {
      if (error) *error = "not a sound: " + c->m_Name + ": " + Mix_GetError();
      return nullptr;
    }
    c->m_Length = static_cast<float>(c->m_Chunk->alen / bytesPerSecond);
    return c;
  }
  // No device: decode through SDL_mixer's music reader only to learn the length.
  Mix_Music* m = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!m) {
    if (error) *error = "not a sound: " + c->m_Name + ": " + Mix_GetError();
    return nullptr;
  }
  const double len = Mix_MusicDuration(m);
  Mix_FreeMusic(m);
  c->m_Length = len > 0 ? static_cast<float>(len) : 1.f;
  return c;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, std::string* error) {
  auto bytes = base::ReadFileBytes(path, error);
  if (!bytes) return nullptr;
  return FromBytes(*bytes, path.substr(path.find_last_of('/') + 1), error);
}

std::shared_ptr<AudioClip> AudioClip::Silence(float seconds, std::string name) {
  std::shared_ptr<AudioClip> c(new AudioClip());
  c->m_Name = std::move(name);
  c->m_Length = std::max(0.f, seconds);
  if (AudioDevice::Open()) {
    const Uint32 bytes =
        static_cast<Uint32>(c->m_Length * g_Freq) * g_Channels * AudioDevice::BytesPerSample();
    auto* buf = static_cast<Uint8*>(SDL_calloc(1, std::max<Uint32>(bytes, 4)));
    c->m_Chunk = Mix_QuickLoad_RAW(buf, bytes);
    if (c->m_Chunk) c->m_Chunk->allocated = 1;  // Mix_FreeChunk frees buf
  }
  return c;
}

// ---- sources ----

AudioSource::AudioSource(const AudioSource& o)
    : Cloneable(o),
      playOnAwake(o.playOnAwake),
      m_Clip(o.m_Clip),
      m_Volume(o.m_Volume),
      m_Loop(o.m_Loop),
      m_Mute(o.m_Mute) {}

AudioSource::~AudioSource() {
  StopVoice(m_Main);
  for (auto& v : m_OneShots) StopVoice(v);
  std::erase(Sources(), this);
}

const std::vector<AudioSource*>& AudioSource::All() { return Sources(); }

void AudioSource::Awake() {
  if (playOnAwake && m_Clip) Play();
}

void AudioSource::OnEnable() {
  if (std::find(Sources().begin(), Sources().end(), this) == Sources().end()) Sources().push_back(this);
}

void AudioSource::OnDisable() {
  Stop();
  std::erase(Sources(), this);
}

void AudioSource::SetClip(AudioClipPtr c) {
  if (c != m_Clip) StopVoice(m_Main);
  m_Clip = std::move(c);
}

void AudioSource::ApplyVolume(const Voice& v) const {
  if (v.channel < 0 || !MixerOpen() || g_Owner[v.channel] != &v) return;
  const float vol = m_Mute ? 0.f : std::clamp(m_Volume * v.scale * g_Master, 0.f, 1.f);
  const int level = static_cast<int>(vol * MIX_MAX_VOLUME + 0.5f);
  if (v.channel == kMusicChannel)
    Mix_VolumeMusic(level);
  else
    Mix_Volume(v.channel, level);
}

void AudioSource::SetVolume(float v) {
  m_Volume = std::clamp(v, 0.f, 1.f);
  ApplyVolume(m_Main);
  for (auto& o : m_OneShots) ApplyVolume(o);
}

void AudioSource::SetMute(bool on) {
  m_Mute = on;
  SetVolume(m_Volume);
}

void AudioSource::StartVoice(Voice& v) {
  v.active = true;
  v.elapsed = 0;
  v.channel = -1;
  if (v.clip && v.clip->music() && MixerOpen()) {
    // The music stream plays one clip: a voice that had it loses it to this one.
    Mix_VolumeMusic(0);
    if (Mix_PlayMusic(v.clip->music(), v.loop ? -1 : 0) == 0) {
      g_Owner[kMusicChannel] = &v;
      v.channel = kMusicChannel;
      ApplyVolume(v);
      if (g_DevicePaused) HoldChannel(kMusicChannel);
    }
    return;
  }
  if (v.clip && v.clip->chunk() && MixerOpen()) {
    const int ch = FreeChannel(&v);
    if (ch >= 0) {
      Mix_Volume(ch, 0);
      if (Mix_PlayChannel(ch, v.clip->chunk(), v.loop ? -1 : 0) >= 0) {
        v.channel = ch;
        ApplyVolume(v);
        if (g_DevicePaused) HoldChannel(ch);
      }
    }
  }
}

void AudioSource::StopVoice(Voice& v) {
  if (v.channel >= 0 && MixerOpen() && g_Owner[v.channel] == &v) {
    if (v.channel == kMusicChannel)
      Mix_HaltMusic();
    else
      Mix_HaltChannel(v.channel);
    g_Owner.erase(v.channel);
  }
  v.channel = -1;
  v.active = false;
}

void AudioSource::Play() {
  StopVoice(m_Main);
  m_Paused = false;
  if (!m_Clip) return;
  m_Main.clip = m_Clip;
  m_Main.loop = m_Loop;
  m_Main.scale = 1;
  StartVoice(m_Main);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip) return;
  // Reuse a finished slot: a one-shot voice's address is its channel's owner key.
  Voice* slot = nullptr;
  for (auto& v : m_OneShots)
    if (!v.active) {
      slot = &v;
      break;
    }
  if (!slot) {
    if (m_OneShots.size() == m_OneShots.capacity()) {
      // Growing moves voices: stop ownership by address first.
      for (auto& v : m_OneShots)
        if (v.channel >= 0) g_Owner.erase(v.channel);
      m_OneShots.reserve(std::max<size_t>(4, m_OneShots.size() * 2));
      for (auto& v : m_OneShots)
        if (v.channel >= 0) g_Owner[v.channel] = &v;
    }
    m_OneShots.emplace_back();
    slot = &m_OneShots.back();
  }
  slot->clip = clip;
  slot->loop = false;
  slot->scale = volumeScale;
  StartVoice(*slot);
}

void AudioSource::Stop() {
  StopVoice(m_Main);
  for (auto& v : m_OneShots) StopVoice(v);
  m_Paused = false;
}

void AudioSource::Pause() {
  if (m_Paused) return;
  m_Paused = true;
  if (m_Main.channel >= 0 && MixerOpen() && g_Owner[m_Main.channel] == &m_Main) {
    if (m_Main.channel == kMusicChannel)
      Mix_PauseMusic();
    else
      Mix_Pause(m_Main.channel);
    std::erase(g_HeldChannels, m_Main.channel);  // stays paused when the device goes on
  }
}

void AudioSource::UnPause() {
  if (!m_Paused) return;
  m_Paused = false;
  if (m_Main.channel >= 0 && MixerOpen() && g_Owner[m_Main.channel] == &m_Main) {
    if (g_DevicePaused)
      HoldChannel(m_Main.channel);  // goes on when the device does
    else if (m_Main.channel == kMusicChannel)
      Mix_ResumeMusic();
    else
      Mix_Resume(m_Main.channel);
  }
}

bool AudioSource::isPlaying() const {
  if (m_Paused) return false;
  if (m_Main.active) return true;
  for (auto& v : m_OneShots)
    if (v.active) return true;
  return false;
}

void AudioSource::Tick(double dt) {
  auto advance = [&](Voice& v) {
    if (!v.active) return;
    v.elapsed += dt;
    const float len = v.clip ? v.clip->length() : 0;
    if (v.loop && len > 0) {
      while (v.elapsed >= len) v.elapsed -= len;
      return;
    }
    if (v.elapsed >= len) StopVoice(v);
  };
  if (!m_Paused) advance(m_Main);
  for (auto& v : m_OneShots) advance(v);
}

void InstallAudioSystem() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  AudioDevice::BeginOpen();
  // The opener must not be inside SDL's audio start while SDL stops. Waiting for it would
  // hold the exit for as long as the device takes to open (ALSA probing: ~80 ms); instead SDL
  // is left up, and the process end takes both along. A program that goes on (or returns
  // from main) still waits for it in the opener's destructor.
  Application::Instance().AddShutdownStep([] {
    if (!g_Opener.m_Thread.joinable()) return;
    if (g_Opener.m_Done)
      g_Opener.m_Thread.join();
    else
      Application::Instance().LeaveSdlRunning();
  });
  // Audio time is real time: the game's time scale does not slow sounds down.
  Application::Instance().AddHook(FramePhase::EndOfFrame, [] {
    // The opener's result is taken in as soon as it is there, without waiting for it.
    if (!g_Tried && g_Opener.m_Done) AudioDevice::Open();
    if (g_DevicePaused) return;  // held sounds do not play on
    const double dt = Time::unscaledDeltaTime();
    auto sources = Sources();
    for (AudioSource* s : sources) s->Tick(dt);
  });
}

}  // namespace engine
