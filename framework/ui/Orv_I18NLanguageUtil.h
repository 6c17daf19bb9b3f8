#pragma once
// Localized text lookup through whichever service implements IOrv_LanguageConfig (the
// table service sets Config once its tables are loaded).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/Orv_Format.h"
#include "framework/ui/IOrv_LanguageConfig.h"
#include "framework/ui/Language.h"

namespace Orv_Runtime {

class Orv_I18NLanguageUtil {
 public:
  // Not owned: the service outlives every lookup. Null until the tables are loaded.
  static inline IOrv_LanguageConfig* Config = nullptr;

  static void Init() {}
  // Before Config is set every key reads as absent: empty text, HasI18nString false.
  static std::string GetI18nString(const std::string& key);
  static bool HasI18nString(const std::string& key);
  // The key's text as a composite format: "{0}/{1}" with (3, 5) gives "3/5". A text whose
  // placeholders have no argument is returned unformatted rather than failing the caller.
  static std::string GetI18nFormatString(const std::string& key, const Orv_FormatArgs& argvs);

  // The game's language for a locale's language code ("zh", "en", any case, with or without
  // a region); nothing for the languages the game has no texts in.
  static std::optional<Language> LanguageOfLocale(std::string_view language);
  // The first of the system's preferred locales that the game has texts in, if any.
  static std::optional<Language> SystemLanguage();
};

}  // namespace Orv_Runtime
