#pragma once
// Salts, passwords and the IV of the boot layer's AES tool. They are settings, never part
// of the code: each comes from an environment variable when set, otherwise from the
// built-in settings resource "Settings/BootCrypto" (development defaults shipped with the
// packed content; a release build ships its own). Values are never logged.
//
//   QUILLET_AES_SALT, QUILLET_AES_IV        16 bytes each, as 24-character Base64
//   QUILLET_BUNDLE_KEY_SALT, _PASS          the content bundle key
//   QUILLET_DLL_KEY_SALT1, _PASS1, _SALT2, _PASS2   the two halves of the code key
// The settings file uses the same names without the "QUILLET_" prefix, in lower camel
// case: aesSalt, aesIv, bundleKeySalt, bundleKeyPass, dllKeySalt1, dllKeyPass1, ...
#include <cstdint>
#include <string>
#include <vector>

struct CryptoSettings {
  std::vector<uint8_t> AesSalt;
  std::vector<uint8_t> AesIv;
  std::string BundleKeySalt, BundleKeyPass;
  std::string DllKeySalt1, DllKeyPass1, DllKeySalt2, DllKeyPass2;

  // Loaded on first use. Throws std::runtime_error naming the setting that is missing or
  // malformed (never its value).
  static const CryptoSettings& Get();
  // Replaces the settings (tests); Reload() reads them again on next Get().
  static void Set(const CryptoSettings& settings);
  static void Reload();
};
