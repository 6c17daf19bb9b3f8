#include "framework/ui/Orv_I18NLanguageUtil.h"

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

}  // namespace Orv_Runtime
