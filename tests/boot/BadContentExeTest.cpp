// Content the game cannot use, in the real executable: an edition with one wrong table field
// published to a store, the same edition kept by an earlier run, and shipped content with
// damaged tables. No start may stay on the boot screen: it plays on the content that loads,
// or says why it cannot start and exits 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#include <nlohmann/json.hpp>

#include "boot/BundleMgr.h"
#include "boot/CatalogRecord.h"
#include "engine/content/CatalogData.h"
#include "engine/core/AppInfo.h"
#include "engine/net/RemoteCatalog.h"
#include "support/GameProcess.h"
#include "support/HostileStore.h"
#include "support/TestFiles.h"

using namespace std::chrono_literals;
using quillet::test::GameProcess;
using quillet::test::HostileStore;
namespace fs = std::filesystem;

namespace bad_content_test {

using quillet::test::kStartScreen;
// Kept as one constant because it is used twice: the damaged-table test searches the output for
// it, and then cuts its length off the front of the message it prints.
constexpr const char* kCannotStart = "quillet: the game cannot start: ";

using quillet::test::Read;
using quillet::test::Write;

// Exit status of a shell command, its output in *out.
int Shell(const std::string& command, std::string* out = nullptr) {
  std::string text;
  // The added redirection belongs to the last command of the line only. For a chain such as "(a) &
  // (b) & wait" it covers just wait, so a background part has to redirect its own output.
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
  const int status = ::pclose(p);
  if (out) *out = text;
  // A command ended by a signal has no exit status and gives -1, the same value as a failed popen.
  // Real statuses run from 0 to 255, so -1 cannot be mistaken for one of them.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The shipped content's source with one table text changed.
using Edit = std::function<void(std::string& text)>;
// The recursive copy creates src itself, but its parent must exist already. The edit receives the
// whole file text by reference, and whatever it leaves there is written back, so the result need
// not be valid JSON.
void MakeSource(const fs::path& src, const std::string& table, const Edit& edit) {
  fs::copy(fs::path(QUILLET_SOURCE_DIR) / "content", src, fs::copy_options::recursive);
  // The build script lies in the content folder without being content, so it is taken out before a
  // packer sees the copy.
  fs::remove(src / "CMakeLists.txt");
  const fs::path file = src / "TableDatas" / (table + ".json");
  std::string text = Read(file);
  edit(text);
  Write(file, text);
}

// An edit of one record's member, the rest of the file as it was.
Edit Member(size_t record, const std::string& member, nlohmann::json value) {
  // The captures are copies because the edit runs later, inside MakeSource, when the arguments of
  // Member are gone. A null value means erase, so this helper cannot write a JSON null into a
  // record.
  return [=](std::string& text) {
    // The ordered variant keeps the members in file order, where the plain json type would sort
    // them by name.
    auto j = nlohmann::ordered_json::parse(text);
    if (value.is_null())
      j[record].erase(member);
    else
      j[record][member] = value;
    text = j.dump(1);
  };
}
// Takes the place of the whole text without parsing it. Truncated or garbage tables need this,
// since Member can only write well-formed JSON.
Edit Whole(std::string replacement) {
  return [=](std::string& text) { text = replacement; };
}

const fs::path kPack = fs::path(QUILLET_BINARY_DIR) / "quillet-pack";

// The extra arguments go last, so an option given again, such as the second --frames in the
// damaged-table test, stands behind the default one.
std::vector<std::string> GameArgs(const fs::path& data, std::vector<std::string> extra = {}) {
  std::vector<std::string> args{"--headless", "--verbose",  "--fixed-dt",
                                "0.0166667",  "--frames",   quillet::test::kFramesUntilKilled,
                                "--data-dir", data.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

class BadContent : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(QUILLET_EXE) || !fs::exists(kPack)) GTEST_SKIP() << "needs quillet and quillet-pack";
    // The process id and the test name keep test processes that run side by side out of each
    // other's folders. The folder is emptied first because process ids come round again and an
    // aborted run may have left files.
    m_Dir = fs::temp_directory_path() / ("quillet-badcontent-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
  }
  void TearDown() override {
    // With the error code a failed removal does not throw. TearDown also runs after a skipped
    // SetUp, when m_Dir is still empty and there is nothing to remove.
    std::error_code ec;
    fs::remove_all(m_Dir, ec);
  }
  fs::path m_Dir;
};

// The edition of the issue: "Row": "three" in the first map row, packed (the packer refuses
// it unless told to pack it unchecked), published and served.
TEST_F(BadContent, AnEditionTheGameCannotLoadIsRefusedAndEveryLaterStartPlays) {
  const fs::path src = m_Dir / "src3", packed = m_Dir / "packed3", store = m_Dir / "store3";
  MakeSource(src, "TplMap", Member(0, "Row", "three"));
  const std::string fault = "TplMap[0].Row: expected a number, found a string";
  std::string out;
  // Without --unchecked-tables the packer must refuse with status 1 and give the same fault text
  // that the game is expected to print further down.
  EXPECT_EQ(Shell(kPack.string() + " -q --res-version 3 " + src.string() + " " + packed.string(), &out), 1);
  EXPECT_NE(out.find("the game cannot load these tables: " + fault), std::string::npos) << out;
  ASSERT_EQ(Shell(kPack.string() + " -q --unchecked-tables --res-version 3 " + src.string() + " " +
                  packed.string()),
            0);
  std::string error;
  ASSERT_TRUE(
      engine::PublishContentStore(packed.string(), store.string(), "https://cdn.example/quillet", &error))
      << error;
  HostileStore server(store.string());
  ASSERT_TRUE(server.Start());

  const fs::path data = m_Dir / "data";
  const auto t0 = std::chrono::steady_clock::now();
  // The frame limit is chosen to outlast the wait, so the process is ended by Kill. The checks on
  // absent or late text come after Reap, when the process can write no more.
  GameProcess online(GameArgs(data, {"--content-url", server.BaseUrl()}));
  ASSERT_TRUE(online.WaitFor(kStartScreen, 60s)) << online.Output();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  online.Kill();
  online.Reap();
  EXPECT_NE(online.Output().find("the store's catalog (version 3) is refused: " + fault), std::string::npos)
      << online.Output();
  EXPECT_FALSE(fs::exists(data / "com.quillet.content" / "catalog_168.hash")) << "nothing was switched to";

  // Same data folder, but no store address. If the refused edition had been kept, this start would
  // mention content downloaded earlier, and the check below excludes that text.
  GameProcess offline(GameArgs(data));
  ASSERT_TRUE(offline.WaitFor(kStartScreen, 60s)) << offline.Output();
  offline.Kill();
  offline.Reap();
  EXPECT_NE(offline.Output().find("no content store is set"), std::string::npos) << offline.Output();
  EXPECT_EQ(offline.Output().find("downloaded earlier"), std::string::npos) << offline.Output();
  std::cout << "[ bad edition ] refused, start screen after " << seconds
            << " s on the shipped content; the offline start reached it too, on the shipped content\n";

  // The same edition kept by an earlier run (its bundles sound, its record current): the
  // start tries it, drops it for good and plays the shipped content.
  engine::AppInfo::SetPersistentDataPath(data.string());
  // The test process now acts as the earlier run. The data path is set first and the instance
  // dropped after it, so that the next Instance() call is made for the game's own data folder.
  BundleMgr::ResetInstance();
  const std::string catalogJson = Read(store / "catalog_168.json");
  for (const auto& b : engine::ParseCatalog(catalogJson).Bundles)
    if (fs::exists(store / b.Name)) {
      const std::string bytes = Read(store / b.Name);
      ASSERT_TRUE(
          BundleMgr::Instance().CacheBundle(b.Name, std::vector<uint8_t>(bytes.begin(), bytes.end())));
    }
  const std::string cacheDir = (data / "com.quillet.content").string();
  // The hash is taken from the very text that is recorded. This makes the bad edition the current
  // one, with matching bundles in the cache, so the game has no reason to reject it before it
  // reads the tables.
  ASSERT_TRUE(CatalogRecord::Switch(cacheDir, catalogJson, engine::Md5HexOf(catalogJson), &error)) << error;
  BundleMgr::ResetInstance();
  // Two starts on one data folder. The first finds the recorded edition, reports the fault and
  // drops it; the second must not mention it at all, which shows that the drop was stored on disk
  // and did not just last for one process.
  for (int i = 0; i < 2; ++i) {
    GameProcess kept(GameArgs(data));
    ASSERT_TRUE(kept.WaitFor(kStartScreen, 60s)) << kept.Output();
    kept.Kill();
    kept.Reap();
    if (i == 0)
      EXPECT_NE(kept.Output().find("the content downloaded earlier (version 3) cannot be used: " + fault +
                                   "; it is dropped"),
                std::string::npos)
          << kept.Output();
    else
      EXPECT_EQ(kept.Output().find("downloaded earlier"), std::string::npos) << kept.Output();
  }
  EXPECT_TRUE(CatalogRecord::CurrentHash(cacheDir).empty());
}

// Shipped content whose tables do not load: the start ends at once with the reason and
// exit 2; the packer refuses each set and the table check names the same fault.
TEST_F(BadContent, DamagedShippedTablesEndTheStartWithTheirReason) {
  // One damaged table per case. For upper limits the expected text stops after "is above", so the
  // case still holds when the limit itself changes.
  struct Case {
    const char* m_What;
    std::string m_Table;
    Edit m_Edit;
    std::string m_Fault;  // the start's message holds this
  };
  // Balanced brackets, so the text is well-formed JSON and only its depth of 100000 is wrong. The
  // expected fault therefore names the depth and not a syntax error.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string map = Read(fs::path(QUILLET_SOURCE_DIR) / "content/TableDatas/TplMap.json");
  const std::vector<Case> cases = {
      {"truncated", "TplMap", Whole(map.substr(0, map.size() / 2)), "TplMap: not valid JSON"},
      {"not JSON", "JigsawUnit", Whole("not json"), "JigsawUnit: not valid JSON"},
      {"a string for a number", "TplMap", Member(0, "Row", "three"),
       "TplMap[0].Row: expected a number, found a string"},
      {"Row 1e9", "TplMap", Member(0, "Row", 1000000000), "TplMap[0].Row: 1000000000 is above"},
      {"Row 3.5", "TplMap", Member(0, "Row", 3.5), "TplMap[0].Row: 3.5 is not a whole number"},
      {"Row -3", "TplMap", Member(0, "Row", -3), "TplMap[0].Row: -3 is below 1"},
      {"Col 0", "TplMap", Member(0, "Col", 0), "TplMap[0].Col: 0 is below 1"},
      {"50 stones on 9 cells", "TplMap", Member(0, "Obstacle", 50), "TplMap[0].Obstacle: 50 is above"},
      {"an empty TplMap", "TplMap", Whole("[]"), "TplMap: no records"},
      {"an empty TplSundry", "TplSundry", Whole("[]"), "TplSundry: table mode=one, but size != 1"},
      {"a missing field", "TplSundry", Member(0, "GameTime", nullptr), "TplSundry[0].GameTime: missing"},
      {"GameTime -1", "TplSundry", Member(0, "GameTime", -1), "TplSundry[0].GameTime: -1 is below 1"},
      {"InitOneJigsawUnit 1e9", "TplSundry", Member(0, "InitOneJigsawUnit", 1000000000),
       "TplSundry[0].InitOneJigsawUnit: 1000000000 is above"},
      {"a negative piece weight", "JigsawUnit", Member(0, "Shape", {{1, -5}, {2, 10}}),
       "JigsawUnit[0].Shape[0][1]: -5 is below 0"},
      {"all piece weights zero", "JigsawUnit", Member(0, "Shape", {{1, 0}, {2, 0}}),
       "JigsawUnit[0].Shape: no positive weight"},
      {"a garbage TableVersionInfo", "TableVersionInfo", Whole("\x01\x02garbage"), "TableVersionInfo: "},
      {"deep nesting", "TplLanguage", Whole(deep), "TplLanguage: nested 100000 deep"},
  };
  // Packing takes most of the time: every set at once, as separate processes.
  std::string packs;
  // Each set is packed in its own background subshell from its own source folder to its own
  // target, so the jobs share no files. The table check is switched off, because with it the
  // packer would refuse these sets and the game would have nothing to start on.
  for (size_t i = 0; i < cases.size(); ++i) {
    const fs::path src = m_Dir / ("src" + std::to_string(i));
    MakeSource(src, cases[i].m_Table, cases[i].m_Edit);
    packs += "(" + kPack.string() + " -q --unchecked-tables " + src.string() + " " +
             (m_Dir / ("packed" + std::to_string(i))).string() + " >/dev/null 2>&1) & ";
  }
  // A bare wait returns once the background jobs have ended, so no pack is still being written
  // when the games start.
  ASSERT_EQ(Shell(packs + "wait"), 0);
  std::vector<std::unique_ptr<GameProcess>> games;
  for (size_t i = 0; i < cases.size(); ++i) {
    const fs::path packed = m_Dir / ("packed" + std::to_string(i));
    fs::create_directories(packed / "Settings");
    // The boot settings come from the regular packed content of the build, so the start gets as
    // far as the tables and the damaged one is what stops it.
    fs::copy_file(fs::path(QUILLET_BINARY_DIR) / "content-packed" / "Settings" / "BootCrypto.json",
                  packed / "Settings" / "BootCrypto.json");
    // The games are all started here and waited for in the next loop, so they run at the same
    // time. Separate data folders keep one case from leaving anything for another.
    games.push_back(std::make_unique<GameProcess>(GameArgs(
        m_Dir / ("data" + std::to_string(i)), {"--frames", "3000", "--content-dir", packed.string()})));
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.m_What);
    const fs::path src = m_Dir / ("src" + std::to_string(i));
    const int code = games[i]->Wait(60s);
    const std::string& out = games[i]->Output();
    EXPECT_EQ(code, 2) << out;
    const auto at = out.find(kCannotStart);
    ASSERT_NE(at, std::string::npos) << out;
    // The message runs from the prefix to the end of its line. Without a newline find gives npos,
    // and npos - at is still larger than the rest, so substr takes everything to the end.
    const std::string message = out.substr(at, out.find('\n', at) - at);
    EXPECT_NE(message.find("the tables cannot be loaded: " + c.m_Fault), std::string::npos) << message;
    EXPECT_EQ(out.find(kStartScreen), std::string::npos);

    std::string packOut, checkOut;
    EXPECT_EQ(Shell(kPack.string() + " -q " + src.string() + " " + (m_Dir / "refused").string(), &packOut),
              1);
    // Text that does not parse may be refused under its file name before the table check words it,
    // as in "TplMap.json: not valid JSON". Either form is accepted.
    EXPECT_TRUE(packOut.find("the game cannot load these tables: " + c.m_Fault) != std::string::npos ||
                packOut.find(c.m_Table + ".json: not valid JSON") != std::string::npos)
        << packOut;
    // This tool reads the edited source tables directly, not the packed ones, and the test asks
    // only for a status other than 0.
    const int check =
        Shell(std::string(QUILLET_BINARY_DIR) + "/quillet-tables check " + (src / "TableDatas").string(),
              &checkOut);
    EXPECT_NE(check, 0) << checkOut;
    std::cout << "[ damaged tables ] " << c.m_What << ": start exit " << code << ", pack exit 1, check exit "
              << check << ": " << message.substr(std::string(kCannotStart).size()).substr(0, 160) << "\n";
  }
}

}  // namespace bad_content_test
