#pragma once
// The whole game booted in this process as the application boots it (boot scene, catalog,
// framework, tables, screens) on the packed content of the build, headless, with the store
// replaced by the scripted double, sounds recorded, random draws seeded, and input
// injected through the engine's test-input path. One game per process: ctest runs every
// test in a process of its own; a second boot in the same process is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/BuiltinResources.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/store/ScriptedStoreSdk.h"
#include "engine/store/StoreSdk.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/SafeArea.h"
#include "framework/core/IOrv_Mod_Sound.h"
#include "framework/core/Orv.h"
#include "framework/ui/Orv_UIButton.h"
#include "game/GameHost.h"
#include "game/model/UT_CommonTool.h"
#include "game/model/UT_Random.h"
#include "game/screen/PL_ConfirmDialog.h"
#include "game/screen/PL_JigsawGamePanel.h"
#include "game/view/VC_JigsawUnitGroup.h"
#include "game/view/VC_JigsawUnitItem.h"
#include "support/TestHost.h"

namespace flowtest {

// Records what the game asks to play; plays nothing.
class RecordingSound : public Orv_Runtime::IOrv_Mod_Sound {
 public:
  static inline std::vector<std::string> Played;
  engine::Task Initialize() override { co_return; }
  void Running(float, float) override {}
  void PlaySound(const std::string& a) override { Played.push_back(a); }
  void PlaySoundNow(const std::string& a) override { Played.push_back(a); }
  void StopSound(float) override {}
  void PlayAudio(const std::string& a) override { Played.push_back(a); }
  // The settings are kept as the real module keeps them, in the preference store.
  void SetSoundSwitch(bool on) override { Keep("SoundSwitchKey", on ? 1 : 0); }
  void SetAudioSwitch(bool on) override { Keep("AudioSwitchKey", on ? 1 : 0); }
  void SetSoundVolume(float v) override { Keep("SoundVolumeKey", v); }
  void SetAudioVolume(float v) override { Keep("AudioVolumeKey", v); }
  bool GetSoundSwitch() override { return engine::Prefs::GetInt("SoundSwitchKey", 1) == 1; }
  bool GetAudioSwitch() override { return engine::Prefs::GetInt("AudioSwitchKey", 1) == 1; }
  float GetSoundVolume() override { return engine::Prefs::GetFloat("SoundVolumeKey", 1); }
  float GetAudioVolume() override { return engine::Prefs::GetFloat("AudioVolumeKey", 1); }
  static void Keep(const std::string& key, int v) {
    engine::Prefs::SetInt(key, v);
    engine::Prefs::Save();
  }
  static void Keep(const std::string& key, float v) {
    engine::Prefs::SetFloat(key, v);
    engine::Prefs::Save();
  }
  static int Count(const std::string& key) {
    int n = 0;
    for (auto& p : Played) n += p == key;
    return n;
  }
};

class GameFlowRig : public ::testing::Test {
 protected:
  static inline bool s_Booted = false;

  void SetUp() override {
    if (s_Booted) GTEST_SKIP() << "one game per process; ctest runs each test on its own";
    s_Booted = true;
    namespace fs = std::filesystem;
    m_Dir = fs::temp_directory_path() / ("quillet_flow_" + std::to_string(::getpid()));
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
    std::string error;
    // QUILLET_SHOT_SIZE=WxH draws at that output size (screenshots of phone shapes).
    if (const char* size = std::getenv("QUILLET_SHOT_SIZE");
        size && !engine::Application::Instance().IsInitialized()) {
      engine::AppConfig cfg;
      cfg.headless = true;
      cfg.fixedDt = 1.0 / 60.0;
      ASSERT_EQ(std::sscanf(size, "%dx%d", &cfg.windowWidth, &cfg.windowHeight), 2) << size;
      ASSERT_TRUE(engine::Application::Instance().Init(cfg, error)) << error;
    }
    ASSERT_TRUE(engine::InitHeadlessPresentation(error)) << error;
    engine::AppInfo::SetPersistentDataPath(m_Dir.string());
    engine::AppInfo::SetContentPath((fs::path(QUILLET_BINARY_DIR) / "content-packed").string());
    engine::Prefs::Reload();
    if (!FreshInstall()) {
      // Started before: the how-to card has been seen, the language was chosen (so the
      // machine's locale does not change the texts a test reads).
      engine::Prefs::SetInt("FirstStartUpAppKey", 1);
      engine::Prefs::SetString("LanguageKey", "Chinese");
      engine::Prefs::Save();
    }
    engine::Console::SetSink([this](engine::LogLevel level, const std::string& line) {
      m_Lines.push_back(line);
      if (level == engine::LogLevel::Error) m_Errors.push_back(line);
    });
    m_Store = std::make_shared<engine::store::ScriptedStoreSdk>();
    engine::store::StoreSdk::Install(m_Store);
    m_SeedStream = std::make_unique<UT_Random>(Seed());
    m_Seed = std::make_unique<UT_CommonTool::ScopedSeedSource>(
        [this] { return m_SeedStream->Next(INT32_MIN, INT32_MAX); });
    ScriptStore(*m_Store);
    GameHost::Install();
    // After the framework's own sound module: the last class installed for a slot is used.
    Orv_Runtime::Orv::InstallModule(Orv_Runtime::Orv_ModSlot::Sound,
                                    [] { return std::make_unique<RecordingSound>(); });
    GameHost::Boot();
  }
  void TearDown() override {
    engine::Console::SetSink({});
    // The framework's modules live as long as the process and have no teardown order (the
    // game leaves with _Exit for the same reason): registered last, this runs first at exit.
    std::atexit([] { std::_Exit(::testing::UnitTest::GetInstance()->Failed() ? 1 : 0); });
  }

