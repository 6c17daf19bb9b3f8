/*
 * Turns SDL's list of preferred locales into strings, joining language and country as "en_US", or
 * keeping "en" alone without a country.
 */
#include "engine/core/SystemLocale.h"

#include <SDL.h>

namespace engine {
std::vector<std::string> PreferredLocales() {
  std::vector<std::string> found;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  // The list ends at an entry whose language is null; a null list gives an empty result.
  for (SDL_Locale* l = locales; l && l->language; ++l) {
    std::string locale = l->language;
    if (l->country) locale += std::string("_") + l->country;
    found.push_back(std::move(locale));
  }
  SDL_free(locales);
  return found;
}
}  // namespace engine
