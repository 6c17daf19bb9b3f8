// Byte order, digests, key suffixes, time rounding and the view helpers.
#include <gtest/gtest.h>

#include "engine/core/AppInfo.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/DeviceBridge.h"
#include "engine/render/Texture.h"
#include "framework/core/Orv_FrameConfig.h"
#include "framework/res/util/ByteUtils.h"
#include "framework/res/util/DisplayUtil.h"
#include "framework/res/util/MD5Util.h"
#include "framework/res/util/Orv_AndroidUtil.h"
#include "framework/res/util/Orv_FrameConst.h"
#include "framework/res/util/Orv_PreferenceKeys.h"
#include "framework/res/util/Orv_SdkManager.h"
#include "framework/res/util/TimeUtil.h"

using namespace Orv_Runtime;

// The buffer is exactly 4 + 4 + 2 + 1 = 11 bytes long, so the four writes fill it without a gap
// and one hex string checks them all. Negative values appear in two's complement: -2 as FFFFFFFE
// and the short -1 as FFFF.
TEST(ByteUtils, BigEndianWritesAndReads) {
  ByteUtils::Bytes buffer(11, 0);
  ByteUtils::WriteToUint(buffer, 0, 0x12345678u);
  ByteUtils::WriteToInt(buffer, 4, -2);
  ByteUtils::WriteToShort(buffer, 8, -1);
  ByteUtils::WriteToByte(buffer, 10, 0xAB);
  EXPECT_EQ(ByteUtils::ToHex(buffer), "12345678FFFFFFFEFFFFAB");
  EXPECT_EQ(ByteUtils::ReadToUint(buffer, 0), 0x12345678u);
  EXPECT_EQ(ByteUtils::ReadToInt(buffer, 4), -2);
  EXPECT_EQ(ByteUtils::ReadToUShort(ByteUtils::Bytes{0x12, 0x34}, 0), 0x1234);
  // Bytes 9 and 10 are the low half of the earlier short and the single AB byte, so an unaligned
  // write over two older fields is covered too.
  ByteUtils::WriteToUShort(buffer, 9, 0xBEEF);
  EXPECT_EQ(ByteUtils::ToHex(buffer, 9, 2), "BEEF");
  // Past the end is an error, not a stray write.
  EXPECT_THROW(ByteUtils::WriteToUint(buffer, 8, 1), std::out_of_range);
  // Only one byte is left at offset 10, so a four-byte read has to fail although the offset itself
  // is inside the buffer.
  EXPECT_THROW(ByteUtils::ReadToUint(buffer, 10), std::out_of_range);
  // Offset 12 lies beyond the size of 11, which is an error even for a count of zero.
  EXPECT_THROW(ByteUtils::ToHex(buffer, 12, 0), std::out_of_range);
}

TEST(ByteUtils, HexFormatsAndText) {
  ByteUtils::Bytes b{0x0A, 0xFF};
  EXPECT_EQ(ByteUtils::ToHex(uint8_t{0x0A}), "0A");
  // The digit after the letter is the minimum width for each byte, and the letter's case sets the
  // case of the digits. Without a width nothing is padded: 0x0A becomes A and 0xFF becomes FF,
  // giving AFF.
  EXPECT_EQ(ByteUtils::ToHex(b, "x2"), "0aff");
  EXPECT_EQ(ByteUtils::ToHex(b, "X"), "AFF");
  EXPECT_EQ(ByteUtils::ToHex(b, "x4"), "000a00ff");
  // Only hexadecimal formats are accepted; a decimal one throws instead of falling back to a
  // default.
  EXPECT_THROW(ByteUtils::ToHex(b, "D2"), std::invalid_argument);
  // The first three bytes are the UTF-8 form of one Chinese character. Offset 3 with count 2
  // therefore starts on a character boundary and yields just the two letters.
  ByteUtils::Bytes text{0xE4, 0xB8, 0xAD, 'a', 'b'};
  EXPECT_EQ(ByteUtils::ToStr(text), "中ab");
  EXPECT_EQ(ByteUtils::Utf8ToStr(text, 3, 2), "ab");
}

