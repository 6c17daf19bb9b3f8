// The table service: loading the shipped texts, version comparison, text lookup and the
// language switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/AppInfo.h"
#include "engine/core/Console.h"
#include "engine/core/Prefs.h"
#include "tables/SH_TableData.h"
#include "tables/TableNeedRemote.h"
#include "tables/cfg/SerializationException.h"

namespace {

using Orv_Runtime::Language;

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The shipped table folder read as the catalog would hand it over: keys and texts.
struct ShippedTexts {
  // The two lists run in parallel: texts[i] belongs to keys[i], so entries have to be added or
  // removed in both. The order is fixed too, with TplMap at index 1, which a test below relies on.
  std::vector<std::string> keys, texts;
  ShippedTexts() {
    auto dir = std::filesystem::path(QUILLET_SOURCE_DIR) / "content" / "TableDatas";
    for (const char* name : {"TplLanguage", "TplMap", "JigsawUnit", "TplSundry", "TableVersionInfo"}) {
      keys.push_back(std::string("TableDatas/") + name + ".json");
      texts.push_back(ReadFile(dir / (std::string(name) + ".json")));
    }
  }
  // The constructor puts each name in once, so the text is moved at most once. A name that is not
  // in the list changes nothing.
  void Replace(const std::string& name, std::string text) {
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i] == "TableDatas/" + name + ".json") texts[i] = std::move(text);
  }
};

class SH_TableDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the name of the running test, so files cached by one test are not seen by
    // another.
    m_Dir =
        std::filesystem::temp_directory_path() /
        ("quillet-tables-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(m_Dir);
    std::filesystem::create_directories(m_Dir);
    engine::AppInfo::SetPersistentDataPath(m_Dir.string());
    // Reloading after the path change keeps preferences held from an earlier test out of this one.
    engine::Prefs::Reload();
    // The sink captures this fixture, so TearDown has to put the previous one back before the
    // fixture is destroyed. Lines of other levels are dropped while it is in place.
    m_PreviousSink = engine::Console::SetSink([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error) m_Errors.push_back(line);
      if (level == engine::LogLevel::Warning) m_Warnings.push_back(line);
    });
  }
  void TearDown() override {
    engine::Console::SetSink(m_PreviousSink);
    // The language and the list of remote tables are static, so they are put back by hand for the
    // next test.
    SH_TableData::CurLanguage = Language::Chinese;
    TableNeedRemote::Tpls.clear();
    std::filesystem::remove_all(m_Dir);
  }
  std::filesystem::path m_Dir;
  std::vector<std::string> m_Errors, m_Warnings;
  engine::Console::Sink m_PreviousSink;
};

}  // namespace

TEST_F(SH_TableDataTest, LoadsShippedTablesAndDropsTheTexts) {
  SH_TableData service;
  // Checked before any loading: constructing the service is enough to create the cache folder.
  EXPECT_TRUE(std::filesystem::is_directory(m_Dir / "TableVersion"));
  ShippedTexts shipped;
  service.InitializeFromTexts(shipped.keys, shipped.texts, "English");
  ASSERT_NE(service.Datas(), nullptr);
  EXPECT_EQ(service.Datas()->Map->DataList().front()->Type, 1);
  EXPECT_GT(service.Datas()->Sundry->GameTime(), 0);
  // Compares pointers, so Datas must hand out the very table owned by the built set and not a
  // second copy.
  EXPECT_EQ(service.Datas()->Origin->Map(), service.Datas()->Map);
  // The raw texts are held only while the tables are built.
  EXPECT_EQ(service.m_TableDataCache, nullptr);
  ASSERT_TRUE(service.m_BundleTableVersion.has_value());
  EXPECT_NE(service.m_BundleTableVersion->Find("TplMap"), nullptr);
  // Without a cached record the local version is the shipped one again.
  ASSERT_TRUE(service.m_LocalTableVersion.has_value());
  // Compares the complete lists of names and versions, order included.
  EXPECT_EQ(service.m_LocalTableVersion->Versions, service.m_BundleTableVersion->Versions);

  EXPECT_EQ(SH_TableData::CurLanguage, Language::English);
  // Loading with a language also stores it as a preference, under its name and not as a number.
  EXPECT_EQ(engine::Prefs::GetString("LanguageKey"), "English");
  EXPECT_EQ(service.GetI18nString("Quillet_Text_01"), "Best: ");
  EXPECT_TRUE(m_Errors.empty());
}

