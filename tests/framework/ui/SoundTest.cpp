/*
 * Drives the sound module with scripted clips and checks its music changes, effect pooling, saved
 * settings and clip bookkeeping. ScriptedSound replaces only loading and releasing, counting each
 * successful load up and each release down, so a test can tell whether every clip was given back.
 * The fixture installs it over an empty preferences directory and advances frames and audio
 * sources by the same step, which makes fades and clip ends a matter of frame counts. Tests call
 * BringUp() first, since m_Sound is set only when the module is created.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Prefs.h"
#include "framework/res/util/Orv_PreferenceKeys.h"
#include "framework/ui/Orv_Mod_Sound.h"
#include "tests/framework/ui/UiTestRig.h"

using namespace Orv_Runtime;

namespace {

// Clips are silent sounds of scripted lengths; loads complete at once or when delivered.
class ScriptedSound : public Orv_Mod_Sound {
 public:
  std::map<std::string, float> Lengths;
  std::vector<std::string> Loads;
  // Outstanding loads per address. It goes up when a clip is handed over, not when it is
  // requested, so a held load counts for nothing until it is delivered.
  std::map<std::string, int> Refs;
  // While true, loads wait in m_Pending until Deliver() is called, which lets a test place a stop
  // or another change between request and arrival.
  bool Hold = false;

  // Hands over the oldest waiting load and returns false if there is none. The entry leaves the
  // queue before it runs, so a callback that requests another load finds the queue in order.
  bool Deliver() {
    if (m_Pending.empty()) return false;
    auto f = std::move(m_Pending.front());
    m_Pending.pop_front();
    f();
    return true;
  }
  int TotalRefs() const {
    int n = 0;
    for (auto& [k, v] : Refs) n += v;
    return n;
  }

 protected:
  void LoadClip(const std::string& address, std::function<void(ClipPtr)> callback) override {
    Loads.push_back(address);
    // Captures the address and callback by value because a held load runs after this call has
    // returned. An address without a scripted length yields a null clip and no reference.
    auto finish = [this, address, callback] {
      auto it = Lengths.find(address);
      if (it == Lengths.end()) return callback(nullptr);
      // Repeated loads of one address share a clip but each adds a reference, so eight plays of
      // "fx.mp3" give one clip and a count of 8.
      auto& clip = m_Clips[address];
      if (!clip) clip = engine::AudioClip::Silence(it->second, address);
      ++Refs[address];
      callback(clip);
    };
    if (Hold)
      m_Pending.push_back(finish);
    else
      finish();
  }
  void ReleaseClip(const ClipPtr& clip) override {
    // Works because each clip is created with its address as its name, so the name leads back to
    // the right counter.
    if (clip) --Refs[clip->name()];
  }

 private:
  std::map<std::string, ClipPtr> m_Clips;
  std::deque<std::function<void()>> m_Pending;
};

class SoundTest : public uitest::UiRig {
 protected:
  void InstallMore() override {
    // The process id keeps test processes running side by side apart. Leftovers are deleted first,
    // and preferences are reloaded only once the path points here, so every test starts from an
    // empty store.
    m_Dir = std::filesystem::temp_directory_path() / ("fwui_sound_" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_Dir);
    std::filesystem::create_directories(m_Dir);
    engine::AppInfo::SetPersistentDataPath(m_Dir.string());
    engine::Prefs::Reload();
    InstallSound();
  }
  void InstallSound() {
    // The factory returns ownership and leaves the fixture a plain pointer, which is null until
    // the factory runs and is replaced when a second start creates a new module.
    Orv::InstallModule(Orv_ModSlot::Sound, [this] {
      auto s = std::make_unique<ScriptedSound>();
      s->Lengths = {{"a.mp3", 0.2f}, {"b.mp3", 0.3f}, {"c.mp3", 0.3f}, {"fx.mp3", 0.1f}};
      m_Sound = s.get();
      return s;
    });
  }
  void TearDown() override {
    uitest::UiRig::TearDown();
    std::filesystem::remove_all(m_Dir);
  }
  void AudioFrame(float dt = 1.f / 60) {
    Frame(dt);
    // Sources are ticked by hand after the frame with the same dt, so a clip of 0.1 s needs six
    // frames at 1/60 s. The module can notice the end only in a later frame.
    for (auto* s : engine::AudioSource::All()) s->Tick(dt);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) AudioFrame();
  }
  std::filesystem::path m_Dir;
  ScriptedSound* m_Sound = nullptr;
};

TEST_F(SoundTest, FirstStartWithEmptyPreferencesHasEverythingOnAtFullVolume) {
  BringUp();
  EXPECT_TRUE(m_Sound->GetSoundSwitch());
  EXPECT_TRUE(m_Sound->GetAudioSwitch());
  EXPECT_EQ(m_Sound->GetSoundVolume(), 1.f);
  EXPECT_EQ(m_Sound->GetAudioVolume(), 1.f);
  engine::GameObject* root = m_Sound->AudioRoot()->gameObject();
  EXPECT_EQ(root->name(), "AudioRoot");
  EXPECT_TRUE(root->IsDontDestroyOnLoad());
  EXPECT_EQ(m_Sound->ForegroundSource()->gameObject()->name(), "SoundSource");
  EXPECT_EQ(m_Sound->BackgroundSource()->gameObject()->name(), "SoundSource2");
}

TEST_F(SoundTest, SwitchesAndVolumesPersistAcrossStarts) {
  BringUp();
  m_Sound->SetSoundSwitch(false);
  m_Sound->SetAudioVolume(0.25f);
  m_Sound->SetSoundVolume(0.5f);
  m_Sound->SetAudioSwitch(false);
  // The fallback of -1 separates a stored 0 from a key that was never written.
  EXPECT_EQ(engine::Prefs::GetInt(Orv_PreferenceKeys::SoundSwitchPreferenceKey, -1), 0);
  EXPECT_EQ(engine::Prefs::GetInt(Orv_PreferenceKeys::AudioSwitchPreferenceKey, -1), 0);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(Orv_PreferenceKeys::AudioVolumePreferenceKey, -1), 0.25f);
  EXPECT_TRUE(std::filesystem::exists(engine::Prefs::FilePath()));  // saved at once

  // A fresh process: the store is read back from the file.
  ResetAll();
  engine::Prefs::Reload();
  // The second start needs its modules installed again, and InstallSound() also makes m_Sound
  // follow the new instance. The values read afterwards can come only from the file.
  Orv_InstallUiModules();
  InstallSound();
  Orv::InstallModule(Orv_ModSlot::Gobj, [] { return std::make_unique<uitest::FakeGobj>(); });
  BringUp();
  EXPECT_FALSE(m_Sound->GetSoundSwitch());
  EXPECT_FALSE(m_Sound->GetAudioSwitch());
  EXPECT_FLOAT_EQ(m_Sound->GetSoundVolume(), 0.5f);
  EXPECT_FLOAT_EQ(m_Sound->GetAudioVolume(), 0.25f);
}

TEST_F(SoundTest, EightEffectsMakeEightSourcesThenTheOldestIdleOneIsReused) {
  BringUp();
  for (int i = 0; i < 8; ++i) m_Sound->PlayAudio("fx.mp3");
  EXPECT_EQ(m_Sound->PlayingAudioSourceCount(), 8u);
  engine::Transform* root = m_Sound->AudioRoot();
  ASSERT_EQ(root->childCount(), 10);  // two music sources + eight effect sources
  // Children 0 and 1 are the music sources, so effect sources start at index 2.
  auto firstEffect = root->GetChild(2)->gameObject()->GetComponent<engine::AudioSource>();
  EXPECT_EQ(root->GetChild(2)->gameObject()->name(), "AudioSource");
  EXPECT_TRUE(firstEffect->isPlaying());
  EXPECT_EQ(m_Sound->Refs["fx.mp3"], 8);

  Frames(12);  // 0.2 s: every effect ended and was recycled in a tick
  EXPECT_EQ(m_Sound->PlayingAudioSourceCount(), 0u);
  EXPECT_EQ(m_Sound->FreeAudioSourceCount(), 8u);
  EXPECT_EQ(m_Sound->Refs["fx.mp3"], 0);

  // A ninth play takes the source that has been idle longest. The root still has 10 children, and
  // the idle count drops from 8 to 7.
  m_Sound->PlayAudio("fx.mp3");
  EXPECT_EQ(root->childCount(), 10);
  EXPECT_TRUE(firstEffect->isPlaying());
  EXPECT_EQ(m_Sound->FreeAudioSourceCount(), 7u);
}

TEST_F(SoundTest, WithEffectsOffNothingIsLoadedAndFailedLoadsAreSkipped) {
  BringUp();
  m_Sound->SetAudioSwitch(false);
  m_Sound->PlayAudio("fx.mp3");
  // The switch is tested before loading, so a muted effect costs no load. The missing clip below
  // is requested once but occupies no source.
  EXPECT_TRUE(m_Sound->Loads.empty());
  m_Sound->SetAudioSwitch(true);
  m_Sound->PlayAudio("missing.mp3");
  EXPECT_EQ(m_Sound->Loads.size(), 1u);
  EXPECT_EQ(m_Sound->PlayingAudioSourceCount(), 0u);
}

TEST_F(SoundTest, OnlyTheLatestQueuedMusicStarts) {
  BringUp();
  m_Sound->PlaySound("a.mp3");
  m_Sound->PlaySound("b.mp3");
  m_Sound->PlaySound("c.mp3");
  // Queued music is looked at once per frame, so the three requests collapse into the last one and
  // "a.mp3" and "b.mp3" are never loaded.
  AudioFrame();
  EXPECT_EQ(m_Sound->Loads, (std::vector<std::string>{"c.mp3"}));
  EXPECT_EQ(m_Sound->CurrentSound(), "c.mp3");
  EXPECT_TRUE(m_Sound->ForegroundSource()->isPlaying());
  EXPECT_TRUE(m_Sound->ForegroundSource()->loop());
  // The current track again: taken from the queue and dropped.
  m_Sound->PlaySound("c.mp3");
  AudioFrame();
  EXPECT_EQ(m_Sound->Loads.size(), 1u);
}

TEST_F(SoundTest, AFadedChangeFadesTheOldTrackThenStartsTheNewOne) {
  BringUp();
  m_Sound->PlaySound("a.mp3");
  AudioFrame();
  // Kept in a variable because the two sources swap roles when the change completes. After that,
  // ForegroundSource() returns the other one.
  auto first = m_Sound->ForegroundSource();
  m_Sound->PlaySound("b.mp3");
  AudioFrame();
  EXPECT_TRUE(m_Sound->IsTurningSound());
  auto second = m_Sound->BackgroundSource();
  EXPECT_EQ(second->clip()->name(), "b.mp3");
  EXPECT_FALSE(second->isPlaying());  // waits, silent
  // The fade lasts 0.5 s, or 30 frames. 15 frames land in the middle of it, and the 20 that follow
  // bring the total to 35, safely past the end.
  Frames(15);                         // 0.25 s into the fade
  EXPECT_GT(first->volume(), 0.f);
  EXPECT_LT(first->volume(), 1.f);
  Frames(20);  // past 0.5 s
  EXPECT_FALSE(m_Sound->IsTurningSound());
  EXPECT_EQ(m_Sound->ForegroundSource(), second);
  EXPECT_TRUE(second->isPlaying());
  EXPECT_FLOAT_EQ(second->volume(), 1.f);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_EQ(m_Sound->CurrentSound(), "b.mp3");
  // The old clip is given back once its fade is over, while the new one keeps exactly the one load
  // that is playing.
  EXPECT_EQ(m_Sound->Refs["a.mp3"], 0);
  EXPECT_EQ(m_Sound->Refs["b.mp3"], 1);
}

TEST_F(SoundTest, MusicSwitchedOffMutesByVolumeAndSwitchingOnRestoresIt) {
  BringUp();
  m_Sound->SetSoundVolume(0.6f);
  m_Sound->SetSoundSwitch(false);
  m_Sound->PlaySound("a.mp3");
  AudioFrame();
  // Switching music off does not stop playback. The track runs at volume 0, and the stored 0.6 is
  // applied again when the switch goes back on.
  EXPECT_TRUE(m_Sound->ForegroundSource()->isPlaying());
  EXPECT_EQ(m_Sound->ForegroundSource()->volume(), 0.f);
  m_Sound->SetSoundSwitch(true);
  EXPECT_FLOAT_EQ(m_Sound->ForegroundSource()->volume(), 0.6f);
}

// With music switched off nothing that sets a volume makes it audible.
TEST_F(SoundTest, MusicSwitchedOffStaysSilentWhateverSetsItsVolume) {
  BringUp();
  m_Sound->SetSoundSwitch(false);
  m_Sound->PlaySound("a.mp3");
  Frames(2);
  // Each entry reaches the volume by a different route: the setter, an immediate start and a fade.
  // They run one after another on the same module, so each begins from the state the previous one
  // left.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"volume changed", [&] { m_Sound->SetSoundVolume(0.8f); }},
      {"track changed at once", [&] { m_Sound->PlaySoundNow("b.mp3"); }},
      {"track changed with a fade", [&] { m_Sound->PlaySound("c.mp3"); }},
  };
  for (auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    // 40 frames are about 0.67 s, longer than the 0.5 s fade, so the start of the new track is
    // covered too. Both sources are checked in every frame because either may be the one playing.
    for (int i = 0; i < 40; ++i) {
      AudioFrame();
      for (const auto& source : {m_Sound->ForegroundSource(), m_Sound->BackgroundSource()})
        ASSERT_TRUE(!source->isPlaying() || source->volume() == 0.f) << "audible in frame " << i;
    }
  }
  m_Sound->SetSoundSwitch(true);
  // The volume set while muted was remembered, so 0.8 is heard now and not the original 1.
  EXPECT_FLOAT_EQ(m_Sound->ForegroundSource()->volume(), 0.8f);
}

TEST_F(SoundTest, StopSoundDuringAChangeCancelsThePendingStartAndFades) {
  BringUp();
  m_Sound->PlaySound("a.mp3");
  AudioFrame();
  auto first = m_Sound->ForegroundSource();
  m_Sound->PlaySound("b.mp3");
  AudioFrame();
  // This source holds "b.mp3", loaded but not started. The stop must give that clip back at once,
  // without waiting for the fade of "a.mp3".
  auto waiting = m_Sound->BackgroundSource();
  m_Sound->StopSound(1.0f);
  EXPECT_EQ(m_Sound->Refs["b.mp3"], 0);
  // The stop fades over 1 s, or 60 frames: 30 are half way, and 35 more make 65. The cancelled
  // start would have come due within this time, so the waiting source is checked at both points.
  Frames(30);  // half way
  EXPECT_TRUE(m_Sound->IsTurningSound());
  EXPECT_FALSE(waiting->isPlaying());
  EXPECT_GT(first->volume(), 0.f);
  Frames(35);
  EXPECT_FALSE(m_Sound->IsTurningSound());
  EXPECT_FALSE(first->isPlaying());
  EXPECT_FALSE(waiting->isPlaying());
  EXPECT_FALSE(m_Sound->CurrentSound().has_value());
  EXPECT_EQ(m_Sound->TotalRefs(), 0);
}

TEST_F(SoundTest, PlaySoundNowDropsStaleLoads) {
  BringUp();
  m_Sound->Hold = true;
  m_Sound->PlaySoundNow("a.mp3");
  m_Sound->PlaySoundNow("b.mp3");
  // The later request has made this one out of date. Its load is counted on arrival and released
  // straight away, which brings the counter back to 0 without touching the foreground source.
  ASSERT_TRUE(m_Sound->Deliver());  // a arrives late: given back at once
  EXPECT_EQ(m_Sound->Refs["a.mp3"], 0);
  EXPECT_FALSE(m_Sound->ForegroundSource()->isPlaying());
  ASSERT_TRUE(m_Sound->Deliver());
  EXPECT_TRUE(m_Sound->ForegroundSource()->isPlaying());
  EXPECT_EQ(m_Sound->ForegroundSource()->clip()->name(), "b.mp3");
  EXPECT_EQ(m_Sound->CurrentSound(), "b.mp3");
}

TEST_F(SoundTest, AnImmediateChangeDuringAFadedOneWins) {
  BringUp();
  m_Sound->PlaySound("a.mp3");
  AudioFrame();
  m_Sound->PlaySound("b.mp3");
  AudioFrame();  // the faded change a -> b is under way
  m_Sound->PlaySoundNow("c.mp3");
  // A full second, twice the length of the interrupted fade, so a leftover start of "b.mp3" or a
  // late swap of the sources would show up in the checks below.
  Frames(60);
  EXPECT_FALSE(m_Sound->IsTurningSound());
  EXPECT_EQ(m_Sound->CurrentSound(), "c.mp3");
  ASSERT_TRUE(m_Sound->ForegroundSource()->clip());
  EXPECT_EQ(m_Sound->ForegroundSource()->clip()->name(), "c.mp3");
  EXPECT_TRUE(m_Sound->ForegroundSource()->isPlaying());
  EXPECT_FALSE(m_Sound->BackgroundSource()->isPlaying());
  EXPECT_EQ(m_Sound->Refs["a.mp3"], 0);
  EXPECT_EQ(m_Sound->Refs["b.mp3"], 0);
  EXPECT_EQ(m_Sound->Refs["c.mp3"], 1);
}

TEST_F(SoundTest, AChangeWhoseClipArrivesAfterAStopDoesNotStart) {
  BringUp();
  m_Sound->Hold = true;
  m_Sound->PlaySound("a.mp3");
  // The frame takes the request off the queue and issues the load, which stays held. The stop
  // therefore comes between the load and its arrival.
  AudioFrame();
  m_Sound->StopSound(0);
  ASSERT_TRUE(m_Sound->Deliver());
  EXPECT_FALSE(m_Sound->ForegroundSource()->isPlaying());
  // The late clip was counted when delivered, so a total of 0 means that the module released it
  // instead of keeping it.
  EXPECT_EQ(m_Sound->TotalRefs(), 0);
  EXPECT_FALSE(m_Sound->IsTurningSound());
}

}  // namespace

TEST_F(SoundTest, LowMemoryIdleEffectSourcesLetGoOfTheirClips) {
  BringUp();
  for (int i = 0; i < 3; ++i) m_Sound->PlayAudio("fx.mp3");
  m_Sound->PlaySoundNow("a.mp3");
  // The effects last 0.1 s, so after 12 frames all three are idle, while the music source is still
  // in use.
  Frames(12);
  ASSERT_EQ(m_Sound->FreeAudioSourceCount(), 3u);
  engine::Transform* root = m_Sound->AudioRoot();
  auto effect = [&](int i) {
    return root->GetChild(2 + i)->gameObject()->GetComponent<engine::AudioSource>();
  };
  // Recycling gives the counted load back but leaves the clip pointer on the source. That pointer
  // is what the low-memory event has to clear.
  EXPECT_TRUE(effect(0)->clip()) << "a recycled source keeps its last clip";
  SDL_Event low{};
  low.type = SDL_APP_LOWMEMORY;
  // The event goes through the engine's lifecycle handler, so this also covers the module being
  // subscribed to it. Only idle sources are cleared.
  engine::Lifecycle::HandleSdlEvent(low);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(effect(i)->clip());
  EXPECT_TRUE(m_Sound->ForegroundSource()->clip()) << "the music playing keeps its clip";
  m_Sound->PlayAudio("fx.mp3");
  EXPECT_TRUE(effect(0)->isPlaying()) << "loaded again when next played";
}
