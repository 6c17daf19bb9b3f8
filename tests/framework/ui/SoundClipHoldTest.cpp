// The sound module's own loads through the content catalog: a clip's asset is held only
// while some load of it has not been given back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "boot/AddressMgr.h"
#include "boot/BundleMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/BuiltinResources.h"
#include "engine/core/AppInfo.h"
#include "engine/core/World.h"
#include "engine/ui/Presentation.h"
#include "framework/ui/Orv_Mod_Sound.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/support/SilentWav.h"

namespace {
using quillet::test::SilentWav;
std::vector<uint8_t> Wav(float seconds) { return SilentWav(seconds); }
}  // namespace

// Builds a small content set on disk and brings up the bundle manager, catalog and address manager
// over it, so the sound module loads through the real path and not a scripted one.
class SoundClipHold : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(engine::InitHeadlessPresentation(error)) << error;
    engine::AppInfo::SetPersistentDataPath(data.str());
    engine::AppInfo::SetContentPath(app.str());
    engine::BuiltinResources::SetRoot("");
    // These are process-wide instances, so state from an earlier test has to be dropped before the
    // new paths are read.
    BundleMgr::ResetInstance();
    engine::ContentCatalog::Instance().Reset();
    engine::Tasks::Clear();
    testfx::ContentBuilder b;
    b.Add("sounds", {"Audio/click.wav", engine::AssetType::AudioClip, Wav(0.05f)});
    b.Write(app.str());
    std::filesystem::create_directories(app.path / "Version");
    std::ofstream(app.path / "Version/BuildInBundleConfig.json") << R"({"BuildInNames":["sounds_v1"]})";
    ASSERT_TRUE(BundleMgr::Instance().Initialize());
    bool ready = false;
    // Readiness is reported through the callback, so frames are run before it is checked.
    Res::AddressMgr::Instance().Init([&] { ready = true; });
    Frames(2);
    ASSERT_TRUE(ready);
  }
  void TearDown() override {
    engine::Tasks::Clear();
    engine::World::Instance().Clear();
    engine::ContentCatalog::Instance().Reset();
    BundleMgr::ResetInstance();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::RunPresentationFrame();
  }
  // Members are built before SetUp and destroyed after TearDown, so both paths stay valid for the
  // whole test.
  testfx::TempDir data{"sound-data"}, app{"sound-app"};
};

TEST_F(SoundClipHold, EffectsPlayedOverAndOverHoldNothingOnceTheyEnd) {
  Orv_Runtime::Orv_Mod_Sound sound;
  engine::Tasks::Start(sound.Initialize());
  Frames(2);
  for (int round = 0; round < 20; ++round) {
    sound.PlayAudio("Audio/click.wav");
    // Rounds 0, 3, 6 and so on up to 18 play the clip twice, which is why the count below is
    // checked as at least 1.
    if (round % 3 == 0) sound.PlayAudio("Audio/click.wav");  // two at once share the clip
    Frames(2);
    EXPECT_GE(sound.PlayingAudioSourceCount(), 1u) << "round " << round;
    Frames(10);  // past its length: the sources go back to the pool
    // The module is a local object that was not installed anywhere, so the test calls its tick
    // itself to have ended sources collected before counting.
    sound.Running(0, 0);
    EXPECT_EQ(sound.PlayingAudioSourceCount(), 0u) << "round " << round;
    EXPECT_EQ(sound.HeldClipCount(), 0u) << "round " << round;
    // Checked in every round, so a single load that is not given back fails in the round where it
    // happens and is not hidden by later ones.
    EXPECT_EQ(engine::ContentCatalog::Instance().RefCount("Audio/click.wav"), 0) << "round " << round;
  }
}
