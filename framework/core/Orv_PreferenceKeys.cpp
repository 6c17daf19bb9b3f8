#include "framework/core/Orv_PreferenceKeys.h"

#include "framework/core/Orv_FrameConfig.h"

namespace Orv_Runtime {

void Orv_PreferenceKeys::UpdateKeyByClientName() {
  const std::string& client = Orv_FrameConfig::ClientName;
  if (client.empty()) return;
  for (std::string* key :
       {&FirstStartUpAppPreferenceKey, &LanguagePreferenceKey, &ServerSelectPreferenceKey,
        &LoginAccountPreferenceKey, &LoginPasswordPreferenceKey, &PreLoginTypePreferenceKey,
        &LoginTokenPreferenceKey, &LoginCertificatePreferenceKey, &ThirdLoginUserIDPreferenceKey,
        &ThirdLoginUserNamePreferenceKey, &SoundSwitchPreferenceKey, &AudioSwitchPreferenceKey,
        &SoundVolumePreferenceKey, &AudioVolumePreferenceKey}) {
    *key += client;
  }
}

}  // namespace Orv_Runtime
