// The designers' table check: the shipped tables pass, and a folder full of mistakes gets
// every one of them reported with its file and record.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "game/model/GameTextKeys.h"
#include "tables/cfg/SerializationException.h"
#include "tables/cfg/Tables.h"
#include "tools/tables/TableCheck.h"

namespace {

// A folder that lives as long as the object and is removed by the destructor, also when an ASSERT
// leaves the test early. Its name comes from the running test, so it can only be made inside one,
// and a test may hold only one at a time: a second would wipe the first. The loops below make
// theirs inside the body for that reason.
class TempFolder {
 public:
  TempFolder() {
    m_Path = std::filesystem::temp_directory_path() /
             ("quillet-tablecheck-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left, so old files cannot add to the reported
    // problems.
    std::filesystem::remove_all(m_Path);
    std::filesystem::create_directories(m_Path);
  }
  ~TempFolder() { std::filesystem::remove_all(m_Path); }
  // Replaces a file of the same name. The name may contain a subfolder, but that folder must
  // already exist.
  void Write(const std::string& name, const std::string& text) { std::ofstream(m_Path / name) << text; }
  const std::filesystem::path& Path() const { return m_Path; }

 private:
  std::filesystem::path m_Path;
};

std::vector<std::string> Lines(const TableCheck::Report& report) {
  std::vector<std::string> out;
  for (auto& p : report.Problems) out.push_back(p.ToString());
  return out;
}

// Every key the game's code looks up, each with a text in both languages.
std::string GoodLanguage() {
  nlohmann::json rows = nlohmann::json::array();
  // Both key lists are copied into vectors of one type so that a single loop can walk them.
  for (auto keys :
       {std::vector<std::string_view>(GameTextKeys::All.begin(), GameTextKeys::All.end()),
        std::vector<std::string_view>(GameTextKeys::Screens.begin(), GameTextKeys::Screens.end())})
    for (auto key : keys) rows.push_back({{"Key", std::string(key)}, {"Chinese", "a"}, {"English", "a"}});
  return rows.dump();
}

}  // namespace

TEST(TableCheck, ShippedTablesPass) {
  auto report = TableCheck::CheckFolder(std::filesystem::path(QUILLET_SOURCE_DIR) / "content" / "TableDatas");
  EXPECT_TRUE(report.Ok()) << ::testing::PrintToString(Lines(report));
  // Notes are not problems: a report can carry them and still be Ok.
  EXPECT_FALSE(report.Notes.empty());
}

TEST(TableCheck, ReportsEveryProblemWithFileAndRecord) {
  TempFolder dir;
  // Records are numbered from 0 in the messages, so the row with 7 obstacles on a 4 x 4 board is
  // TplMap[1]. Record 3 passes the spacing rules with 24 obstacles on 8 x 8 and is caught only
  // because the trial boards fail. No row has Type 1, which gives the problem reported for the
  // table as a whole.
  dir.Write("TplMap.json", R"([
    {"Type":2,"Complete":[3,1],"Row":0,"Col":4,"Obstacle":0,"RewardTime":5},
    {"Type":3,"Complete":[0,5],"Row":4,"Col":4,"Obstacle":7,"RewardTime":1},
    {"Type":3,"Complete":[0,5],"Row":4,"Col":4,"Obstacle":1,"RewardTime":1},
    {"Type":5,"Complete":[0,5],"Row":8,"Col":8,"Obstacle":24,"RewardTime":1},
    {"Type":4,"Complete":5,"Row":4,"Col":4,"Obstacle":1,"RewardTime":1},
    {"Type":6,"Complete":[0,5],"Row":0,"Col":4,"Obstacle":0,"RewardTime":1},
    {"Type":7,"Complete":[0,5],"Row":4,"Col":4,"Obstacle":1,"RewardTime":-1}])");
  // Each row has one mistake. In row 1 both weights are 0, so no size could ever be drawn; in row
  // 4 the size 21 is one above the largest piece.
  dir.Write("JigsawUnit.json", R"([
    {"Type":1,"Complete":[0],"Shape":[[1,5]]},
    {"Type":2,"Complete":[0,9],"Shape":[[2,0],[3,0]]},
    {"Type":3,"Complete":[0,9],"Shape":[[2]]},
    {"Type":4,"Complete":[0,9],"Shape":[[0,5]]},
    {"Type":5,"Complete":[0,9],"Shape":[[21,1]]},
    {"Type":6,"Complete":[0,9],"Shape":[[3,-2]]}])");
  // This table must have exactly one record. With two, only the count is reported: neither the
  // GameTime of 0 nor the empty second record adds a line.
  dir.Write(
      "TplSundry.json",
      R"([{"JigsawUnitRefreshTime":1,"EachMapJigsawUnitReward":1,"InitOneJigsawUnit":1,"GameTime":0,"OptionalNumber":3},{}])");
  dir.Write("TplLanguage.json", R"([{"Key":"Quillet_Text_01","Chinese":"","English":"Best"}])");
  // "abc-1" has the required form and is accepted; "abc" lacks the number.
  dir.Write("TableVersionInfo.json", R"({"Versions":{"TplMap":"abc-1","JigsawUnit":"abc"}})");

  auto lines = Lines(TableCheck::CheckFolder(dir.Path()));
  std::vector<std::string> expected{
      "TplLanguage.json: TplLanguage[0].Chinese: text of \"Quillet_Text_01\" is empty",
      "TplLanguage.json: TplLanguage: text key \"Quillet_Text_03\" used by the game is missing",
      "TplMap.json: TplMap[2].Type: duplicate key, first used by record 1",
      "TplMap.json: TplMap[4].Complete: expected an array, found a number",
      "TplMap.json: TplMap[3].Obstacle: 24 obstacles on a 8 x 8 board: generation gave up on 20 of 20 trial "
      "boards; "
      "admitted in theory, but too tight to place at random",
      "TplMap.json: TplMap[0].Complete: low 3 is above high 1",
      "TplMap.json: TplMap[5].Row: 0 is below 1",
      "TplMap.json: TplMap[6].RewardTime: -1 is below 0",
      "TplMap.json: TplMap[1].Obstacle: 7 obstacles on a 4 x 4 board; the spacing rules admit at most 6",
      "TplMap.json: TplMap: map Type 1, the first board of every run, is missing",
      "JigsawUnit.json: JigsawUnit[2].Shape[0]: expected [cell count, weight], found [2]",
      "JigsawUnit.json: JigsawUnit[0].Complete: expected [low, high], found [0]",
      "JigsawUnit.json: JigsawUnit[3].Shape[0][0]: 0 is below 1",
      "JigsawUnit.json: JigsawUnit[4].Shape[0][0]: 21 is above the largest piece (20)",
      "JigsawUnit.json: JigsawUnit[5].Shape[0][1]: -2 is below 0",
      "JigsawUnit.json: JigsawUnit[1].Shape: no positive weight: this row can never choose a piece size",
      "TplSundry.json: TplSundry: table mode=one, but size != 1",
      "TableVersionInfo.json: Versions.JigsawUnit: \"abc\" is not of the form hash-number",
  };
  // Searches for each line rather than comparing the lists, so the order of the report is left
  // open.
  for (const auto& e : expected) EXPECT_NE(std::find(lines.begin(), lines.end(), e), lines.end()) << e;
  // The other keys of the game's code are missing too (only Quillet_Text_01 is there, and
  // the missing Quillet_Text_03 is among the expected lines).
  EXPECT_EQ(lines.size(), expected.size() + GameTextKeys::All.size() - 2 + GameTextKeys::Screens.size())
      << ::testing::PrintToString(lines);
}

