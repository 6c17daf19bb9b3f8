#include "engine/ui/Presentation.h"

#include <SDL.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/render/DrawBatcher.h"
#include "engine/tween/Tween.h"
#include "engine/ui/DebugOverlay.h"
#include "engine/ui/UISystem.h"

namespace engine {

// Defined by the input and audio layers.
void InstallInputSystem();
void InstallAudioSystem();

void InstallPresentation() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  auto& app = Application::Instance();
  InstallInputSystem();
  app.AddHook(
      FramePhase::LateUpdate, [] { UISystem::Instance().Prepare(); }, 1000);
  Tweens::Install();
  // The frame is recorded from the clear to the overlay and drawn once, where it changed.
  app.AddHook(FramePhase::Render, [] {
    DrawBatcher::Instance().BeginFrame(Application::Instance().renderer(), SDL_Color{0, 0, 0, 255});
    UISystem::Instance().RenderFrame();
  });
  app.AddHook(FramePhase::Overlay, [] {
    DrawDebugOverlay();
    DrawBatcher::Instance().EndFrame();
  });
  app.SetOutputRestorer([] { DrawBatcher::Instance().RestoreOutput(); });
  // An unchanged frame is not presented, so whatever loses the presented picture (a window
  // uncovered without a compositor, a GPU device or its targets reset: Android's surface
  // coming back) must bring a full redraw and a present.
  app.AddEventHandler([](const SDL_Event& ev) {
    const bool lost = ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET ||
                      (ev.type == SDL_WINDOWEVENT && (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                      ev.window.event == SDL_WINDOWEVENT_SHOWN ||
                                                      ev.window.event == SDL_WINDOWEVENT_RESTORED));
    if (lost) DrawBatcher::Instance().Invalidate();
  });
  InstallAudioSystem();
}

bool InitHeadlessPresentation(std::string& error) {
  auto& app = Application::Instance();
  if (!app.IsInitialized()) {
    AppConfig cfg;
    cfg.headless = true;
    cfg.fixedDt = 1.0 / 60.0;
    cfg.windowWidth = kDesignWidth;
    cfg.windowHeight = kDesignHeight;
    cfg.dataDir =
        (std::string(SDL_getenv("TMPDIR") ? SDL_getenv("TMPDIR") : "/tmp")) + "/quillet-presentation-tests";
    if (!app.Init(cfg, error)) return false;
  }
  InstallPresentation();
  return true;
}

void RunPresentationFrame() { Application::Instance().RunFrame(); }

TexturePtr CaptureFrame() {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  std::string error;
  if (!Application::Instance().ReadOutputPixels(px, w, h, error)) return nullptr;
  return Texture::FromPixels(w, h, std::move(px));
}

}  // namespace engine
