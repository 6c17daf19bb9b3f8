#include "engine/core/Application.h"
#include "engine/core/HeapTrim.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/Files.h"
#include "base/Guard.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Console.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Prefs.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

Application& Application::Instance() {
  static Application app;
  return app;
}

namespace {
void ApplyVSync(int count) {
  auto& app = Application::Instance();
  if (app.renderer() && !app.config().headless) SDL_RenderSetVSync(app.renderer(), count > 0 ? 1 : 0);
}
}  // namespace

bool Application::Init(const AppConfig& config, std::string& error) {
  m_Config = config;
  AppInfo::SetHeadless(config.headless);
  if (config.headless) {
    // The dummy driver draws into a plain framebuffer; "offscreen" would load a GL stack.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  // Audio starts with the first sound (AudioDevice::Open), falling back to a silent output.

  if (!config.dataDir.empty()) {
    AppInfo::SetPersistentDataPath(config.dataDir);
  } else if (AppInfo::persistentDataPath().empty()) {
    char* pref = SDL_GetPrefPath("Quillet", "quillet");
    AppInfo::SetPersistentDataPath(pref ? pref : ".");
    SDL_free(pref);
  }
  std::error_code ec;
  std::filesystem::create_directories(AppInfo::persistentDataPath(), ec);
  if (ec) {
    error = "cannot create the data folder " + AppInfo::persistentDataPath() + ": " + ec.message();
    return false;
  }
  Prefs::Reload();

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.headless) flags = 0;
  m_Window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              config.windowWidth, config.windowHeight, flags);
  if (!m_Window) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  Uint32 rflags = config.headless ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  m_Renderer = SDL_CreateRenderer(m_Window, -1, rflags);
  if (!m_Renderer && !config.headless) m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
  if (!m_Renderer) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(m_Renderer, &info) == 0 && info.name)
    Console::Info(std::string("renderer ") + info.name);
  // The picture's units follow the screen's shape (UpdateScreenInfo); "overscan" fills the
  // whole output, losing at most a fraction of a unit to rounding instead of a bar.
  SDL_SetHint(SDL_HINT_RENDER_LOGICAL_SIZE_MODE, "overscan");
  AppInfo::SetVSyncHandler(&ApplyVSync);
  ApplyVSync(AppInfo::vSyncCount());
  UpdateScreenInfo();
  Time::SetFixedStep(config.fixedDt > 0);
  m_LastTicks = SDL_GetPerformanceCounter();
  return true;
}

void Application::UpdateScreenInfo() {
  int refresh = 60;
  float dpi = 96;
  const int display = m_Window ? SDL_GetWindowDisplayIndex(m_Window) : 0;
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
    refresh = mode.refresh_rate;
  float ddpi = 0;
  if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) dpi = ddpi;
  const int pw = DrawableWidth(), ph = DrawableHeight();
  AppInfo::SetScreen(pw, ph, refresh, dpi);
  AppInfo::SetScreenUnits(ScreenUnitsFor(pw, ph));
  const int* in = m_Config.safeInsets;
  if (in[0] || in[1] || in[2] || in[3])
    AppInfo::SetSafeArea(Rect(float(in[0]), float(in[3]), float(std::max(1, pw - in[0] - in[2])),
                              float(std::max(1, ph - in[1] - in[3]))));
  ApplyScreenUnits();
}

void Application::ApplyScreenUnits() {
  const Vec2 u = AppInfo::screenUnits();
  if (m_Renderer) SDL_RenderSetLogicalSize(m_Renderer, static_cast<int>(u.x), static_cast<int>(u.y));
}

Vec2 ScreenUnitsFor(int pw, int ph) {
  if (pw <= 0 || ph <= 0) return {float(kDesignWidth), float(kDesignHeight)};
  const double scale = std::min(double(pw) / kDesignWidth, double(ph) / kDesignHeight);
  return {float(std::lround(pw / scale)), float(std::lround(ph / scale))};
}

int Application::DrawableWidth() const {
  int w = m_Config.windowWidth, h = 0;
  if (m_Renderer) SDL_GetRendererOutputSize(m_Renderer, &w, &h);
  return w;
}
int Application::DrawableHeight() const {
  int w = 0, h = m_Config.windowHeight;
  if (m_Renderer) SDL_GetRendererOutputSize(m_Renderer, &w, &h);
  return h;
}

int Application::AddHook(FramePhase phase, Hook hook, int order) {
  const int id = m_NextId++;
  if (m_RunningPhase) {
    // Joins after the running phase, so indices of the walk stay valid.
    m_PendingHooks.push_back({id, phase, order, std::move(hook)});
    return id;
  }
  m_Hooks.push_back({id, phase, order, std::move(hook)});
  SortHooks();
  return id;
}

void Application::SortHooks() {
  std::stable_sort(m_Hooks.begin(), m_Hooks.end(), [](auto& a, auto& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
  });
}