TEST_F(SH_TableDataTest, TextLookupFollowsTheLanguage) {
  SH_TableData service;
  ShippedTexts shipped;
  service.InitializeFromTexts(shipped.keys, shipped.texts, "Klingon");  // unknown: Chinese
  EXPECT_EQ(SH_TableData::CurLanguage, Language::Chinese);
  EXPECT_EQ(service.GetI18nString("Quillet_Text_01"), "最佳：");
  // The switch is static and takes effect on the next lookup, without loading the tables again.
  SH_TableData::ChangeLanguage(Language::English);
  EXPECT_EQ(service.GetI18nString("Quillet_Text_01"), "Best: ");
  // No text belongs to MaxNum, so the lookup gives an empty string although the key exists. An
  // empty result therefore does not prove that a key is missing; HasI18nString answers that.
  SH_TableData::ChangeLanguage(Language::MaxNum);
  EXPECT_EQ(service.GetI18nString("Quillet_Text_01"), "");
  EXPECT_TRUE(service.HasI18nString("Quillet_Text_01"));
  EXPECT_FALSE(service.HasI18nString("Quillet_Text_99"));
  EXPECT_EQ(service.GetI18nString("Quillet_Text_99"), "");
  // Persisted at once.
  engine::Prefs::Reload();
  // The reload drops values held in memory, so this one has to come from storage. It shows that
  // ChangeLanguage saves without a separate call.
  EXPECT_EQ(engine::Prefs::GetString("LanguageKey"), "MaxNum");
}

TEST_F(SH_TableDataTest, FirstTextOfANameWinsAndCountsAreChecked) {
  SH_TableData service;
  ShippedTexts shipped;
  // Same file name in another folder: texts are told apart by file name without the folder, so
  // this one competes with the shipped TplSundry and loses because it comes later. The sundry
  // table refuses an empty array, so using it would fail the load.
  shipped.keys.push_back("Other/TplSundry.json");
  shipped.texts.push_back("[]");  // would fail if it were used
  service.InitializeFromTexts(shipped.keys, shipped.texts);
  EXPECT_EQ(service.Datas()->Sundry->OptionalNumber(), 3);
  EXPECT_TRUE(m_Errors.empty());

  SH_TableData fewer;
  // Now there are seven keys but six texts. The mismatch is logged as one error, yet loading goes
  // on, because the tables themselves all arrived.
  shipped.keys.push_back("TableDatas/Extra.json");  // a key whose text did not arrive
  fewer.InitializeFromTexts(shipped.keys, shipped.texts);
  ASSERT_EQ(m_Errors.size(), 1u);
  // The searched words ask the reader to check for text assets with duplicate keys, so rewording
  // that log line breaks this test.
  EXPECT_NE(m_Errors[0].find("检查是否有重复key值的文本资源"), std::string::npos);
  EXPECT_NE(fewer.Datas(), nullptr);
}

TEST_F(SH_TableDataTest, BadShippedTablesAbortWithTheirName) {
  // The expected texts are only the start of the message. For invalid JSON the rest is the
  // parser's own explanation, which the test leaves open.
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  } cases[] = {
      {"TplMap", R"([{"Type":1,"Complete":1,"Row":3,"Col":3,"Obstacle":0,"RewardTime":1}])",
       "TplMap[0].Complete: expected an array, found a number"},
      {"TplSundry", "[{", "TplSundry: not valid JSON: "},
      {"TplMap", R"([{"Type":1,"Complete":[0,1],"Row":3,"Col":3,"Obstacle":1e400,"RewardTime":1}])",
       "TplMap: not valid JSON: "},  // a number beyond double range
      {"TableVersionInfo", "[1]", "TableVersionInfo: expected an object with a \"Versions\" member"},
  };
  for (const auto& c : cases) {
    SH_TableData service;
    ShippedTexts shipped;
    shipped.Replace(c.name, c.text);
    try {
      service.InitializeFromTexts(shipped.keys, shipped.texts);
      // Reached only if a bad text was accepted; without it such a case would be caught only by
      // the check on Datas below.
      ADD_FAILURE() << c.name;
    } catch (const cfg::SerializationException& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
    }
    // After a failed load there is no table set at all, not one holding the tables read before the
    // fault.
    EXPECT_EQ(service.Datas(), nullptr);
  }
  SH_TableData missing;
  ShippedTexts shipped;
  // Index 1 is TplMap. Key and text are both removed so that the counts still agree and the
  // exception comes from the missing table alone.
  shipped.keys.erase(shipped.keys.begin() + 1);
  shipped.texts.erase(shipped.texts.begin() + 1);
  EXPECT_THROW(missing.InitializeFromTexts(shipped.keys, shipped.texts), cfg::SerializationException);
}