TEST(TableCheck, MissingAndBrokenFiles) {
  TempFolder dir;
  // Cut off in mid-record, so the file cannot be parsed at all.
  dir.Write("TplMap.json", "[{\"Type\":1,");
  // A complete language table keeps missing text keys out of the report, leaving only the four
  // lines looked for here.
  dir.Write("TplLanguage.json", GoodLanguage());
  dir.Write(
      "TplSundry.json",
      R"([{"JigsawUnitRefreshTime":1,"EachMapJigsawUnitReward":1,"InitOneJigsawUnit":1,"GameTime":0,"OptionalNumber":0}])");
  // JigsawUnit.json and TableVersionInfo.json were never written. A broken or absent file must not
  // stop the check of the others, so the fault in TplSundry still has to be found.
  auto report = TableCheck::CheckFolder(dir.Path());
  auto lines = Lines(report);
  ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
  // The file name and the kind of fault are fixed; the text that follows them is left open, so
  // only the start is compared.
  EXPECT_EQ(lines[0].rfind("TplMap.json: not valid JSON: ", 0), 0u);
  EXPECT_EQ(lines[1].rfind("JigsawUnit.json: missing", 0), 0u);
  // GameTime 0 is a problem while OptionalNumber 0 is not, as the count of four lines confirms.
  EXPECT_EQ(lines[2], "TplSundry.json: TplSundry[0].GameTime: 0 is below 1");
  EXPECT_EQ(lines[3].rfind("TableVersionInfo.json: missing", 0), 0u);
}

