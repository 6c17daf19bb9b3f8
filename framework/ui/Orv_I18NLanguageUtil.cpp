/*
 * Answers text lookups through Config and maps system locales to the game's languages. Missing
 * tables or arguments give empty or unformatted text instead of an error.
 */
#include "framework/ui/Orv_I18NLanguageUtil.h"

#include <cctype>

#include "engine/core/SystemLocale.h"

namespace Orv_Runtime {

std::string Orv_I18NLanguageUtil::GetI18nString(const std::string& key) {
  return Config ? Config->GetI18nString(key) : std::string();
}

bool Orv_I18NLanguageUtil::HasI18nString(const std::string& key) {
  return Config ? Config->HasI18nString(key) : false;
}

std::string Orv_I18NLanguageUtil::GetI18nFormatString(const std::string& key, const Orv_FormatArgs& argvs) {
  std::string text = GetI18nString(key);
  try {
    return Orv_Format(text, argvs);
  } catch (const Orv_FormatError&) {
    return text;
  }
}

std::optional<Language> Orv_I18NLanguageUtil::LanguageOfLocale(std::string_view language) {
  std::string code;
  for (char c : language) {
    // Only the part before the first separator counts: "zh_CN.UTF-8" and "zh-Hans" both give "zh".
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    // The unsigned cast matters because tolower is undefined for negative char values.
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (code == "zh") return Language::Chinese;
  if (code == "en") return Language::English;
  return std::nullopt;
}

std::optional<Language> Orv_I18NLanguageUtil::SystemLanguage() {
  // Preference order decides: with "fr", "en", "zh" the result is English.
  for (const std::string& locale : engine::PreferredLocales())
    if (auto found = LanguageOfLocale(locale)) return found;
  return std::nullopt;
}

}  // namespace Orv_Runtime