void Application::RemoveHook(int id) {
  std::erase_if(m_PendingHooks, [&](auto& h) { return h.id == id; });
  for (auto& h : m_Hooks)
    if (h.id == id) h.id = 0;  // dropped after the running phase (or right now)
  if (!m_RunningPhase) std::erase_if(m_Hooks, [](auto& h) { return h.id == 0; });
}

int Application::AddEventHandler(std::function<void(const SDL_Event&)> handler) {
  const int id = m_NextId++;
  m_EventHandlers.emplace_back(id, std::move(handler));
  return id;
}

void Application::RemoveEventHandler(int id) {
  std::erase_if(m_EventHandlers, [&](auto& e) { return e.first == id; });
}

void Application::RunPhase(FramePhase phase) {
  // Walk by index without copying: hooks added meanwhile wait in m_PendingHooks, removed
  // ones are only marked, so the per-frame walk allocates nothing.
  m_RunningPhase = true;
  for (size_t i = 0; i < m_Hooks.size(); ++i) {
    if (m_Hooks[i].phase != phase || m_Hooks[i].id == 0) continue;
    base::GuardedCall(m_Hooks[i].hook,
                      [](const std::string& why, bool) { Console::Error("frame hook threw: " + why); });
  }
  m_RunningPhase = false;
  const bool removed = std::any_of(m_Hooks.begin(), m_Hooks.end(), [](auto& h) { return h.id == 0; });
  if (removed) std::erase_if(m_Hooks, [](auto& h) { return h.id == 0; });
  if (!m_PendingHooks.empty()) {
    for (auto& h : m_PendingHooks) m_Hooks.push_back(std::move(h));
    m_PendingHooks.clear();
    SortHooks();
  }
}

void Application::PumpEvents() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_QUIT || ev.type == SDL_APP_TERMINATING) m_Quit = true;
    Lifecycle::HandleSdlEvent(ev);
    if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenInfo();
    auto handlers = m_EventHandlers;
    for (auto& [id, h] : handlers) h(ev);
  }
}

void Application::RunFrame() {
  StepMeasuredFrame();
  if (!m_Quit) Present();
}

void Application::StepMeasuredFrame() {
  const uint64_t start = SDL_GetPerformanceCounter();
  m_FrameStart = FramePacer::Clock::now();
  float dt;
  if (m_Config.fixedDt > 0) {
    dt = static_cast<float>(m_Config.fixedDt);
  } else if (m_FirstFrame) {
    dt = 0;
  } else {
    dt = static_cast<float>(static_cast<double>(start - m_LastTicks) / SDL_GetPerformanceFrequency());
    dt = std::min(dt, 0.25f);  // a stall (debugger, window drag) must not fast-forward the game
  }
  m_FirstFrame = false;
  m_LastTicks = start;
  StepFrame(dt);
}

void Application::StepFrame(float dt) {
  m_KeepPresented = false;
  Time::Advance(dt);

  PumpEvents();
  RunPhase(FramePhase::Input);
  RunPhase(FramePhase::PreUpdate);
  Tasks::Step();
  World::Instance().UpdateComponents();
  World::Instance().LateUpdateComponents();
  RunPhase(FramePhase::LateUpdate);
  RunPhase(FramePhase::Tween);
  World::Instance().FlushDestroys();

  // The render hooks draw the whole picture, clear included (and may keep the last one).
  RunPhase(FramePhase::Render);
  RunPhase(FramePhase::Overlay);
  RunPhase(FramePhase::EndOfFrame);

  if (!m_KeepPresented) m_OutputHoldsFrame = true;  // drawn: the output holds it until presented
  if (++m_FramesSinceHeapCheck >= heap::kCheckEveryFrames) {
    m_FramesSinceHeapCheck = 0;
    heap::TrimIfOver(heap::kTrimThresholdBytes);
  }
}

