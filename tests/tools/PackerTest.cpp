/*
 * Packs small content folders made in a temporary directory and checks the result by loading it
 * through ContentCatalog, by comparing whole folders and by reading error texts. WriteSample lays
 * down a source tree that packs, the tests then change or spoil parts of it, and Pack runs with
 * options from the fixture. Snapshot turns an output folder into a map of path to bytes, so two
 * packs, or one folder before and after a refused pack, compare with one equality.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "base/Files.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Console.h"
#include "tests/engine/content/ContentFixture.h"
#include "tools/pack/Packer.h"

namespace fs = std::filesystem;
using namespace engine;
using quillet::pack::Pack;
using quillet::pack::PackError;
using quillet::pack::PackOptions;

namespace {

// Makes the parent folders first, because a stream does not create them. An existing file is
// replaced, which the tests use to change a sample. The stream is a temporary, so the file is
// closed before the call returns.
void Put(const fs::path& p, const std::vector<uint8_t>& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
void Put(const fs::path& p, const std::string& text) { Put(p, testfx::Bytes(text)); }

std::vector<uint8_t> Read(const fs::path& p) {
  std::string err;
  return *base::ReadFileBytes(p.string(), &err);
}

// Keys are relative to the folder and use forward slashes, so snapshots of two different folders
// are equal when their files are. Empty folders leave no trace in the map.
std::map<std::string, std::vector<uint8_t>> Snapshot(const fs::path& dir) {
  std::map<std::string, std::vector<uint8_t>> out;
  for (auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) out[fs::relative(e.path(), dir).generic_string()] = Read(e.path());
  return out;
}

// A small content folder with every kind of file the packer takes.
void WriteSample(const fs::path& src) {
  Put(src / "Common/Pack/Atlas/Stone.png", testfx::SolidPng(10, 12, 200, 100, 50));
  Put(src / "Common/Pack/Atlas/Cell.png", testfx::SolidPng(20, 8, 10, 20, 30, 128));
  Put(src / "Common/Pack/Atlas/Cell.png.meta", R"({ "border": [4, 4, 4, 4] })");
  // A subfolder of Atlas becomes an atlas of its own, named after that subfolder: the round trip
  // finds this sprite in Common/Pack/Pieces.spriteatlas.
  Put(src / "Common/Pack/Atlas/Pieces/Coral.png", testfx::SolidPng(6, 6, 255, 127, 80));
  // Outside the Atlas folder, so this image keeps a key of its own in the catalog.
  Put(src / "Common/Pack/Bg.png", testfx::SolidPng(4, 4, 1, 2, 3));
  Put(src / "Common/Pack/Bg.png.meta", R"({"pivot":[0.5,0],"pixelsPerUnit":50})");
  Put(src / "Common/Audio/win.mp3", testfx::Bytes("ID3 pretend mp3"));
  Put(src / "Common/Materials/UIGray.mat", R"({"shader":"UI/Gray","floats":{"_Blend":1}})");
  // The first sprite lives in an atlas and is named by its source path, the second is a standalone
  // image, and the web address needs no file in the folder.
  Put(src / "Windows/Game/Panel.prefab",
      R"({"name":"Panel","components":[{"type":"Image","sprite":"Common/Pack/Atlas/Stone.png"},{"type":"Image","sprite":"Common/Pack/Bg.png"},{"type":"OnlineImage","url":"https://img.example/a/b.png"}]})");
  // Tables the game loads: the packer refuses any it would not.
  for (const char* table : {"JigsawUnit", "TableVersionInfo", "TplLanguage", "TplMap", "TplSundry"}) {
    const std::string file = std::string(table) + ".json";
    Put(src / "TableDatas" / file, Read(fs::path(QUILLET_SOURCE_DIR) / "content/TableDatas" / file));
  }
  // These two are skipped without an error, unlike the .psd under Common in the rejection test, so
  // neither may show up among the catalog keys.
  Put(src / "README.md", "not content");
  Put(src / ".hidden/x.bin", "not content");
}

class PackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetSink hands back the sink it replaces, which is kept so that TearDown can restore it.
    m_Sink = Console::SetSink([this](LogLevel, const std::string& s) { log.push_back(s); });
  }
  // The installed lambda writes to this fixture's log, so it has to go before the fixture is
  // destroyed.
  void TearDown() override { Console::SetSink(m_Sink); }
  PackOptions Options(const fs::path& src, const fs::path& out) {
    PackOptions o;
    o.source = src;
    o.output = out;
    return o;
  }
  // Gives the text of the PackError, or "" when the pack succeeds. Any other exception passes
  // through and fails the test.
  std::string PackErrors(const PackOptions& o) {
    try {
      Pack(o);
    } catch (const PackError& e) {
      return e.what();
    }
    return "";
  }
  testfx::TempDir tmp{"pack"};
  std::vector<std::string> log;
  Console::Sink m_Sink;
};

}  // namespace

TEST_F(PackerTest, RoundTripLoadsEveryKeyBackWithTheSameBytes) {
  const fs::path src = tmp.path / "src", out = tmp.path / "out";
  WriteSample(src);
  const auto report = Pack(Options(src, out));
  EXPECT_EQ(report.atlases, 2u);  // Atlas and Pieces
  // Stone and Cell from Atlas, Coral from Pieces.
  EXPECT_EQ(report.atlasSprites, 3u);

  ContentCatalog catalog;
  // The status is read only after Update, and the test expects a single Update to finish the
  // initialisation.
  auto init = catalog.InitializeAsync(out.string());
  catalog.Update();
  ASSERT_EQ(init.Status(), OpStatus::Succeeded) << init.Error();

  std::vector<std::string> keys;
  for (const auto& a : catalog.Data().Assets) keys.push_back(a.Key);
  // The comparison fixes the order of the keys as well as their set. Images that went into an
  // atlas and the .meta files have no key of their own.
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "Common/Audio/win.mp3", "Common/Materials/UIGray.mat", "Common/Pack/Atlas.spriteatlas",
                      "Common/Pack/Bg.png", "Common/Pack/Pieces.spriteatlas", "TableDatas/JigsawUnit.json",
                      "TableDatas/TableVersionInfo.json", "TableDatas/TplLanguage.json",
                      "TableDatas/TplMap.json", "TableDatas/TplSundry.json", "Windows/Game/Panel.prefab"}));
  std::map<std::string, ContentHandle> loads;
  for (const auto& k : keys) loads[k] = catalog.LoadAssetAsync(k);
  // The same key is loaded twice: without a type it yields the texture, as a Sprite it yields the
  // frame with the pivot and scale from Bg.png.meta.
  auto bgSprite = catalog.LoadAssetAsync("Common/Pack/Bg.png", AssetType::Sprite);
  catalog.Update();
  for (auto& [k, h] : loads) ASSERT_EQ(h.Status(), OpStatus::Succeeded) << k << ": " << h.Error();

  EXPECT_EQ(loads["Common/Audio/win.mp3"].ResultAs<AudioClipAsset>()->Bytes(),
            Read(src / "Common/Audio/win.mp3"));
  EXPECT_EQ(loads["TableDatas/TplMap.json"].ResultAs<TextAsset>()->Bytes(),
            Read(src / "TableDatas/TplMap.json"));
  EXPECT_EQ(loads["Windows/Game/Panel.prefab"].ResultAs<TemplateAsset>()->Root()["name"], "Panel");
  EXPECT_EQ(loads["Common/Materials/UIGray.mat"].ResultAs<MaterialAsset>()->Material()->GetFloat("_Blend"),
            1.f);
  auto bg = loads["Common/Pack/Bg.png"].ResultAs<TextureAsset>();
  // PixelAt packs a pixel as red, green, blue, alpha from the high byte down, so the source colour
  // 1, 2, 3 with full alpha reads 0x010203FF.
  EXPECT_EQ(testfx::PixelAt(*bg->Texture(), 3, 3), 0x010203FFu);
  auto bgs = bgSprite.ResultAs<SpriteAsset>();
  ASSERT_TRUE(bgs);
  EXPECT_EQ(bgs->Frame().pivot, Vec2(0.5f, 0));
  EXPECT_EQ(bgs->Frame().pixelsPerUnit, 50.f);

  // Atlas sprites: each frame covers exactly its source pixels on the page.
  auto atlas = loads["Common/Pack/Atlas.spriteatlas"].ResultAs<SpriteAtlasAsset>();
  ASSERT_TRUE(atlas);
  // Holds what WriteSample put in: Stone's 200, 100, 50 is C8 64 32 in hex with alpha FF, and
  // Cell's 10, 20, 30 with alpha 128 is 0A 14 1E 80.
  struct Expect {
    const char* name;
    int w, h;
    uint32_t px;
  } expects[] = {{"Stone", 10, 12, 0xC86432FFu}, {"Cell", 20, 8, 0x0A141E80u}};
  for (const auto& e : expects) {
    SCOPED_TRACE(e.name);
    auto s = atlas->GetSprite(e.name);
    ASSERT_TRUE(s);
    const Rect r = s->rect();
    EXPECT_EQ(r.width, e.w);
    EXPECT_EQ(r.height, e.h);
    for (int y = 0; y < int(r.height); ++y)
      for (int x = 0; x < int(r.width); ++x)
        ASSERT_EQ(testfx::PixelAt(*s->texture(), int(r.x) + x, int(r.y) + y), e.px);
  }
  EXPECT_EQ(atlas->GetSprite("Cell")->border().right, 4.f);
  auto pieces = loads["Common/Pack/Pieces.spriteatlas"].ResultAs<SpriteAtlasAsset>();
  EXPECT_TRUE(pieces->HasSprite("Coral"));

  // Labels, the built-in list and the version record.
  EXPECT_EQ(catalog.Locate({"TableDatas"}, MergeMode::Union).size(), 5u);
  auto buildIn = nlohmann::json::parse(Read(out / "Version/BuildInBundleConfig.json"));
  EXPECT_EQ(buildIn["AllRemote"], false);
  // With AllRemote false, the built-in list has as many entries as the catalog has bundles.
  EXPECT_EQ(buildIn["BuildInNames"].size(), catalog.Data().Bundles.size());
  for (const auto& b : catalog.Data().Bundles) {
    EXPECT_TRUE(fs::exists(out / "StandaloneLinux64" / b.Name));
    // The hash is part of the file name, so a bundle whose hash changes is stored under a new
    // name; the next test relies on that.
    EXPECT_EQ(b.Name, b.Options.BundleName + "_" + b.Options.Hash);
  }
  auto version = nlohmann::json::parse(Read(out / "Version/Version.json"));
  // The fixture sets only the source and output, so these are the versions a pack gets when none
  // are given.
  EXPECT_EQ(version["AppVer"], "1.0.0");
  EXPECT_EQ(version["ResVer"], "1");
}

TEST_F(PackerTest, OutputIsReproducibleAndOnlyChangedBundlesGetNewNames) {
  const fs::path src = tmp.path / "src";
  WriteSample(src);
  Pack(Options(src, tmp.path / "a"));
  Pack(Options(src, tmp.path / "b"));
  const auto a = Snapshot(tmp.path / "a");
  // Equal snapshots mean the same file names and the same bytes, so nothing in the output may
  // depend on the time of the pack or on the output path.
  EXPECT_EQ(a, Snapshot(tmp.path / "b"));

  Put(src / "Common/Audio/win.mp3", testfx::Bytes("a different sound"));
  Pack(Options(src, tmp.path / "a"));  // replaces the earlier pack
  const auto c = Snapshot(tmp.path / "a");
  std::set<std::string> before, after;
  // rfind with position 0 can match only at the start, so it serves as a starts-with test. Only
  // files in the bundle folder are compared here.
  for (auto& [k, v] : a)
    if (k.rfind("StandaloneLinux64/", 0) == 0) before.insert(k);
  for (auto& [k, v] : c)
    if (k.rfind("StandaloneLinux64/", 0) == 0) after.insert(k);
  std::vector<std::string> gone, added;
  // set_difference needs sorted input, which std::set provides.
  std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
  // One edited sound may rename one bundle: the old name disappears, a new one appears, and the
  // other bundles keep theirs. The asserts also guard the [0] accesses below.
  ASSERT_EQ(gone.size(), 1u);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(gone[0].rfind("StandaloneLinux64/common_audio_", 0), 0u);
  EXPECT_EQ(added[0].rfind("StandaloneLinux64/common_audio_", 0), 0u);
}

TEST_F(PackerTest, RejectsBadInputNamingTheFileAndKeepsTheOldPack) {
  // Each case names one mistake, makes it in a good source folder through spoil, and gives a part
  // of the message that must come back. The label also serves as the name of the case's source
  // folder.
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> spoil;
    std::string expect;
  } cases[] = {
      {"unreadable image", [](auto& s) { Put(s / "Common/Pack/Broken.png", "not a png"); },
       "Common/Pack/Broken.png: not a readable PNG or JPEG image"},
      {"duplicate key by case", [](auto& s) { Put(s / "Common/Audio/WIN.mp3", "x"); },
       "duplicate key \"Common/Audio/win.mp3\""},
      {"duplicate sprite name",
       [](auto& s) { Put(s / "Common/Pack/Atlas/Pieces/Deeper/Coral.png", testfx::SolidPng(2, 2, 0, 0, 0)); },
       "duplicate sprite name \"Coral\" in atlas \"Common/Pack/Pieces.spriteatlas\""},
      {"missing sprite",
       [](auto& s) { Put(s / "Windows/Game/Other.prefab", R"({"sprite":"Common/Pack/Atlas/Nope.png"})"); },
       "Other.prefab: names the missing sprite \"Common/Pack/Atlas/Nope.png\""},
      {"bad json", [](auto& s) { Put(s / "TableDatas/TplBad.json", "[{"); }, "TplBad.json: not valid JSON"},
      {"unknown type", [](auto& s) { Put(s / "Common/x.psd", "x"); },
       "Common/x.psd: unsupported file type \".psd\""},
      {"bad material", [](auto& s) { Put(s / "Common/Materials/Bad.mat", R"({"floats":{}})"); },
       "Bad.mat: material"},
      {"bad sprite settings", [](auto& s) { Put(s / "Common/Pack/Bg.png.meta", R"({"pivot":"middle"})"); },
       "Bg.png.meta: field \"pivot\""},
      {"orphan settings", [](auto& s) { Put(s / "Common/Pack/Gone.png.meta", "{}"); },
       "sprite settings for the missing image"},
  };
  // All cases share this output folder, so each good pack also replaces the one from the case
  // before.
  const fs::path out = tmp.path / "out";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path src = tmp.path / c.what;
    WriteSample(src);
    // The unspoiled folder must pack first. That shows the later error comes from the spoiled
    // file, and it provides the earlier pack that must survive.
    Pack(Options(src, out));
    const auto good = Snapshot(out);
    c.spoil(src);
    const std::string errors = PackErrors(Options(src, out));
    EXPECT_NE(errors.find(c.expect), std::string::npos) << errors;
    EXPECT_EQ(Snapshot(out), good) << "a failed pack must leave the previous one untouched";
  }
  // Looks beside the output folder, where the snapshots of out cannot see leftovers.
  for (auto& e : fs::directory_iterator(tmp.path))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos)
        << "staging left behind: " << e.path();
}

TEST_F(PackerTest, RefusesToReplaceAFolderThatIsNotAPack) {
  const fs::path src = tmp.path / "src", out = tmp.path / "precious";
  WriteSample(src);
  Put(out / "thesis.txt", "do not delete");
  // The folder exists and holds a file but no pack, so it must be refused and, as the next line
  // checks, left alone.
  EXPECT_NE(PackErrors(Options(src, out)).find("does not hold packed content"), std::string::npos);
  EXPECT_TRUE(fs::exists(out / "thesis.txt"));
  // An output below the source is refused too, even though this folder does not exist yet.
  EXPECT_NE(PackErrors(Options(src, src / "inside")).find("outside the content folder"), std::string::npos);
}

TEST_F(PackerTest, TablesMustPassTheTableCheck) {
  const fs::path src = tmp.path / "src";
  WriteSample(src);
  const fs::path tool = tmp.path / "fake-tables";
  const fs::path seen = tmp.path / "seen";
  Put(tool, "#!/bin/sh\necho \"$1 $2\" > '" + seen.string() + "'\nexit ${FAKE_TABLES_RC:-0}\n");
  // A file written through a stream is not executable, and the packer has to run this one.
  chmod(tool.c_str(), 0755);
  auto o = Options(src, tmp.path / "out");
  o.tablesTool = tool.string();
  // The child process inherits the variable, so the test sets the tool's exit status without
  // rewriting the script.
  setenv("FAKE_TABLES_RC", "0", 1);
  EXPECT_EQ(PackErrors(o), "");
  const auto args = Read(seen);
  // The tool must be called with the word check and the source's table folder; the newline comes
  // from echo.
  EXPECT_EQ(std::string(args.begin(), args.end()), "check " + (src / "TableDatas").string() + "\n");
  // A non-zero status must stop the pack, and the number itself must appear in the message.
  setenv("FAKE_TABLES_RC", "3", 1);
  EXPECT_NE(PackErrors(o).find("TableDatas: the tables fail \"quillet-tables check\" (exit status 3)"),
            std::string::npos);
  // The environment belongs to the whole process, so the variable must not reach later tests.
  unsetenv("FAKE_TABLES_RC");
}
