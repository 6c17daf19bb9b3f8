/*
 * Checks that a catalog survives being written to JSON text and parsed back, and that malformed
 * catalogs are refused with an exception whose text names the fault. Both tests start from one
 * valid sample, and the rejection test breaks a single thing in it for each case.
 */
#include <gtest/gtest.h>

#include "engine/content/CatalogData.h"

using namespace engine;

namespace {

CatalogData Sample() {
  CatalogData c;
  c.ContentVersion = "7";
  CatalogBundle b;
  b.Name = "common_audio_abc";
  b.InternalId = "{RuntimePath}/StandaloneLinux64/common_audio_abc";
  b.Options.Hash = "abc";
  // Above 2147483647, so the value survives the round trip only if the CRC is not squeezed into a
  // signed 32-bit integer.
  b.Options.Crc = 4000000000u;
  b.Options.BundleSize = 1234;
  b.Options.RetryCount = 2;
  b.Options.Timeout = 30;
  c.Bundles.push_back(b);
  c.Assets.push_back({"Common/Audio/win.mp3",
                      AssetType::AudioClip,
                      {"Sounds", "Win"},
                      "common_audio_abc",
                      "Common/Audio/win.mp3"});
  return c;
}

}  // namespace

TEST(CatalogData, RoundTripsEveryField) {
  const CatalogData c = Sample();
  const CatalogData back = ParseCatalog(CatalogToJson(c).dump());
  EXPECT_EQ(back.ContentVersion, "7");
  ASSERT_EQ(back.Bundles.size(), 1u);
  EXPECT_EQ(back.Bundles[0].Options, c.Bundles[0].Options);
  ASSERT_EQ(back.Assets.size(), 1u);
  EXPECT_EQ(back.Assets[0].Type, AssetType::AudioClip);
  EXPECT_EQ(back.Assets[0].Labels, (std::vector<std::string>{"Sounds", "Win"}));
}

// Each edit works on the JSON tree, which can hold wrong types and ranges that CatalogData itself
// could not express.
TEST(CatalogData, RejectsBadCatalogsWithAMessageNamingTheProblem) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::ordered_json&)> edit;
    const char* message;
  } cases[] = {
      {"format", [](auto& j) { j["format"] = "other/9"; }, "unsupported format"},
      {"bundle list", [](auto& j) { j["bundles"] = 3; }, "\"bundles\" must be an array"},
      {"unknown bundle", [](auto& j) { j["assets"][0]["bundle"] = "nope"; }, "unknown bundle \"nope\""},
      {"unknown type", [](auto& j) { j["assets"][0]["type"] = "Movie"; }, "unknown asset type \"Movie\""},
      {"duplicate key", [](auto& j) { j["assets"].push_back(j["assets"][0]); },
       "Common/Audio/win.mp3): key is listed twice"},
      {"crc type", [](auto& j) { j["bundles"][0]["options"]["Crc"] = "x"; }, "\"Crc\" must be an integer"},
      {"crc range", [](auto& j) { j["bundles"][0]["options"]["Crc"] = 1ll << 40; },
       "\"Crc\" is out of range"},
      {"negative crc", [](auto& j) { j["bundles"][0]["options"]["Crc"] = -1; }, "must not be negative"},
      {"labels", [](auto& j) { j["assets"][0]["labels"] = {1}; }, "array of strings"},
      {"missing key", [](auto& j) { j["assets"][0].erase("key"); }, "missing field \"key\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for every case keeps one edit from hiding the next.
    auto j = CatalogToJson(Sample());
    c.edit(j);
    try {
      ParseCatalog(j.dump());
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& ex) {
      EXPECT_NE(std::string(ex.what()).find(c.message), std::string::npos) << ex.what();
    }
  }
  // The JSON library's own parse error does not derive from std::runtime_error, so the parser has
  // to translate it for this to pass.
  EXPECT_THROW(ParseCatalog("{not json"), std::runtime_error);
}
