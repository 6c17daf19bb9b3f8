#pragma once
// Keys of the framework's values in the preference store. They live in the core layer
// because every layer above (sound settings, language, login) reads and writes them.
#include <string>

namespace Orv_Runtime {

class Orv_PreferenceKeys {
 public:
  static inline std::string FirstStartUpAppPreferenceKey = "FirstStartUpAppKey";
  static inline std::string LanguagePreferenceKey = "LanguageKey";
  static inline std::string ServerSelectPreferenceKey = "ServerSelectKey";
  static inline std::string LoginAccountPreferenceKey = "LoginAccountKey";
  static inline std::string LoginPasswordPreferenceKey = "LoginPasswordKey";
  static inline std::string PreLoginTypePreferenceKey = "PreLoginTypeKey";
  static inline std::string LoginTokenPreferenceKey = "LoginTokenKey";
  static inline std::string LoginCertificatePreferenceKey = "LoginCertificateKey";
  static inline std::string ThirdLoginUserIDPreferenceKey = "ThirdLoginUserIDKey";
  static inline std::string ThirdLoginUserNamePreferenceKey = "ThirdLoginUserNameKey";
  static inline std::string SoundSwitchPreferenceKey = "SoundSwitchKey";
  static inline std::string AudioSwitchPreferenceKey = "AudioSwitchKey";
  static inline std::string SoundVolumePreferenceKey = "SoundVolumeKey";
  static inline std::string AudioVolumePreferenceKey = "AudioVolumeKey";

  // Appends Orv_FrameConfig::ClientName to every key above, once per call; nothing when
  // the client name is empty.
  static void UpdateKeyByClientName();
};

}  // namespace Orv_Runtime