TEST_F(SH_TableDataTest, CachedVersionRecordIsReadAndADamagedOneIgnored) {
  std::filesystem::create_directories(m_Dir / "TableVersion");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the service reads it.
  std::ofstream(m_Dir / "TableVersion" / "TableVersionInfo.json") << R"({"Versions":{"TplMap":"beef-9"}})";
  SH_TableData service;
  ShippedTexts shipped;
  service.InitializeFromTexts(shipped.keys, shipped.texts);
  ASSERT_TRUE(service.m_LocalTableVersion.has_value());
  // The cached record takes the place of the shipped one: edition 9 comes from the file written
  // above.
  EXPECT_EQ(*service.m_LocalTableVersion->Find("TplMap"), "beef-9");

  std::ofstream(m_Dir / "TableVersion" / "TableVersionInfo.json") << "{broken";
  SH_TableData damaged;
  damaged.InitializeFromTexts(shipped.keys, shipped.texts);
  // A damaged record leaves the local version empty; it does not fall back to the shipped version
  // as an absent record does. Loading still succeeds.
  EXPECT_FALSE(damaged.m_LocalTableVersion.has_value());
  EXPECT_NE(damaged.Datas(), nullptr);
  // The log is shared by both services, so a count of one also shows that reading the intact
  // record logged nothing.
  EXPECT_EQ(m_Errors.size(), 1u);
  // Names that are not plain table names never reach the file system.
  EXPECT_EQ(damaged.GetTplTableDataByCache("../TableVersion/TableVersionInfo"), std::nullopt);
  // The file is created first, so an empty answer can only come from the refused name and not from
  // a missing file.
  std::ofstream(m_Dir / "TableVersion" / "Tpl-Map.json") << "[]";
  EXPECT_EQ(damaged.GetTplTableDataByCache("Tpl-Map"), std::nullopt) << "the download side's name rule";
}

// A newer cached table that is damaged in any way: the game still starts on the shipped copy,
// says so, and the table counts as not fetched.
TEST_F(SH_TableDataTest, ADamagedCachedTableFallsBackToTheShippedCopy) {
  struct Case {
    const char* text;
    const char* fault;
  };
  // Three depths of damage: text that does not parse, JSON of the wrong shape, and a well-formed
  // record with a value out of range. In the second the root object is walked like a list, so its
  // string member becomes record 0 and the fault names TplMap[0].
  const Case cases[] = {
      {"[{\"Type\": 1,", "not valid JSON"},
      {R"({"not": "a table"})", "TplMap[0]: expected an object"},
      {R"([{"Type":1,"Complete":[0,0],"Row":30000,"Col":3,"Obstacle":0,"RewardTime":10}])",
       "TplMap[0].Row: 30000 is above the largest board side"},
  };
  ShippedTexts shipped;
  // The cached copy is considered because the table is listed here and because edition 999 in the
  // record below is newer than the shipped edition.
  TableNeedRemote::Tpls = {"TplMap"};
  std::filesystem::create_directories(m_Dir / "TableVersion");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    m_Warnings.clear();
    // Both files are written anew in each round, so every case starts from the same version
    // record.
    std::ofstream(m_Dir / "TableVersion" / "TableVersionInfo.json")
        << R"({"Versions":{"TplMap":"beef-999","TplLanguage":"beef-999"}})";
    std::ofstream(m_Dir / "TableVersion" / "TplMap.json") << c.text;
    SH_TableData service;
    ASSERT_NO_THROW(service.InitializeFromTexts(shipped.keys, shipped.texts));
    // The shipped table has 11 records, a count that none of the cached texts could give.
    EXPECT_EQ(service.Datas()->Map->DataList().size(), 11u) << "the shipped map table";
    ASSERT_EQ(m_Warnings.size(), 1u);
    EXPECT_NE(m_Warnings[0].find("cached table TplMap is damaged"), std::string::npos) << m_Warnings[0];
    EXPECT_NE(m_Warnings[0].find(c.fault), std::string::npos) << m_Warnings[0];
    // Only the damaged table loses its entry. An absent version compares as older than any
    // numbered one, so the next check asks for the table again, while TplLanguage keeps its
    // recorded version.
    EXPECT_EQ(service.m_LocalTableVersion->Find("TplMap"), nullptr) << "fetched again next time";
    EXPECT_NE(service.m_LocalTableVersion->Find("TplLanguage"), nullptr);
  }
  // A sound newer cached copy is taken.
  std::ofstream(m_Dir / "TableVersion" / "TplMap.json")
      << R"([{"Type":1,"Complete":[0,99],"Row":3,"Col":3,"Obstacle":0,"RewardTime":10}])";
  // Relies on the version record written in the last round, which still lists TplMap at edition
  // 999; only the table file was replaced.
  SH_TableData service;
  service.InitializeFromTexts(shipped.keys, shipped.texts);
  EXPECT_EQ(service.Datas()->Map->DataList().size(), 1u);
}