  // The store's answers for this test, before the game starts.
  virtual void ScriptStore(engine::store::ScriptedStoreSdk& store) {}
  virtual int32_t Seed() const { return 11; }
  // True: the data folder is empty, as on the very first start of the game.
  virtual bool FreshInstall() const { return false; }

  // The game's fixed step, through the one test host (the same frame RunFrame runs).
  void Frame() { testhost::Frame(static_cast<float>(engine::Application::Instance().config().fixedDt)); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // Runs frames until pred holds; false after maxFrames.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Frame();
    }
    return pred();
  }

  static bool Visible(engine::Transform* t) { return t && t->gameObject()->activeInHierarchy(); }
  template <class P>
  static bool Shown(const std::shared_ptr<P>& panel) {
    return panel && Visible(panel->Root());
  }
  static bool Visible(const std::shared_ptr<Orv_Runtime::Orv_UIButton>& b) { return b && Visible(b->Root()); }

  static engine::Vec2 Screen(engine::Vec3 world) {
    engine::Camera* cam = Orv_Runtime::Orv::UI->GetCamera(Orv_Runtime::Orv_UILayerNames::Backgroud);
    const engine::Vec3 p = cam->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // The screen-space rectangle of a rect transform as the UI camera shows it.
  static engine::Rect ScreenRectOf(engine::Transform* t) {
    engine::Camera* cam = Orv_Runtime::Orv::UI->GetCamera(Orv_Runtime::Orv_UILayerNames::Backgroud);
    const engine::Rect r = t->rect();
    const float z = t->position().z;
    const engine::Vec2 a = t->TransformPoint({r.x, r.y}),
                       b = t->TransformPoint({r.x + r.width, r.y + r.height});
    const engine::Vec3 sa = cam->WorldToScreenPoint({a.x, a.y, z}),
                       sb = cam->WorldToScreenPoint({b.x, b.y, z});
    return {std::min(sa.x, sb.x), std::min(sa.y, sb.y), std::fabs(sb.x - sa.x), std::fabs(sb.y - sa.y)};
  }
  // The rect transform lies within the safe area's column of the design's shape.
  static void CheckInsideSafeColumn(engine::Transform* t, const char* what) {
    ASSERT_TRUE(t) << what;
    const engine::Rect safe = engine::SafeColumnInScreen();
    const engine::Rect r = ScreenRectOf(t);
    EXPECT_GE(r.x, safe.x - 0.5f) << what;
    EXPECT_GE(r.y, safe.y - 0.5f) << what;
    EXPECT_LE(r.x + r.width, safe.x + safe.width + 0.5f) << what;
    EXPECT_LE(r.y + r.height, safe.y + safe.height + 0.5f) << what;
  }
  // A press and release at the object's centre, as a tap.
  void Tap(engine::Transform* t) {
    ASSERT_NE(t, nullptr);
    const engine::Vec2 p = Screen(t->position());
    engine::TestInput::PointerDown(0, p);
    engine::TestInput::PointerUp(0, p);
    Frames(2);
  }
  // A button is tapped once its card has opened, as a player sees it (a press before that
  // is ignored; DoubleTapFlowTest presses early on purpose).
  void Tap(const std::shared_ptr<Orv_Runtime::Orv_UIButton>& b) {
    if (b) {
      EXPECT_TRUE(RunUntil([&] { return b->TakesPresses(); }, 60)) << "the button's card opens";
    }
    Tap(b ? b->Root() : nullptr);
  }
  // A run's clock waits for its first pick-up: a press on the first tray slot, a short drag
  // and a release there, which puts the piece back where it rested.
  void StartClock() {
    auto game = Orv_Runtime::Orv::UI->GetPanel<PL_JigsawGamePanel>();
    ASSERT_TRUE(game && game->m_JigsawUnitGroup);
    auto slot = game->m_JigsawUnitGroup->GetSlot(0);
    ASSERT_TRUE(slot && slot->Root());
    engine::Vec2 p = Screen(slot->Root()->position());
    engine::TestInput::PointerDown(0, p);
    Frame();
    p.y += 24;
    engine::TestInput::PointerMove(0, p);
    Frame();
    engine::TestInput::PointerUp(0, p);
    Frame();
    ASSERT_TRUE(game->TimerRunning()) << "the first pick-up starts the clock";
    Seconds(0.55);  // the piece settles back in its slot
  }
  // Once the confirmation dialog has scaled in, taps its yes or no.
  void Answer(bool yes) {
    auto dialog = Orv_Runtime::Orv::UI->GetPanel<PL_ConfirmDialog>();
    ASSERT_TRUE(
        RunUntil([&] { return Shown(dialog = Orv_Runtime::Orv::UI->GetPanel<PL_ConfirmDialog>()); }, 60))
        << "the question is asked";
    Frames(15);
    Tap(yes ? dialog->m_YesBtn : dialog->m_NoBtn);
  }
  // With QUILLET_SHOT_DIR set, the current frame is kept there as NAME.png to be looked at.
  static void KeepFrame(const std::string& name) {
    const char* dir = std::getenv("QUILLET_SHOT_DIR");
    auto frame = dir ? engine::CaptureFrame() : nullptr;
    if (!frame) return;
    auto png = frame->EncodeToPNG();
    std::ofstream(std::string(dir) + "/" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  bool Logged(const std::string& text) const {
    for (auto& l : m_Lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path m_Dir;
  std::shared_ptr<engine::store::ScriptedStoreSdk> m_Store;
  std::unique_ptr<UT_Random> m_SeedStream;
  std::unique_ptr<UT_CommonTool::ScopedSeedSource> m_Seed;
  std::vector<std::string> m_Lines;
  std::vector<std::string> m_Errors;
};

}  // namespace flowtest
