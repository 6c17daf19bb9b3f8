/*
 * Turns SDL key-down events for the Android back key or Escape into a plain callback, through an
 * application event handler.
 */
#include "engine/input/BackKey.h"

#include <SDL.h>

#include "engine/core/Application.h"

namespace engine {
void AddBackKeyListener(std::function<void()> listener) {
  Application::Instance().AddEventHandler([listener = std::move(listener)](const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return;
    if (e.key.keysym.sym == SDLK_AC_BACK || e.key.keysym.sym == SDLK_ESCAPE) listener();
  });
}
}  // namespace engine
