#pragma once
// The host: SDL window (or the headless dummy driver), the frame loop and its hooks.
//
// One frame: SDL events -> Input hooks -> PreUpdate hooks (completions handed to the main
// thread) -> frame tasks -> component updates -> LateUpdate -> Tween hooks -> deferred
// destroys -> Render hooks -> Overlay hooks -> present.
#include "engine/core/SdlForward.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct AppConfig {
  bool headless = false;
  double fixedDt = 0;      // > 0: every frame advances exactly this much, no waiting
  long frames = -1;        // stop after this many frames
  double seconds = -1;     // stop after this much (simulated with fixedDt) time
  std::string screenshot;  // PNG of the last rendered frame
  std::string dataDir;     // persistent data; empty = SDL's per-user folder
  std::string title = "Quillet";
  int windowWidth = 450;
  int windowHeight = 800;
  // Pixels of the window's edges under a notch or rounded corners (the desktop's stand-in
  // for a phone's safe area): left, top, right, bottom.
  int safeInsets[4] = {0, 0, 0, 0};
};

// Design resolution of the portrait picture. A screen of another shape shows more of the
// picture along one axis (ScreenUnitsFor), never bars.
inline constexpr int kDesignWidth = 768;
inline constexpr int kDesignHeight = 1366;
// The screen in picture units for an output of w x h pixels: the design size grown along
// the axis where the output is relatively longer.
Vec2 ScreenUnitsFor(int pixelWidth, int pixelHeight);

enum class FramePhase { Input, PreUpdate, LateUpdate, Tween, Render, Overlay, EndOfFrame };

class Application {
 public:
  static Application& Instance();

  // Opens SDL (video, audio, events), the window and the renderer. False with a message.
  bool Init(const AppConfig& config, std::string& error);
  // Runs frames until Quit(), the window closes, or the frame/second budget is spent.
  // Writes the screenshot (when asked) from the last frame. Returns the exit code.
  int Run();
  // One frame; hosts and tests may drive the loop themselves.
  void RunFrame();
  // One frame that advances the clock by exactly `dt` and never waits: the test host's
  // frame. RunFrame is this with the measured (or fixed) delta and the frame-rate limit.
  void StepFrame(float dt);
  // One frame for a loop that the platform paces (a browser calls it once per animation
  // frame): the measured delta (or the fixed one), no wait, then the present.
  void RunPlatformPacedFrame();
  void Quit(int exitCode = 0);
  bool QuitRequested() const { return m_Quit; }
  void Shutdown();
  // Runs first in Shutdown, before SDL's subsystems stop: where a module's own thread
  // that calls SDL is waited for.
  void AddShutdownStep(std::function<void()> step);

  SDL_Window* window() const { return m_Window; }
  SDL_Renderer* renderer() const { return m_Renderer; }
  const AppConfig& config() const { return m_Config; }
  bool IsInitialized() const { return m_Renderer != nullptr; }
  // While held, frames run back to back without pacing: steps of a start-up that wait on
  // nothing follow each other at once. Released, pacing resumes; a hold left on for two
  // seconds lets go by itself, so a stuck start cannot spin the processor.
  void SetPacingHeld(bool held);

  using Hook = std::function<void()>;
  // Lower order runs first within a phase. Returns an id for RemoveHook.
  int AddHook(FramePhase phase, Hook hook, int order = 0);
  void RemoveHook(int id);
  // Every SDL event of the frame, before the Input hooks.
  int AddEventHandler(std::function<void(const SDL_Event&)> handler);
  void RemoveEventHandler(int id);

  // Reads the last rendered frame into a PNG file.
  bool SaveScreenshot(const std::string& path, std::string& error);
  // Size of the output in pixels.
  int DrawableWidth() const;
  int DrawableHeight() const;
  // Points the renderer at the current screen units (after reading pixels at output size).
  void ApplyScreenUnits();

 private:
  void PumpEvents();
  void RunPhase(FramePhase phase);
  void LimitFrameRate(uint64_t frameStartTicks);
  void UpdateScreenInfo();
  void SortHooks();

  struct HookEntry {
    int id;
    FramePhase phase;
    int order;
    Hook hook;
  };
  AppConfig m_Config;
  SDL_Window* m_Window = nullptr;
  SDL_Renderer* m_Renderer = nullptr;
  bool m_Quit = false;
  uint64_t m_PacingHeldSince = 0;  // performance counter when held, 0 = not held
  int m_ExitCode = 0;
  int m_NextId = 1;
  std::vector<HookEntry> m_Hooks;
  std::vector<HookEntry> m_PendingHooks;
  bool m_RunningPhase = false;
  std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> m_EventHandlers;
  std::vector<std::function<void()>> m_ShutdownSteps;
  uint64_t m_LastTicks = 0;
  bool m_FirstFrame = true;
  int m_FramesSinceHeapCheck = 0;
};

}  // namespace engine
