/*
 * Encrypts and decrypts through one helper, Cipher, which derives the key afresh from the password
 * on each call and takes salt and IV from CryptoSettings, so data can only be read back under the
 * settings it was written with. The string forms wrap the byte forms: text is encrypted and then
 * put in Base64, and reading undoes the two steps in reverse. The key generators take a separate
 * path through PBKDF2. Nothing is kept between calls; rejected arguments leave as
 * std::invalid_argument and failing OpenSSL calls as std::runtime_error.
 */
#include "boot/AESTool.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "base/Hash.h"
#include "boot/CryptoSettings.h"

namespace {

std::vector<uint8_t> Sha1(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out(20);
  unsigned int len = 0;
  if (!EVP_Digest(data.data(), data.size(), out.data(), &len, EVP_sha1(), nullptr))
    throw std::runtime_error("SHA-1 failed");
  return out;
}

std::vector<uint8_t> Cipher(const std::vector<uint8_t>& in, const std::string& password, bool encrypt) {
  const CryptoSettings& s = CryptoSettings::Get();
  // The 100 iterations belong to the data format: another count gives another key, and existing
  // ciphertext no longer decrypts. AES-256 needs exactly 32 key bytes.
  const std::vector<uint8_t> key = AESTool::LegacyDeriveBytes(password, s.AesSalt, 100, 32);
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                      EVP_CIPHER_CTX_free);
  if (!ctx ||
      !EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), s.AesIv.data(), encrypt ? 1 : 0))
    throw std::runtime_error("AES: cannot set up the cipher");
  // Padding adds 1 to 16 bytes, so 32 spare bytes always suffice: 16 bytes of input become 32 of
  // output.
  std::vector<uint8_t> out(in.size() + 32);
  int n1 = 0, n2 = 0;
  if (!EVP_CipherUpdate(ctx.get(), out.data(), &n1, in.data(), static_cast<int>(in.size())))
    throw std::runtime_error("AES: cipher update failed");
  // Continues right after the n1 bytes already written. Encryption emits the padded last block
  // here (5 bytes in: n1 = 0, n2 = 16); decryption checks and strips the padding, so a wrong key
  // is reported here and not earlier.
  if (!EVP_CipherFinal_ex(ctx.get(), out.data() + n1, &n2))
    throw std::runtime_error(encrypt ? "AES: encryption failed"
                                     : "AES: the data is not valid for this key (bad padding)");
  out.resize(size_t(n1 + n2));
  return out;
}

}  // namespace

std::vector<uint8_t> AESTool::LegacyDeriveBytes(const std::string& password, const std::vector<uint8_t>& salt,
                                                int iterations, size_t length) {
  std::vector<uint8_t> base(password.begin(), password.end());
  base.insert(base.end(), salt.begin(), salt.end());
  base = Sha1(base);
  // With 100 iterations this runs 98 times, which makes 99 hashes with the one above; the hash
  // that forms block 0 is the hundredth.
  for (int i = 1; i < iterations - 1; ++i) base = Sha1(base);
  std::vector<uint8_t> out = Sha1(base);
  // SHA-1 gives 20 bytes a block, so a 32-byte key takes block 0 and block 1 and is cut from 40
  // bytes. The counter is hashed as decimal text, not as a binary number.
  for (int k = 1; out.size() < length; ++k) {
    const std::string prefix = std::to_string(k);
    std::vector<uint8_t> block(prefix.begin(), prefix.end());
    block.insert(block.end(), base.begin(), base.end());
    const auto h = Sha1(block);
    out.insert(out.end(), h.begin(), h.end());
  }
  out.resize(length);
  return out;
}

std::string AESTool::ToBase64(const std::vector<uint8_t>& bytes) {
  // The extra byte holds the terminating NUL that EVP_EncodeBlock writes; n leaves it out, so the
  // resize drops it. Four bytes give 8 characters in a buffer of 9.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                static_cast<int>(bytes.size()));
  out.resize(size_t(n));
  return out;
}

std::vector<uint8_t> AESTool::FromBase64(const std::string& text) {
  if (text.size() % 4 != 0) throw std::invalid_argument("not Base64 text");
  std::vector<uint8_t> out(text.size() / 4 * 3 + 1);
  const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
  if (n < 0) throw std::invalid_argument("not Base64 text");
  size_t len = size_t(n);
  // EVP_DecodeBlock counts padding as decoded zero bytes, so each '=' takes one off: "QQ==" yields
  // n = 3 and a result of one byte.
  if (!text.empty() && text.back() == '=') len--;
  if (text.size() >= 2 && text[text.size() - 2] == '=') len--;
  out.resize(len);
  return out;
}

std::vector<uint8_t> AESTool::EncryptBytes(const std::vector<uint8_t>& vals, const std::string& key) {
  if (vals.empty()) throw std::invalid_argument("明文不得为空");
  if (key.empty()) throw std::invalid_argument("密钥不得为空");
  return Cipher(vals, key, true);
}

std::vector<uint8_t> AESTool::DecryptBytes(const std::vector<uint8_t>& vals, const std::string& key) {
  if (vals.empty()) throw std::invalid_argument("密文不得为空");
  if (key.empty()) throw std::invalid_argument("密钥不得为空");
  return Cipher(vals, key, false);
}

std::string AESTool::EncryptString(const std::string& val, const std::string& key) {
  if (val.empty()) throw std::invalid_argument("明文不得为空");
  return ToBase64(EncryptBytes(std::vector<uint8_t>(val.begin(), val.end()), key));
}

std::string AESTool::DecryptString(const std::string& val, const std::string& key) {
  if (val.empty()) throw std::invalid_argument("密文不得为空");
  const auto plain = DecryptBytes(FromBase64(val), key);
  return std::string(plain.begin(), plain.end());
}

std::string AESTool::GenSecretKey(const std::string& salt, const std::string& pass) {
  // The standard key derivation (RFC 2898) asks for a salt of at least eight bytes.
  if (salt.size() < kMinSaltBytes)
    throw std::invalid_argument("GenSecretKey: the salt has " + std::to_string(salt.size()) +
                                " bytes; at least " + std::to_string(kMinSaltBytes) + " are required");
  std::vector<uint8_t> key(32);
  // The length passed here must match the size of key, as OpenSSL writes that many bytes without
  // knowing the buffer.
  if (!PKCS5_PBKDF2_HMAC_SHA1(pass.data(), static_cast<int>(pass.size()),
                              reinterpret_cast<const unsigned char*>(salt.data()),
                              static_cast<int>(salt.size()), 10000, 32, key.data()))
    throw std::runtime_error("PBKDF2 failed");
  return ToBase64(key);
}

std::string AESTool::GenContentBundleSecretKey() {
  const CryptoSettings& s = CryptoSettings::Get();
  return GenSecretKey(s.BundleKeySalt, s.BundleKeyPass);
}

std::string AESTool::GenDllSecretKey() {
  const CryptoSettings& s = CryptoSettings::Get();
  // Each part is 44 Base64 characters, so the digest covers 88 characters of text, not the raw key
  // bytes. Swapping the two parts would change the key.
  const std::string joined =
      GenSecretKey(s.DllKeySalt1, s.DllKeyPass1) + GenSecretKey(s.DllKeySalt2, s.DllKeyPass2);
  return base::Md5Hex(joined);
}
