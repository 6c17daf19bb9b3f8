#pragma once
// The languages of the game's texts.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Orv_Runtime {

enum class Language : int32_t { Chinese = 0, English = 1, MaxNum = 2 };

// "Chinese" or "English"; "MaxNum" for the count marker.
std::string_view LanguageName(Language language);
// Parses a language name (exact, case-sensitive); nothing for an unknown name.
std::optional<Language> ParseLanguage(std::string_view name);

}  // namespace Orv_Runtime
