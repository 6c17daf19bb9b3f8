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
  SDL_Renderer* r = Application::Instance().renderer();
  if (!r) return nullptr;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  SDL_RenderSetLogicalSize(r, 0, 0);
  SDL_RenderSetViewport(r, nullptr);
  const int rc = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
  Application::Instance().ApplyScreenUnits();
  if (rc != 0) return nullptr;
  return Texture::FromPixels(w, h, std::move(px));
}

}  // namespace engine
