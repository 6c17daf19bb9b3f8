/*
 * Checks key derivation, AES and gzip against results made outside the program, so that an error
 * shared by both directions of a round trip cannot hide. The AES and key tests get fixed settings
 * before each body and drop them afterwards, because the settings are process-wide; the expected
 * values hold only for those settings. The gzip test passes real files to and from the gzip
 * command. Refusals are checked along with results, down to the wording of several messages.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "boot/AESTool.h"
#include "boot/CompressTool.h"
#include "boot/CryptoSettings.h"

namespace {

// Counts upward and wraps after 255, so long runs repeat every 256 bytes: Seq(7, 1000) has 0 at
// index 249.
std::vector<uint8_t> Seq(uint8_t from, size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = uint8_t(from + i);
  return v;
}

std::string Hex(const std::vector<uint8_t>& v) {
  static const char* h = "0123456789abcdef";
  std::string s;
  // High half first, so 0x7f becomes "7f" and each byte gives two digits, leading zeros included.
  for (uint8_t b : v) s += {h[b >> 4], h[b & 15]};
  return s;
}

// Settings of the vectors below (computed once with Python's hashlib and openssl enc).
class CryptoToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CryptoSettings s;
    s.AesSalt = Seq(0, 16);
    // Bytes 16 to 31, the 1011..1f passed to openssl in the command noted further down. Changing
    // the salt or this value invalidates the fixed results.
    s.AesIv = Seq(16, 16);
    s.BundleKeySalt = "bundlesalt";
    s.BundleKeyPass = "bp";
    s.DllKeySalt1 = "dllsalt1";
    s.DllKeyPass1 = "p1";
    s.DllKeySalt2 = "dllsalt2";
    s.DllKeyPass2 = "p2";
    CryptoSettings::Set(s);
  }
  // Drops the test settings, so later tests do not work with them unnoticed.
  void TearDown() override { CryptoSettings::Reload(); }
};

}  // namespace

TEST_F(CryptoToolsTest, DerivationsMatchIndependentVectors) {
  EXPECT_EQ(Hex(AESTool::LegacyDeriveBytes("password", Seq(0, 16), 100, 32)),
            "7f9d5cfca00bf98e79eb1e35aa3c13098c8ea60323b65b1102253940556d8c94");
  // A password outside ASCII pins how text is turned into bytes before hashing.
  EXPECT_EQ(Hex(AESTool::LegacyDeriveBytes("密钥", Seq(0, 16), 100, 32)),
            "764e896c6c2cd2d7296384635fce41879e3db9630980ad19afe618eb81507137");
  // python3: base64.b64encode(hashlib.pbkdf2_hmac('sha1', b'pass', salt, 10000, 32))
  EXPECT_EQ(AESTool::GenSecretKey("saltsalt", "pass"), "Wm5rw/x1Up6Ctr0/jr4JwdIemv+rbED41AKRsceok0T=");
  // Three characters but nine bytes, so the minimum of eight is met: the length is counted in
  // bytes.
  EXPECT_EQ(AESTool::GenSecretKey("盐盐盐", "pass"), "zksO/31Zx+Nr8XeI3wOak3rSG/rCVf2YAZkKWQmIlLd=")
      << "nine UTF-8 bytes";
  // This key and the next take no arguments; they depend on the salts and passes set in SetUp.
  EXPECT_EQ(AESTool::GenContentBundleSecretKey(), "uBPwsrBH/rIMhS6IKtE1WLnkbbXSs8pMMRV0Yp06jtv=");
  EXPECT_EQ(AESTool::GenDllSecretKey(), "6c21cd9822e0fc3434f8e2c0b697f71c");
}

TEST_F(CryptoToolsTest, KeyGenerationRefusesSaltsShorterThanEightBytes) {
  // The last salt has two characters and six bytes, so it is refused, while the three-character
  // one above is accepted.
  for (const char* salt : {"", "ab", "salt", "1234567", "盐盐"}) {
    SCOPED_TRACE(salt);
    try {
      AESTool::GenSecretKey(salt, "pass");
      // ADD_FAILURE does not leave the test, so the remaining salts are still tried.
      ADD_FAILURE() << "a short salt was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "GenSecretKey: the salt has " + std::to_string(std::strlen(salt)) +
                                           " bytes; at least 8 are required");
    }
  }
  // Eight bytes is the smallest salt accepted. The 32-byte key becomes 44 base64 characters: 11
  // groups of four.
  EXPECT_EQ(AESTool::GenSecretKey("12345678", "pass").size(), 44u);
}

TEST_F(CryptoToolsTest, AesMatchesOpensslAndRoundTrips) {
  // printf 'hello, 世界' | openssl enc -aes-256-cbc -K <legacy key> -iv 1011..1f -nosalt | base64
  EXPECT_EQ(AESTool::EncryptString("hello, 世界", "password"), "8bG5bWrouTjpupq5kzMpFp==");
  EXPECT_EQ(AESTool::DecryptString("8bG5bWrouTjpupq5kzMpFp==", "password"), "hello, 世界");
  // Sizes on both sides of the 16-byte block. Padding is always added, so 15 bytes become 16, 16
  // become 32, and 1000 become 1008.
  for (size_t n : {1u, 15u, 16u, 17u, 1000u}) {
    const auto plain = Seq(7, n);
    const auto enc = AESTool::EncryptBytes(plain, "k");
    EXPECT_EQ(enc.size(), (n / 16 + 1) * 16);
    EXPECT_EQ(AESTool::DecryptBytes(enc, "k"), plain);
  }
  // In padded CBC a wrong key shows only through bad padding, which a few keys can meet by chance.
  // Salt, IV, keys and data are fixed here, so the result is the same in each run; check it again
  // when changing any of them.
  EXPECT_THROW(AESTool::DecryptBytes(AESTool::EncryptBytes(Seq(0, 40), "right"), "wrong"),
               std::runtime_error);
}

TEST_F(CryptoToolsTest, EmptyInputsAreRefusedWithTheirMessages) {
  // Turns a call into its error text, or "no error", so a missing refusal shows up as a readable
  // mismatch.
  auto message = [](auto&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([] { AESTool::EncryptBytes({}, "k"); }), "明文不得为空");
  EXPECT_EQ(message([] { AESTool::DecryptBytes({}, "k"); }), "密文不得为空");
  // The text is not empty here, so the complaint must be about the key.
  EXPECT_EQ(message([] { AESTool::EncryptString("x", ""); }), "密钥不得为空");
  EXPECT_EQ(message([] { AESTool::DecryptString("", "k"); }), "密文不得为空");
}

TEST(CryptoSettingsTest, MissingSettingsNameTheSettingNotItsValue) {
  // Settings loaded earlier are dropped first; otherwise Get could answer without looking at the
  // variable set below.
  CryptoSettings::Reload();
  ::setenv("QUILLET_AES_SALT", "tooShort", 1);
  try {
    CryptoSettings::Get();
    ADD_FAILURE() << "accepted a bad salt";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("QUILLET_AES_SALT"), std::string::npos) << e.what();
    // The bad value may be part of a real secret, so the message may name the variable but not
    // repeat its content.
    EXPECT_EQ(std::string(e.what()).find("tooShort"), std::string::npos) << "the value must not be shown";
  }
  ::unsetenv("QUILLET_AES_SALT");
  // Done after the variable is removed, so the next Get does not start from the bad salt.
  CryptoSettings::Reload();
}

TEST(CompressToolTest, GzipInteroperatesWithTheGzipCommand) {
  // The process id keeps test runs at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("quillet-gz-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::vector<uint8_t> data;
  for (int i = 0; i < 100000; ++i) data.push_back(uint8_t((i * 7) ^ (i >> 5)));
  const auto ours = CompressTool::Compress(data);
  std::ofstream(dir / "ours.gz", std::ios::binary)
      .write(reinterpret_cast<const char*>(ours.data()), ours.size());
  ASSERT_EQ(
      std::system(("gzip -dc " + (dir / "ours.gz").string() + " > " + (dir / "ours.out").string()).c_str()),
      0);
  std::ifstream in(dir / "ours.out", std::ios::binary);
  std::vector<uint8_t> back((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(back, data);

  std::ofstream(dir / "theirs", std::ios::binary) << "first member ";
  // Appends a second gzip member to the first. Such a file is valid and unpacks to both texts
  // joined, so UnCompress must not stop at the end of the first member.
  ASSERT_EQ(std::system(("gzip -c " + (dir / "theirs").string() + " > " + (dir / "theirs.gz").string() +
                         " && printf 'second' | gzip -c >> " + (dir / "theirs.gz").string())
                            .c_str()),
            0);
  std::ifstream gz(dir / "theirs.gz", std::ios::binary);
  std::vector<uint8_t> theirs((std::istreambuf_iterator<char>(gz)), {});
  const auto plain = CompressTool::UnCompress(theirs);
  EXPECT_EQ(std::string(plain.begin(), plain.end()), "first member second");

  EXPECT_THROW(CompressTool::UnCompress({1, 2, 3}), std::runtime_error);
  // A stream cut in half must throw, not return the part that could be read.
  auto cut = ours;
  cut.resize(cut.size() / 2);
  EXPECT_THROW(CompressTool::UnCompress(cut), std::runtime_error);
  // Empty data still packs into a valid stream, unlike the AES calls, which refuse empty input.
  EXPECT_EQ(CompressTool::UnCompress(CompressTool::Compress({})), std::vector<uint8_t>{});
  std::filesystem::remove_all(dir);
}
