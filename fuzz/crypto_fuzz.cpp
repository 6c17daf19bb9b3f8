// The boot layer's tools for downloaded bytes: gzip streams (CompressTool::UnCompress) and
// AES texts and bytes (AESTool, keyed from fixed test settings) with their Base64 form.
// Bad data must give std::runtime_error / std::invalid_argument, never a fault.
#include <cstdlib>
#include <stdexcept>

#include "boot/AESTool.h"
#include "boot/CompressTool.h"
#include "boot/CryptoSettings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  CryptoSettings s;
  s.AesSalt.assign(16, 0x5a);
  s.AesIv.assign(16, 0x11);
  s.BundleKeySalt = "fuzz-salt";
  s.BundleKeyPass = "fuzz-pass";
  CryptoSettings::Set(s);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::vector<uint8_t> bytes(data + 1, data + size);
  switch (data[0] % 3) {
    case 0:
      try {
        auto plain = CompressTool::UnCompress(bytes);
        (void)plain;
      } catch (const std::runtime_error&) {
      }
      break;
    case 1:
      try {
        auto plain = AESTool::DecryptBytes(bytes, "fuzz-key");
        // What decrypts must encrypt back to the same bytes (one key, one IV).
        if (AESTool::EncryptBytes(plain, "fuzz-key") != bytes) std::abort();
      } catch (const std::runtime_error&) {
      } catch (const std::invalid_argument&) {
      }
      break;
    default:
      try {
        (void)AESTool::DecryptString(std::string(bytes.begin(), bytes.end()), "fuzz-key");
      } catch (const std::runtime_error&) {
      } catch (const std::invalid_argument&) {
      }
      break;
  }
  return 0;
}