TEST(MD5Util, Digests) {
  EXPECT_EQ(MD5Util::ComputeHash(std::string_view("abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(MD5Util::ComputeHash(std::string_view("abc"), true), "900150983CD24FB0D6963F7D28E17F72");
  std::string text = "abc";
  EXPECT_EQ(MD5Util::ComputeHash(&text), std::optional<std::string>("900150983cd24fb0d6963f7d28e17f72"));
  // The two pointer overloads answer null differently: the string one returns no value, the byte
  // vector one an empty string. Callers that test the result depend on that difference.
  EXPECT_EQ(MD5Util::ComputeHash(static_cast<const std::string*>(nullptr)), std::nullopt);
  EXPECT_EQ(MD5Util::ComputeHash(static_cast<const std::vector<uint8_t>*>(nullptr)), "");
  // An empty vector is not treated like null: it is hashed, and this is the well-known MD5 of zero
  // bytes.
  EXPECT_EQ(MD5Util::ComputeHash(std::vector<uint8_t>{}), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Orv_PreferenceKeys, ClientNameSuffix) {
  // The client name is static, so it is set here explicitly and emptied again at the end of the
  // test. An empty name leaves the keys without a suffix.
  Orv_FrameConfig::ClientName = "";
  Orv_PreferenceKeys::UpdateKeyByClientName();
  EXPECT_EQ(Orv_PreferenceKeys::LanguagePreferenceKey, "LanguageKey");
  Orv_FrameConfig::ClientName = "X";
  Orv_PreferenceKeys::UpdateKeyByClientName();
  EXPECT_EQ(Orv_PreferenceKeys::FirstStartUpAppPreferenceKey, "FirstStartUpAppKeyX");
  EXPECT_EQ(Orv_PreferenceKeys::AudioVolumePreferenceKey, "AudioVolumeKeyX");
  EXPECT_EQ(Orv_PreferenceKeys::ThirdLoginUserNamePreferenceKey, "ThirdLoginUserNameKeyX");
  // The suffix is appended to the key as it stands, not to the original base name, so a second
  // call with X turns SoundSwitchKeyX into SoundSwitchKeyXX.
  Orv_PreferenceKeys::UpdateKeyByClientName();  // once per call
  EXPECT_EQ(Orv_PreferenceKeys::SoundSwitchPreferenceKey, "SoundSwitchKeyXX");
  Orv_FrameConfig::ClientName = "";
}

TEST(TimeUtil, RoundsHalfToEven) {
  // Exact halves go to the even neighbour: 1.5 and 2.5 both give 2, and -1.5 gives -2. One
  // microsecond to either side of 2.5 decides the result normally, giving 3 above and 2 below.
  EXPECT_EQ(TimeUtil::RoundMicrosToSeconds(1'500'000), 2);
  EXPECT_EQ(TimeUtil::RoundMicrosToSeconds(2'500'000), 2);
  EXPECT_EQ(TimeUtil::RoundMicrosToSeconds(2'500'001), 3);
  EXPECT_EQ(TimeUtil::RoundMicrosToSeconds(2'499'999), 2);
  EXPECT_EQ(TimeUtil::RoundMicrosToSeconds(-1'500'000), -2);
  int64_t now = TimeUtil::GetTimeStamp();
  EXPECT_GT(now, 1'700'000'000);
}

TEST(DisplayUtil, RoutePathCopyAndSafeArea) {
  auto root = engine::GameObject::Create("Canvas");
  auto mid = engine::GameObject::Create("Panel", root->transform());
  auto leaf = engine::GameObject::Create("Button", mid->transform());
  // The path runs from the topmost ancestor down to the object itself, joined by slashes; a root
  // yields only its own name.
  EXPECT_EQ(DisplayUtil::GetRoutePath(leaf->transform()), "Canvas/Panel/Button");
  EXPECT_EQ(DisplayUtil::GetRoutePath(root->transform()), "Canvas");

  auto texture = engine::Texture::Create(2, 3);
  // One coloured pixel in the last column and last row makes the raw comparison below notice a
  // copy that drops or reorders pixels.
  texture->SetPixel(1, 2, engine::Color(1, 0, 0, 1));
  auto copy = DisplayUtil::CopyTexture2D(texture);
  ASSERT_NE(copy, nullptr);
  // The copy must be a separate object with equal content, and a null source gives null rather
  // than an error.
  EXPECT_NE(copy.get(), texture.get());
  EXPECT_EQ(copy->width(), 2);
  EXPECT_EQ(copy->height(), 3);
  EXPECT_EQ(copy->RawPixels(), texture->RawPixels());
  EXPECT_EQ(DisplayUtil::CopyTexture2D(nullptr), nullptr);

  engine::AppInfo::SetScreen(400, 800, 60, 96);
  // The rect is measured from the bottom edge and the result from the top: 800 - (30 + 720) = 50,
  // so y changes from 30 to 50 while the height stays 720.
  engine::AppInfo::SetSafeArea(engine::Rect(0, 30, 400, 720));  // 50 px notch at the top
  engine::Rect safe = DisplayUtil::GetSafeArea();
  EXPECT_FLOAT_EQ(safe.y, 50);
  EXPECT_FLOAT_EQ(safe.height, 720);
  // The safe area is shared static state; a default rect is put back so that the notch does not
  // reach later tests.
  engine::AppInfo::SetSafeArea(engine::Rect());
}

TEST(Orv_AndroidUtil, DesktopCallsTakeTheirErrorPaths) {
  // Without an Android activity the calls report failure through their return values: an empty
  // string for the id and false for the two questions.
  Orv_AndroidUtil::Initialize();
  EXPECT_EQ(Orv_AndroidUtil::mActivity, nullptr);
  EXPECT_EQ(Orv_AndroidUtil::GetAndroidId(), "");
  EXPECT_FALSE(Orv_AndroidUtil::IsAppInstall("com.example.app"));
  EXPECT_FALSE(Orv_AndroidUtil::OpenUrlScheme("", "quillet://open"));
}

TEST(Orv_FrameConst, Names) {
  EXPECT_EQ(Orv_FrameConst::LocalImageSavePath, "/DownloadImage/");
  EXPECT_EQ(Orv_FrameConst::CenterNetCmd, "NetPacket");
}

TEST(Orv_SdkManager, StartsUpWithoutAPlatformRuntime) {
  Orv_SdkManager::ResetForTesting();
  auto manager = Orv_SdkManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_NO_THROW(manager->StartUp());
  manager->Init();
  // Starting up and initialising must not replace the singleton, so the pointer taken before them
  // is still the current one.
  EXPECT_EQ(Orv_SdkManager::Instance(), manager);
  engine::GameObject::Destroy(manager->gameObject());
}

TEST(Orv_Helper, RestartOrKillAppQuitsOffThePhone) {
  auto& app = engine::Application::Instance();
  // The quit flag lives in the application singleton. It has to be false beforehand, or the last
  // check would pass without proving that the helper asked to quit.
  ASSERT_FALSE(app.QuitRequested());
  Orv_Helper::RestartOrKillApp();
  EXPECT_TRUE(app.QuitRequested());
}
