#pragma once
// AES-256-CBC with PKCS#7 padding for texts and bytes, keyed by a password through the
// legacy password derivation (PBKDF1 extended, SHA-1, 100 iterations) over the configured
// salt, with the configured IV; and PBKDF2 key generation. Salts, passwords and the IV are
// settings (CryptoSettings). Errors are thrown to the caller.
#include <cstdint>
#include <string>
#include <vector>

class AESTool {
 public:
  static std::string EncryptString(const std::string& val, const std::string& key);  // Base64
  static std::vector<uint8_t> EncryptBytes(const std::vector<uint8_t>& vals, const std::string& key);
  static std::string DecryptString(const std::string& val, const std::string& key);
  static std::vector<uint8_t> DecryptBytes(const std::vector<uint8_t>& vals, const std::string& key);
  // PBKDF2-HMAC-SHA1 of pass with the UTF-8 bytes of salt, 10000 iterations, 32 bytes, Base64.
  // A salt shorter than kMinSaltBytes throws std::invalid_argument.
  static constexpr size_t kMinSaltBytes = 8;
  static std::string GenSecretKey(const std::string& salt, const std::string& pass);
  static std::string GenDllSecretKey();
  static std::string GenContentBundleSecretKey();

  // The legacy derivation: base = SHA-1(password || salt) hashed again until
  // iterations - 1 hashes are done; block 0 = SHA-1(base), block k >= 1 = SHA-1("k" || base).
  static std::vector<uint8_t> LegacyDeriveBytes(const std::string& password, const std::vector<uint8_t>& salt,
                                                int iterations, size_t length);
  static std::string ToBase64(const std::vector<uint8_t>& bytes);
  // Throws std::invalid_argument on text that is not Base64.
  static std::vector<uint8_t> FromBase64(const std::string& text);
};
