/*
 * Checks how fallback fonts are chosen by file name, appended to the default font's fallback table
 * and taken out again. The fixture copies one installed font into two temporary folders under the
 * same file name, so tests pass exact paths instead of depending on the platform's own list. The
 * module's records by path are then compared with the table itself, whose order decides which
 * fallback comes first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/ui/Orv_Mod_Font.h"
#include "tests/framework/ui/UiTestRig.h"

using namespace Orv_Runtime;
namespace fs = std::filesystem;

namespace {

class FontTest : public uitest::UiRig {
 protected:
  void SetUp() override {
    uitest::UiRig::SetUp();
    BringUp();
    // The process id in the folder name keeps test runs that go on at the same time from sharing
    // files.
    m_Dir = fs::temp_directory_path() / ("fwui_fonts_" + std::to_string(::getpid()));
    fs::create_directories(m_Dir / "a");
    fs::create_directories(m_Dir / "b");
    // A real font is needed because the module has to load it; a machine without this one fails in
    // set-up.
    const std::string src = engine::Font::MatchSystemFont("DejaVu Sans");
    ASSERT_FALSE(src.empty());
    fs::copy_file(src, m_Dir / "a" / "Fallback.ttf", fs::copy_options::overwrite_existing);
    fs::copy_file(src, m_Dir / "b" / "Fallback.ttf", fs::copy_options::overwrite_existing);
  }
  void TearDown() override {
    // The loop walks a copy of the records, since removing a path changes the original map. It
    // runs before the base tear-down because it still needs the font module.
    for (auto& [path, font] : std::map(Font().AddFontRecords())) Font().RemoveFontPath(path);
    fs::remove_all(m_Dir);
    uitest::UiRig::TearDown();
  }
  Orv_Mod_Font& Font() { return *static_cast<Orv_Mod_Font*>(Orv::Font); }
  fs::path m_Dir;
};

TEST_F(FontTest, ShippedConfigurationAddsNoFontOnThisPlatform) {
  EXPECT_TRUE(Font().AddFontRecords().empty());
  EXPECT_EQ(Orv_Mod_Font::PlatformFontList(), nullptr);
}

TEST_F(FontTest, EveryMatchingSystemFileIsAddedOnceInTheSystemsOrder) {
  const std::string a = (m_Dir / "a" / "Fallback.ttf").string();
  const std::string b = (m_Dir / "b" / "Fallback.ttf").string();
  const std::string other = (m_Dir / "a" / "Other.ttf").string();
  const auto& table = engine::Font::Default()->fallbackFontTable;
  // The table may already hold entries, so the checks count from here rather than from zero.
  const size_t before = table.size();

  // Nope matches no path and Other matches no name. File b is listed before a, and the table must
  // keep that order although the record map sorts a first.
  Font().AppendFontPathWithConfig({"Nope", "Fallback"}, {b, other, a});
  ASSERT_EQ(Font().AddFontRecords().size(), 2u);
  ASSERT_EQ(table.size(), before + 2);
  EXPECT_EQ(table[before], Font().AddFontRecords().at(b));
  EXPECT_EQ(table[before + 1], Font().AddFontRecords().at(a));

  Font().AppendFontPath(a);  // already added
  EXPECT_EQ(table.size(), before + 2);
  // Names compare exactly.
  Font().AppendFontPathWithConfig({"fallback"}, {a});
  EXPECT_EQ(table.size(), before + 2);

  Font().RemoveFontPath(b);
  EXPECT_EQ(table.size(), before + 1);
  EXPECT_FALSE(Font().HasFontAsset(nullptr));
}

TEST_F(FontTest, AnUnreadableFontFileIsReportedAndSkipped) {
  const fs::path bad = m_Dir / "a" / "Broken.ttf";
  { std::ofstream(bad) << "not a font"; }
  // The name matches, so the module really tries to load the file and the failure comes from its
  // content.
  Font().AppendFontPathWithConfig({"Broken"}, {bad.string()});
  EXPECT_TRUE(Font().AddFontRecords().empty());
  EXPECT_TRUE(LoggedError("AddFontFallback"));
}

}  // namespace
