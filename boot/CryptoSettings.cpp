/*
 * Keeps one settings object, filled by the first Get and handed out by reference. Load reads the
 * built-in JSON resource, lets a non-empty environment variable win over each field, and throws at
 * the first value it cannot obtain or decode. Set replaces the object and Reload drops it, so a
 * reference taken from Get must not be used after either call.
 */
#include "boot/CryptoSettings.h"

#include <openssl/evp.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/content/BuiltinResources.h"

namespace {

std::unique_ptr<CryptoSettings> g_Settings;

std::vector<uint8_t> DecodeBase64_16(const std::string& text, const char* name) {
  if (text.size() != 24)
    throw std::runtime_error(std::string("crypto setting ") + name + " must be 24 Base64 characters");
  std::vector<uint8_t> out(18);
  // EVP_DecodeBlock counts padding as zero bytes, so 24 characters give 18 although only 16 carry
  // data. The "==" ending shows that the last two are padding, and the resize drops them.
  const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), 24);
  if (n != 18 || text.substr(22) != "==")
    throw std::runtime_error(std::string("crypto setting ") + name + " is not Base64 of 16 bytes");
  out.resize(16);
  return out;
}

CryptoSettings Load() {
  // Stays a JSON null when the resource cannot be loaded; find then returns end, so each value
  // must come from the environment.
  nlohmann::json file;
  std::string error;
  if (auto text = engine::BuiltinResources::LoadText("Settings/BootCrypto", &error)) {
    file = nlohmann::json::parse(*text, nullptr, false);
    if (file.is_discarded() || !file.is_object())
      throw std::runtime_error("the crypto settings resource \"Settings/BootCrypto\" is not a JSON object");
  }
  auto value = [&](const char* env, const char* field) -> std::string {
    if (const char* v = std::getenv(env); v && *v) return v;
    auto it = file.find(field);
    if (it != file.end() && it->is_string() && !it->get<std::string>().empty()) return it->get<std::string>();
    throw std::runtime_error(std::string("crypto setting ") + env +
                             " is not set (environment or \"Settings/BootCrypto\"." + field + ")");
  };
  CryptoSettings s;
  s.AesSalt = DecodeBase64_16(value("QUILLET_AES_SALT", "aesSalt"), "QUILLET_AES_SALT");
  s.AesIv = DecodeBase64_16(value("QUILLET_AES_IV", "aesIv"), "QUILLET_AES_IV");
  s.BundleKeySalt = value("QUILLET_BUNDLE_KEY_SALT", "bundleKeySalt");
  s.BundleKeyPass = value("QUILLET_BUNDLE_KEY_PASS", "bundleKeyPass");
  s.DllKeySalt1 = value("QUILLET_DLL_KEY_SALT1", "dllKeySalt1");
  s.DllKeyPass1 = value("QUILLET_DLL_KEY_PASS1", "dllKeyPass1");
  s.DllKeySalt2 = value("QUILLET_DLL_KEY_SALT2", "dllKeySalt2");
  s.DllKeyPass2 = value("QUILLET_DLL_KEY_PASS2", "dllKeyPass2");
  return s;
}

}  // namespace

const CryptoSettings& CryptoSettings::Get() {
  // If Load throws, nothing is stored and the next call tries again.
  if (!g_Settings) g_Settings = std::make_unique<CryptoSettings>(Load());
  return *g_Settings;
}

void CryptoSettings::Set(const CryptoSettings& settings) {
  g_Settings = std::make_unique<CryptoSettings>(settings);
}
void CryptoSettings::Reload() { g_Settings.reset(); }
