#pragma once
// Names of the languages as the preference store and the boot configuration write them.
#include <optional>
#include <string_view>

#include "framework/ui/Language.h"

namespace Orv_Runtime {

// "Chinese", "English", or "MaxNum" for the count marker.
std::string_view LanguageName(Language language);
// Parses a language name (exact, case-sensitive); nothing for an unknown name.
std::optional<Language> ParseLanguage(std::string_view name);

}  // namespace Orv_Runtime