TEST(CompTableVersion, Cases) {
  auto info = [](std::vector<std::pair<std::string, std::string>> v) {
    TableVersionInfo i;
    i.Versions = std::move(v);
    return i;
  };
  // The names give the part before the dash and the edition. The last few are the odd ones: three
  // has two dashes, none has no entry for the table, and bad has an edition that is not a number.
  TableVersionInfo x100 = info({{"T", "x-100"}}), y200 = info({{"T", "y-200"}}),
                   x200 = info({{"T", "x-200"}}), three = info({{"T", "x-1-2"}}),
                   y100 = info({{"T", "y-100"}}), none = info({}), bad = info({{"T", "z-abc"}});
  // The result is 1 when a is newer, -1 when b is newer and 0 when neither is. Equal first parts
  // mean the same content, so x-100 against x-200 gives 0. Otherwise the edition decides: x-100
  // against y-200 gives -1, and x-100 against y-100 gives 0. A null pointer, a missing entry or a
  // non-numeric edition loses to a numbered one, while a text with three parts compares as 0 here.
  struct Case {
    const TableVersionInfo* a;
    const TableVersionInfo* b;
    int expected;
  } cases[] = {
      {nullptr, nullptr, 0}, {&x100, nullptr, 1}, {nullptr, &x100, -1}, {&x100, &x100, 0}, {&x100, &x200, 0},
      {&x100, &y200, -1},    {&y200, &x100, 1},   {&three, &y200, 0},   {&x100, &y100, 0}, {&x100, &none, 1},
      {&none, &x100, -1},    {&none, &none, 0},   {&bad, &x100, -1},    {&x100, &bad, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(SH_TableData::CompTableVersion(c.a, c.b, "T"), c.expected);

  // Editions are numbers, and every pair compares the same from both sides.
  std::vector<TableVersionInfo> all{x100,
                                    y200,
                                    x200,
                                    three,
                                    y100,
                                    none,
                                    bad,
                                    info({{"T", "y-0100"}}),
                                    info({{"T", "x-01"}}),
                                    info({{"T", "y-1"}}),
                                    info({{"T", "y-def"}})};
  EXPECT_EQ(SH_TableData::CompTableVersion(&all[7], &x100, "T"), 0) << "y-0100 is edition 100";
  EXPECT_EQ(SH_TableData::CompTableVersion(&all[8], &all[9], "T"), 0) << "x-01 and y-1 are edition 1";
  // The higher edition wins even though both are written with leading zeros: 100 against 1.
  EXPECT_EQ(SH_TableData::CompTableVersion(&all[7], &all[8], "T"), 1);
  // All 121 ordered pairs of the 11 entries are compared. Swapping the sides must flip the sign,
  // and an entry against itself must give 0, the only value equal to its own negative.
  for (auto& a : all)
    for (auto& b : all)
      EXPECT_EQ(SH_TableData::CompTableVersion(&a, &b, "T"), -SH_TableData::CompTableVersion(&b, &a, "T"))
          << a.ToJson() << " against " << b.ToJson();
}

TEST(TableVersionInfo, ParseAndWrite) {
  auto info = TableVersionInfo::Parse(R"({"Versions":{"TplMap":"a-1","JigsawUnit":"b-2"}})");
  ASSERT_TRUE(info.has_value());
  ASSERT_EQ(info->Versions.size(), 2u);
  // JigsawUnit would come first in a sorted list, so finding TplMap here shows that the order of
  // the file is kept.
  EXPECT_EQ(info->Versions[0].first, "TplMap");  // file order
  auto again = TableVersionInfo::Parse(info->ToJson());
  ASSERT_TRUE(again.has_value());
  // Writing and reading back has to preserve names, versions and their order.
  EXPECT_EQ(again->Versions, info->Versions);
  std::string error;
  EXPECT_FALSE(TableVersionInfo::Parse("null", &error).has_value());
  // A JSON null means there is no record, which is not a fault, so the result is empty and the
  // error text stays empty too. Callers can tell this from a damaged record by the message.
  EXPECT_EQ(error, "");
  // A version must be a string; a bare number refuses the whole record, and the message gives the
  // path to the entry.
  EXPECT_FALSE(TableVersionInfo::Parse(R"({"Versions":{"TplMap":3}})", &error).has_value());
  EXPECT_EQ(error, "Versions.TplMap: expected a string");
}
