#pragma once
// The host: SDL window (or the headless dummy driver), the frame loop and its hooks.
//
// One frame: SDL events -> Input hooks -> PreUpdate hooks (completions handed to the main
// thread) -> frame tasks -> component updates -> LateUpdate -> Tween hooks -> deferred
// destroys -> Render hooks -> Overlay hooks -> present.
#include "engine/core/SdlForward.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FramePacer.h"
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
  // A GPU back buffer is filled with magenta after each present: drivers that keep it
  // (desktop Mesa) then behave like phones' GPUs, whose back buffer is undefined.
  bool discardBackBuffer = false;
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
  // One frame with the measured (or fixed) delta, presented when it drew something new. It
  // never waits: Run follows it with WaitForNextFrame, and a host that paces the frames
  // itself (a browser's animation callback) calls it alone.
  void RunFrame();
  // Sleeps until the next frame is due (the frame-rate limit). Nothing with a fixed delta,
  // while pacing is held, or when the frame's present already waited for the display.
  void WaitForNextFrame();
  // One frame that advances the clock by exactly `dt`, never presents and never waits: the
  // test host's frame. RunFrame is this with the measured (or fixed) delta and the present.
  void StepFrame(float dt);
  // The output already shows what this frame drew (nothing changed): the frame is not
  // presented. Called by the renderer's owner during the frame; each frame starts without.
  void KeepPresentedFrame() { m_KeepPresented = true; }
  // Puts the last picture back on the output before its pixels are read (a screenshot): a
  // GPU back buffer holds nothing defined after a present or a skipped frame.
  void SetOutputRestorer(std::function<void()> restore) { m_RestoreOutput = std::move(restore); }
  // Reads the whole output (letterbox included) in output pixels as RGBA, rows top first.
  bool ReadOutputPixels(std::vector<uint8_t>& pixels, int& width, int& height, std::string& error);
  void Quit(int exitCode = 0);
  bool QuitRequested() const { return m_Quit; }
  // Full: everything Init made goes, and Init may run again (tests). ProcessEnds: the
  // process ends right after (main's exit); the shutdown steps run and the window is hidden,
  // and the renderer, the window and SDL are left to the process's end: tearing a GL
  // context down joins the driver's threads, tens of milliseconds the player would wait.
  enum class ShutdownMode { Full, ProcessEnds };
  void Shutdown(ShutdownMode mode = ShutdownMode::Full);
  // Runs first in Shutdown, before SDL's subsystems stop: where a module's own thread
  // that calls SDL is waited for.
  void AddShutdownStep(std::function<void()> step);
  // Called by a shutdown step whose thread is still inside SDL: Shutdown then destroys the
  // renderer and the window but leaves SDL's subsystems to the process's end.
  void LeaveSdlRunning() { m_LeaveSdlRunning = true; }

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
  void StepMeasuredFrame();
  void Present();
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
  FramePacer m_Pacer;
  FramePacer::Clock::time_point m_FrameStart{};
  bool m_KeepPresented = false;
  bool m_OutputHoldsFrame = true;  // the output's pixels are the last frame's picture
  bool m_PresentWaited = false;    // the last present waited for the display's refresh
  std::function<void()> m_RestoreOutput;
  bool m_LeaveSdlRunning = false;
  bool m_SoftwareRenderer = false;
  bool m_FirstFrame = true;
  int m_FramesSinceHeapCheck = 0;
};

}  // namespace engine