TEST(TableCheck, ToolExitStatus) {
  const std::string tool = std::string(QUILLET_BINARY_DIR) + "/quillet-tables";
  if (!std::filesystem::exists(tool)) GTEST_SKIP() << "quillet-tables not built";
  TempFolder dir;
  // An empty map table with every other table absent is more than enough for a failure.
  dir.Write("TplMap.json", "[]");
  // std::system returns a wait status, not the plain exit code, so the test asks only whether it
  // is zero. The expected complaints are hidden here; those about the shipped tables below would
  // show.
  EXPECT_NE(std::system((tool + " check " + dir.Path().string() + " --quiet 2>/dev/null").c_str()), 0);
  std::string shipped = std::string(QUILLET_SOURCE_DIR) + "/content/TableDatas";
  EXPECT_EQ(std::system((tool + " check " + shipped + " --quiet").c_str()), 0);
}

TEST(TableCheck, TemplateKeysMustBeInTheLanguageTable) {
  TempFolder root;
  std::filesystem::copy(std::filesystem::path(QUILLET_SOURCE_DIR) / "content" / "TableDatas",
                        root.Path() / "TableDatas");
  // Write does not create folders, so this one has to exist first.
  std::filesystem::create_directories(root.Path() / "Windows");
  root.Write(
      "Windows/Panel.prefab",
      R"({"name":"Panel","children":[{"components":[{"type":"Orv_I18NTextmesh","I18NKey":"Quillet_Text_77"},
                                      {"type":"Orv_I18NTextmesh","I18NKey":"Quillet_Text_01"}]}]})");
  // With only the table folder given, templates are looked for in the folder above it, which is
  // why the prefab is written beside TableDatas. The key sits in a child's component, so the
  // search must go down the tree. Quillet_Text_01 is in the shipped table and adds no line.
  auto lines = Lines(TableCheck::CheckFolder(root.Path() / "TableDatas"));
  EXPECT_EQ(lines, (std::vector<std::string>{"TplLanguage.json: TplLanguage: text key \"Quillet_Text_77\" "
                                             "used by Windows/Panel.prefab is missing"}));
  // An explicit root that holds no templates adds nothing.
  EXPECT_TRUE(TableCheck::CheckFolder(root.Path() / "TableDatas", root.Path() / "TableDatas").Ok());
}

TEST(TableCheck, ReportsEveryTableTheGameWouldRefuse) {
  // Shipped tables with one member replaced: whenever loading would fail, the check says so.
  const auto shipped = std::filesystem::path(QUILLET_SOURCE_DIR) / "content" / "TableDatas";
  const std::vector<std::string> names{"TplLanguage", "TplMap", "JigsawUnit", "TplSundry"};
  // One value of each awkward kind: null, text, negative, zero, a fraction, a number above the
  // 32-bit range, and an empty array and object.
  const std::vector<cfg::Json> values{
      nullptr, "x", -1, 0, 2.5, 4000000000.0, cfg::Json::array(), cfg::Json::object()};
  // A fixed seed, with the raw numbers reduced by %, gives the same sequence on every standard
  // library, where a distribution might not. The draws go table, record, member, value; adding or
  // moving one changes all later rounds.
  std::mt19937 rng(7);
  for (int round = 0; round < 150; ++round) {
    TempFolder dir;
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
      std::filesystem::copy(entry.path(), dir.Path() / entry.path().filename());
    const std::string victim = names[rng() % names.size()];
    std::ifstream in(dir.Path() / (victim + ".json"));
    cfg::Json root = cfg::Json::parse(in);
    // Closed before Write opens the same file again.
    in.close();
    cfg::Json& record = root[rng() % root.size()];
    auto member = record.begin();
    std::advance(member, static_cast<long>(rng() % record.size()));
    member.value() = values[rng() % values.size()];
    dir.Write(victim + ".json", root.dump());

    bool loads = true;
    try {
      // The game's own loader decides whether the table is acceptable. Only SerializationException
      // counts as a refusal; another exception would fail the test.
      cfg::Tables tables([&](const std::string& name) {
        std::ifstream file(dir.Path() / (name + ".json"));
        return cfg::Json::parse(file);
      });
    } catch (const cfg::SerializationException&) {
      loads = false;
    }
    TableCheck::Report report;
    // However odd the table, the check must report problems rather than throw. The changed table
    // is printed so that a failing round can be repeated by hand.
    ASSERT_NO_THROW(report = TableCheck::CheckFolder(dir.Path())) << root.dump();
    // Tested one way only: the check may be stricter than the loader, so a table that loads may
    // still have problems reported.
    if (!loads) {
      EXPECT_FALSE(report.Ok()) << root.dump();
    }
  }
}

