/*
 * Maps Language values to stored names and back; a language added to one function needs a matching
 * line in the other.
 */
#include "tables/LanguageNames.h"

namespace Orv_Runtime {

std::string_view LanguageName(Language language) {
  switch (language) {
    case Language::Chinese:
      return "Chinese";
    case Language::English:
      return "English";
    case Language::MaxNum:
      return "MaxNum";
  }
  // Reached only by a value outside the enumerators.
  return "";
}

std::optional<Language> ParseLanguage(std::string_view name) {
  if (name == "Chinese") return Language::Chinese;
  if (name == "English") return Language::English;
  if (name == "MaxNum") return Language::MaxNum;
  return std::nullopt;
}

}  // namespace Orv_Runtime
