#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Presentation.h"
#include "tests/support/SilentWav.h"

using namespace engine;

namespace {
using quillet::test::SilentWav;
std::vector<uint8_t> Wav(float seconds) { return SilentWav(seconds); }

class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(InitHeadlessPresentation(error)) << error;
    World::Instance().Clear();
  }
  void TearDown() override { World::Instance().Clear(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) RunPresentationFrame();
  }
};
}  // namespace

TEST_F(Audio, ClipsDecodeFromBytesAndBadBytesAreRejected) {
  std::string err;
  auto clip = AudioClip::FromBytes(Wav(0.5f), "half.wav", &err);
  ASSERT_TRUE(clip) << err;
  EXPECT_NEAR(clip->length(), 0.5f, 0.02f);
  EXPECT_FALSE(AudioClip::FromBytes({1, 2, 3, 4, 5, 6, 7, 8}, "junk.mp3", &err));
  EXPECT_NE(err.find("junk.mp3"), std::string::npos);
  EXPECT_FALSE(AudioClip::FromBytes({}, "empty.mp3", &err));
  // The game's own mp3 content decodes.
  auto mp3 = AudioClip::LoadFile(std::string(QUILLET_SOURCE_DIR) + "/content/Common/Audio/win.mp3", &err);
  ASSERT_TRUE(mp3) << err;
  EXPECT_GT(mp3->length(), 0.05f);
}

TEST_F(Audio, OneShotEndsAfterItsLengthSoTheSourceCanBeRecycled) {
  auto obj = GameObject::Create("AudioSource");
  auto src = obj->AddComponent<AudioSource>();
  auto clip = AudioClip::FromBytes(Wav(0.25f), "click.wav");
  ASSERT_TRUE(clip);
  src->SetVolume(0.5f);
  src->SetClip(clip);
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  Frames(10);  // 1/6 s
  EXPECT_TRUE(src->isPlaying());
  Frames(6);  // past 0.25 s
  EXPECT_FALSE(src->isPlaying());
  // Recycled: plays again, and loops keep playing past their length.
  src->SetLoop(true);
  src->Play();
  Frames(40);
  EXPECT_TRUE(src->isPlaying());
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  src->UnPause();
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  src->PlayOneShot(clip);
  EXPECT_TRUE(src->isPlaying());
  Frames(16);
  EXPECT_FALSE(src->isPlaying());
  // No clip: nothing plays.
  auto empty = GameObject::Create("Empty")->AddComponent<AudioSource>();
  empty->Play();
  EXPECT_FALSE(empty->isPlaying());
}

// The application in the background: every sound holds where it is and goes on after, a
// sound started meanwhile waits, and a source's own pause outlasts the device's.
TEST_F(Audio, TheDevicePauseHoldsEverySoundAndLetsTheSameOnesGoOn) {
  auto clip = AudioClip::FromBytes(Wav(0.25f), "click.wav");
  ASSERT_TRUE(clip);
  auto playing = GameObject::Create("Playing")->AddComponent<AudioSource>();
  auto ownPause = GameObject::Create("OwnPause")->AddComponent<AudioSource>();
  for (auto& s : {playing, ownPause}) {
    s->SetClip(clip);
    s->Play();
  }
  ownPause->Pause();
  auto song = GameObject::Create("Song")->AddComponent<AudioSource>();
  song->SetClip(AudioClip::FromBytes(Wav(8.f), "song.wav"));
  ASSERT_TRUE(song->clip() && song->clip()->music());
  song->Play();
  AudioDevice::SetPaused(true);
  EXPECT_TRUE(Mix_PausedMusic()) << "the music stream holds too";
  auto later = GameObject::Create("Later")->AddComponent<AudioSource>();
  later->PlayOneShot(clip);
  Frames(60);  // a second: far past the clip's length
  EXPECT_TRUE(playing->isPlaying()) << "held, not played to its end";
  EXPECT_TRUE(later->isPlaying());
  AudioDevice::SetPaused(false);
  EXPECT_FALSE(Mix_PausedMusic());
  EXPECT_TRUE(playing->isPlaying());
  EXPECT_FALSE(ownPause->isPlaying()) << "its own pause stays";
  Frames(16);
  EXPECT_FALSE(playing->isPlaying()) << "the rest of the clip played after the pause";
  EXPECT_FALSE(later->isPlaying());
  ownPause->UnPause();
  EXPECT_TRUE(ownPause->isPlaying());
}

// Music-length clips stay encoded and play on the mixer's one music stream; the stream
// belongs to the last source that started one, and another source's stop leaves it alone.
TEST_F(Audio, LongClipsStreamFromTheirBytesAndShareTheMusicStream) {
  ASSERT_TRUE(AudioDevice::Open());  // waits for the opener thread
  auto shortClip = AudioClip::FromBytes(Wav(0.5f), "short.wav");
  ASSERT_TRUE(shortClip);
  EXPECT_TRUE(shortClip->chunk());
  EXPECT_FALSE(shortClip->music());
  std::string err;
  auto longClip = AudioClip::FromBytes(Wav(8.f), "long.wav", &err);
  ASSERT_TRUE(longClip) << err;
  EXPECT_FALSE(longClip->chunk());
  ASSERT_TRUE(longClip->music());
  EXPECT_NEAR(longClip->length(), 8.f, 0.05f);

  auto first = GameObject::Create("First")->AddComponent<AudioSource>();
  first->SetClip(longClip);
  first->SetLoop(true);
  first->Play();
  EXPECT_TRUE(first->isPlaying());
  EXPECT_TRUE(Mix_PlayingMusic());
  first->Pause();
  EXPECT_TRUE(Mix_PausedMusic());
  first->UnPause();
  EXPECT_FALSE(Mix_PausedMusic());
  first->SetVolume(0.5f);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);

  auto second = GameObject::Create("Second")->AddComponent<AudioSource>();
  auto other = AudioClip::FromBytes(Wav(9.f), "other.wav");
  ASSERT_TRUE(other && other->music());
  second->SetClip(other);
  second->SetVolume(0.25f);
  second->Play();
  first->SetVolume(1.f);
  first->Stop();
  EXPECT_TRUE(Mix_PlayingMusic()) << "the second source's music goes on";
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4) << "volume is the second source's";
  // Not looping: it ends after its length.
  Frames(9 * 60 + 10);
  EXPECT_FALSE(second->isPlaying());
}