// Values no screen can show are refused by the loader and by the check, with the table,
// record and field named.
TEST(TableCheck, SizesNoScreenCanShowAreRefusedByLoaderAndCheck) {
  struct Case {
    const char* table;
    const char* member;
    int64_t value;
    const char* problem;
  };
  // Some values are one past the limit, such as 31 for a side of 30, and others far beyond it. The
  // obstacle limit depends on the board: 63 means the last shipped board has 64 cells.
  const Case cases[] = {
      {"TplMap", "Row", 30000, "30000 is above the largest board side (30)"},
      {"TplMap", "Col", 31, "31 is above the largest board side (30)"},
      {"TplMap", "Obstacle", 100000000, "100000000 is above the board's cell count less one (63)"},
      {"TplMap", "RewardTime", 86401, "86401 is above the longest time in seconds (86400)"},
      {"TplSundry", "OptionalNumber", 100000000, "100000000 is above the most tray slots (10)"},
      {"TplSundry", "GameTime", 100000000, "100000000 is above the longest time in seconds (86400)"},
      {"TplSundry", "JigsawUnitRefreshTime", 86401, "86401 is above the longest time in seconds (86400)"},
  };
  const auto shipped = std::filesystem::path(QUILLET_SOURCE_DIR) / "content" / "TableDatas";
  for (const Case& c : cases) {
    TempFolder dir;
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
      std::filesystem::copy(entry.path(), dir.Path() / entry.path().filename());
    std::ifstream in(dir.Path() / (std::string(c.table) + ".json"));
    cfg::Json root = cfg::Json::parse(in);
    in.close();
    // TplSundry has a single record, so for that table this is 0 and the fault reads
    // "TplSundry[0].GameTime: ...".
    const size_t last = root.size() - 1;  // the largest board of the shipped map table
    root[last][c.member] = c.value;
    dir.Write(std::string(c.table) + ".json", root.dump());
    const std::string fault =
        std::string(c.table) + "[" + std::to_string(last) + "]." + c.member + ": " + c.problem;
    SCOPED_TRACE(fault);

    // Stays empty when the loader accepts the table, which then fails the comparison below.
    std::string refused;
    try {
      cfg::Tables tables([&](const std::string& name) {
        std::ifstream file(dir.Path() / (name + ".json"));
        return cfg::Json::parse(file);
      });
    } catch (const cfg::SerializationException& e) {
      refused = e.what();
    }
    EXPECT_EQ(refused, fault) << "the loader";
    auto lines = Lines(TableCheck::CheckFolder(dir.Path()));
    // The check gives the loader's own text with the file name in front. It must be the only line,
    // so one bad value may not set off further complaints.
    EXPECT_EQ(lines, std::vector<std::string>{std::string(c.table) + ".json: " + fault}) << "the check";
  }
}

// A table too large for any screen is refused at once, before its records are read: a file
// above the size a table may have, or more records than a table may hold.
TEST(TableCheck, OversizedTablesAreRefusedWholeAndAtOnce) {
  const auto shipped = std::filesystem::path(QUILLET_SOURCE_DIR) / "content" / "TableDatas";
  // Each case breaks one limit only. 10001 records are one too many, but at under 80 bytes each
  // they stay far below 4194304 bytes. 9000 records are allowed, but 500 spaces after each make at
  // least 4500000 bytes.
  const struct {
    size_t rows;
    std::string padding, problem;
  } cases[] = {
      {10001, "", "TplMap.json: TplMap: 10001 records, more than a table may hold (10000)"},
      {9000, std::string(500, ' '), "more than a table file may have (4194304)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    TempFolder dir;
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
      std::filesystem::copy(entry.path(), dir.Path() / entry.path().filename());
    std::string rows = "[";
    // The rows are valid in themselves: Type runs from 1 without repeats, and the padding is white
    // space that JSON permits between values. Only the size of the table can be at fault.
    for (size_t i = 0; i < c.rows; ++i)
      rows += (i ? "," : "") + std::string("{\"Type\":") + std::to_string(i + 1) +
              ",\"Complete\":[0,0],\"Row\":3,\"Col\":3,\"Obstacle\":0,\"RewardTime\":8}" + c.padding;
    dir.Write("TplMap.json", rows + "]");
    auto lines = Lines(TableCheck::CheckFolder(dir.Path()));
    // A single line shows that the table was refused as a whole, with no problems listed for its
    // records.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find(c.problem), std::string::npos) << lines[0];
  }
}