void Application::Present() {
  m_PresentWaited = false;
  if (!m_Renderer || m_KeepPresented) return;
  SDL_RenderPresent(m_Renderer);
  if (!m_SoftwareRenderer) m_OutputHoldsFrame = false;
  if (m_Config.discardBackBuffer && !m_SoftwareRenderer) {
    SDL_SetRenderDrawColor(m_Renderer, 255, 0, 255, 255);
    SDL_RenderClear(m_Renderer);
  }
  // With vsync a window's present waits for the display's refresh: that wait paces the frame
  // (only where the renderer took vsync on: Xvfb's GL, for one, has none to give).
  SDL_RendererInfo info{};
  m_PresentWaited = !m_Config.headless && AppInfo::vSyncCount() > 0 &&
                    SDL_GetRendererInfo(m_Renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

void Application::SetPacingHeld(bool held) {
  m_PacingHeldSince = held ? std::max<uint64_t>(1, SDL_GetPerformanceCounter()) : 0;
}

void Application::WaitForNextFrame() {
  if (m_Config.fixedDt > 0) return;
  if (m_PacingHeldSince != 0) {
    if (SDL_GetPerformanceCounter() - m_PacingHeldSince < 2 * SDL_GetPerformanceFrequency()) {
      m_Pacer.Reset();  // the schedule starts over when pacing resumes
      return;
    }
    m_PacingHeldSince = 0;
  }
  if (m_PresentWaited) {
    m_Pacer.Reset();  // a frame without a present picks the schedule up from its own start
    return;
  }
  int fps = AppInfo::targetFrameRate();
  // Vsync without a present to wait on (headless, or a frame that showed nothing new): the
  // refresh rate it stands for.
  if (AppInfo::vSyncCount() > 0) fps = AppInfo::refreshRate() / AppInfo::vSyncCount();
  if (fps <= 0) {
    if (!m_Config.headless) return;
    fps = 60;  // never spin a headless loop flat out in real time
  }
  const auto budget =
      std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  FramePacer::SleepUntil(m_Pacer.Schedule(m_FrameStart, budget));
}

bool Application::ReadOutputPixels(std::vector<uint8_t>& pixels, int& width, int& height,
                                   std::string& error) {
  if (!m_Renderer) {
    error = "no renderer";
    return false;
  }
  if (!m_OutputHoldsFrame && m_RestoreOutput) {
    m_RestoreOutput();
    m_OutputHoldsFrame = true;
  }
  width = height = 0;
  SDL_GetRendererOutputSize(m_Renderer, &width, &height);
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  SDL_RenderSetLogicalSize(m_Renderer, 0, 0);
  SDL_RenderSetViewport(m_Renderer, nullptr);
  const int rc = SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4);
  ApplyScreenUnits();
  if (rc != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

bool Application::SaveScreenshot(const std::string& path, std::string& error) {
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  if (!ReadOutputPixels(pixels, w, h, error)) return false;
  SDL_Surface* surf =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surf) {
    error = SDL_GetError();
    return false;
  }
  const std::string tmp = base::TempPathFor(path);
  const bool ok = IMG_SavePNG(surf, tmp.c_str()) == 0;
  SDL_FreeSurface(surf);
  if (!ok) {
    error = "cannot write " + path + ": " + SDL_GetError();
    std::remove(tmp.c_str());
    return false;
  }
  return base::CommitTempFile(tmp, path, &error);
}

int Application::Run() {
  const uint64_t begin = SDL_GetPerformanceCounter();
  long frames = 0;
  while (!m_Quit) {
    // The last frame of a frame budget stays unpresented: a screenshot then reads the very
    // pixels the frame drew, not a picture put back for it.
    StepMeasuredFrame();
    if (!m_Quit && !(m_Config.frames >= 0 && frames + 1 >= m_Config.frames)) Present();
    ++frames;
    if (m_Config.frames >= 0 && frames >= m_Config.frames) break;
    if (m_Config.seconds >= 0) {
      const double elapsed = m_Config.fixedDt > 0 ? Time::unscaledTime()
                                                  : static_cast<double>(SDL_GetPerformanceCounter() - begin) /
                                                        SDL_GetPerformanceFrequency();
      if (elapsed >= m_Config.seconds) break;
    }
    if (!m_Quit) WaitForNextFrame();
  }
  if (!m_Config.screenshot.empty()) {
    std::string error;
    if (!SaveScreenshot(m_Config.screenshot, error)) {
      Console::Error("screenshot failed: " + error);
      if (m_ExitCode == 0) m_ExitCode = 1;
    }
  }
  Prefs::Save();
  return m_ExitCode;
}

void Application::Quit(int exitCode) {
  m_Quit = true;
  m_ExitCode = exitCode;
}

void Application::AddShutdownStep(std::function<void()> step) { m_ShutdownSteps.push_back(std::move(step)); }

void Application::Shutdown(ShutdownMode mode) {
  auto steps = std::move(m_ShutdownSteps);
  m_ShutdownSteps.clear();
  for (auto& step : steps) step();
  if (mode == ShutdownMode::ProcessEnds) {
    if (m_Window) SDL_HideWindow(m_Window);
    return;
  }
  Tasks::Clear();
  World::Instance().Clear();
  m_Hooks.clear();
  m_PendingHooks.clear();
  m_EventHandlers.clear();
  if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
  if (m_Window) SDL_DestroyWindow(m_Window);
  m_Renderer = nullptr;
  m_Window = nullptr;
  // Audio stays up: closing it joins the mixer's thread, which may sleep for a whole buffer
  // (tens of milliseconds) first; the process ends right after and takes it along.
  if (!m_LeaveSdlRunning) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  m_LeaveSdlRunning = false;
}

}  // namespace engine
