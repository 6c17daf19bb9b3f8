// Reading the four tables from JSON: kinds, order, duplicates, the one-record rule and the
// error locations designers see.
#include <gtest/gtest.h>

#include <map>

#include "tables/cfg/SerializationException.h"
#include "tables/cfg/Tables.h"

using cfg::Json;

namespace {

// Each default text is a valid table, so a test can replace one of them and know that any error
// comes from the text it changed. The sundry text holds exactly one record because its table
// refuses any other count.
const char* kLanguage = R"([{"Key":"Quillet_Text_01","Chinese":"最高：","English":"Best: "}])";
const char* kMap = R"([
  {"Type":1,"Complete":[0,0],"Row":4,"Col":4,"Obstacle":0,"RewardTime":20},
  {"Type":2,"Complete":[1,3],"Row":5,"Col":5,"Obstacle":2,"RewardTime":25}])";
const char* kPieces = R"([{"Type":1,"Complete":[0,999],"Shape":[[2,5],[3,5]]}])";
const char* kSundry =
    R"([{"JigsawUnitRefreshTime":5,"EachMapJigsawUnitReward":3,"InitOneJigsawUnit":1,"GameTime":60,"OptionalNumber":3}])";

// A loader over in-memory texts that records the order it was asked in.
struct FakeFiles {
  // The names here are the file names the loader is asked for. They differ from the names in
  // Dictionary(): JigsawUnit here is "Tpl.JigsawUnit" there, and TplMap is "Tpl.Map".
  std::map<std::string, std::string> texts{
      {"TplLanguage", kLanguage}, {"TplMap", kMap}, {"JigsawUnit", kPieces}, {"TplSundry", kSundry}};
  std::vector<std::string> asked;
  // The returned function captures this, so the FakeFiles object must outlive each call of it. A
  // name that is not in the map makes at() throw std::out_of_range, which BuildError does not
  // catch, so a request for an unexpected file fails the test.
  cfg::JsonLoader Loader() {
    return [this](const std::string& name) {
      asked.push_back(name);
      return Json::parse(texts.at(name));
    };
  }
};

// Returns the message of the SerializationException, or an empty string when the whole set builds.
// Any other exception type passes through and fails the calling test.
std::string BuildError(FakeFiles& files) {
  try {
    cfg::Tables tables(files.Loader());
  } catch (const cfg::SerializationException& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(CfgTables, BuildsAllTablesInFixedOrder) {
  FakeFiles files;
  cfg::Tables tables(files.Loader());
  // The comparison covers the full list, so a table that is loaded twice, left out or moved shows
  // up here.
  EXPECT_EQ(files.asked, (std::vector<std::string>{"TplLanguage", "TplMap", "JigsawUnit", "TplSundry"}));

  ASSERT_EQ(tables.Map()->DataList().size(), 2u);
  EXPECT_EQ(tables.Map()->DataList()[0]->Type, 1);
  EXPECT_EQ(tables.Map()->DataList()[1]->Type, 2);
  // Get and operator[] take the record's Type as key, not its position: key 2 finds the record at
  // index 1, and [2] would be past the end of this two-record list if it were an index.
  EXPECT_EQ(tables.Map()->Get(2)->Complete, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ((*tables.Map())[2]->Obstacle, 2);
  // For an absent key GetOrDefault answers nullptr while Get throws, so callers choose between
  // testing a pointer and catching std::out_of_range.
  EXPECT_EQ(tables.Map()->GetOrDefault(7), nullptr);
  EXPECT_THROW(tables.Map()->Get(7), std::out_of_range);
  EXPECT_EQ(tables.JigsawUnit()->Get(1)->Shape, (std::vector<std::vector<int32_t>>{{2, 5}, {3, 5}}));
  EXPECT_EQ(tables.Language()->Get("Quillet_Text_01")->English, "Best: ");
  EXPECT_EQ(tables.Sundry()->GameTime(), 60);
  EXPECT_EQ(tables.Sundry()->OptionalNumber(), 3);

  for (const char* name : {"Tpl.Language", "Tpl.Map", "Tpl.JigsawUnit", "Tpl.Sundry"})
    EXPECT_NE(tables.Dictionary().at(name), nullptr) << name;
}

TEST(CfgTables, MemberOrderIsFreeAndUnknownMembersAreIgnored) {
  // The members arrive in the reverse of their printed order with an extra Note. ToString writes
  // its own fixed order, so the result shows that values were matched by name and that Note was
  // dropped.
  auto r = cfg::Tpl::TplMap::DeserializeTplMap(Json::parse(
      R"({"RewardTime":9,"Note":"ignored","Obstacle":1,"Col":3,"Row":2,"Complete":[4,5],"Type":8})"));
  EXPECT_EQ(r->ToString(), "{ Type:8,Complete:[4,5],Row:2,Col:3,Obstacle:1,RewardTime:9,}");
}

TEST(CfgTables, ObjectRootIsWalkedInFileOrder) {
  // An object may stand in for the root array. Its member names are not the record keys: "z" and
  // "a" only carry records of Type 5 and 3. A parser that sorted members would put "a" first and
  // give 3, 5 instead of 5, 3.
  cfg::Tpl::Map map(
      Json::parse(R"({"z":{"Type":5,"Complete":[0,1],"Row":1,"Col":1,"Obstacle":0,"RewardTime":1},
                                    "a":{"Type":3,"Complete":[2,3],"Row":1,"Col":1,"Obstacle":0,"RewardTime":1}})"));
  ASSERT_EQ(map.DataList().size(), 2u);
  EXPECT_EQ(map.DataList()[0]->Type, 5);
  EXPECT_EQ(map.DataList()[1]->Type, 3);
}

TEST(CfgTables, EmptyMapTableHasNoRecords) {
  // An empty array is a valid map table, unlike the sundry table, where the same text is an error
  // because one record is required.
  cfg::Tpl::Map map(Json::parse("[]"));
  EXPECT_TRUE(map.DataList().empty());
  EXPECT_EQ(map.GetOrDefault(1), nullptr);
}

TEST(CfgTables, ErrorsNameFileRecordAndMember) {
  // The expected texts follow one pattern: file name, record index, member, then element index,
  // all counted from 0. "TplMap[0].Complete[1]" is thus the second number of Complete in the first
  // record. A fault of the whole table, such as a wrong record count, carries the file name alone.
  struct Case {
    const char* file;
    const char* text;
    const char* expected;
  } cases[] = {
      {"TplMap",
       R"([{"Type":1,"Complete":[0,0],"Row":4,"Col":4,"Obstacle":0,"RewardTime":20},
           {"Type":2,"Complete":3,"Row":4,"Col":4,"Obstacle":0,"RewardTime":20}])",
       "TplMap[1].Complete: expected an array, found a number"},
      {"TplMap", R"([{"Type":1,"Complete":[0,"x"],"Row":4,"Col":4,"Obstacle":0,"RewardTime":20}])",
       "TplMap[0].Complete[1]: expected a number, found a string"},
      {"TplMap", R"([{"Type":1,"Complete":[0,1],"Col":4,"Obstacle":0,"RewardTime":20}])",
       "TplMap[0].Row: missing"},
      {"TplMap", R"([{"Type":1,"Complete":[0,1],"Row":"4","Col":4,"Obstacle":0,"RewardTime":20}])",
       "TplMap[0].Row: expected a number, found a string"},
      {"TplMap", R"([{"Type":1,"Complete":[0,1],"Row":4000000000,"Col":4,"Obstacle":0,"RewardTime":20}])",
       "TplMap[0].Row: 4000000000 is outside the 32-bit integer range"},
      {"TplMap",
       R"([{"Type":1,"Complete":[0,0],"Row":4,"Col":4,"Obstacle":0,"RewardTime":20},
           {"Type":1,"Complete":[1,1],"Row":4,"Col":4,"Obstacle":0,"RewardTime":20}])",
       "TplMap[1].Type: duplicate key 1 (first used by record 0)"},
      {"TplMap", R"([3])", "TplMap[0]: expected an object"},
      {"TplMap", R"(5)", "TplMap: expected an array of records, found a number"},
      {"JigsawUnit", R"([{"Type":1,"Complete":[0,1],"Shape":[[1,2],3]}])",
       "JigsawUnit[0].Shape[1]: expected an array, found a number"},
      {"TplLanguage", R"([{"Key":"a","Chinese":1,"English":"b"}])",
       "TplLanguage[0].Chinese: expected a string, found a number"},
      {"TplLanguage", R"([{"Key":"a","Chinese":"x","English":"b"},{"Key":"a","Chinese":"y","English":"c"}])",
       "TplLanguage[1].Key: duplicate key \"a\" (first used by record 0)"},
      {"TplSundry", R"([])", "TplSundry: table mode=one, but size != 1"},
      {"TplSundry", R"({"JigsawUnitRefreshTime":5})", "TplSundry: expected an array holding one record"},
      {"TplSundry",
       R"([{"JigsawUnitRefreshTime":5,"EachMapJigsawUnitReward":3,"InitOneJigsawUnit":1,"GameTime":60}])",
       "TplSundry[0].OptionalNumber: missing"},
  };
  // A fresh FakeFiles for each case keeps one broken text from leaking into the next. The messages
  // are compared whole, so any change of wording in the readers has to be repeated in the list
  // above.
  for (const auto& c : cases) {
    FakeFiles files;
    files.texts[c.file] = c.text;
    std::string error = BuildError(files);
    EXPECT_EQ(error, c.expected) << c.file << " " << c.text;
  }
}

TEST(CfgTables, TwoSundryRecordsAreRefused) {
  FakeFiles files;
  // Splices two copies of the record into one array. kSundry + 1 skips the opening bracket and
  // pop_back drops the closing one, leaving "[{...}"; the second copy is added after a comma with
  // its closing bracket kept, which gives "[{...},{...}]".
  files.texts["TplSundry"] = std::string("[") + (kSundry + 1);
  files.texts["TplSundry"].pop_back();
  files.texts["TplSundry"] += std::string(",") + (kSundry + 1);
  EXPECT_EQ(BuildError(files), "TplSundry: table mode=one, but size != 1");
}

TEST(CfgTables, DiagnosticTexts) {
  // The printed form keeps a comma after the last member, but nested lists have none after their
  // last element.
  EXPECT_EQ(cfg::Tpl::TplLanguage("K", "中", "E").ToString(), "{ Key:K,Chinese:中,English:E,}");
  EXPECT_EQ(cfg::Tpl::TplJigsawUnit(2, {0, 5}, {{1, 10}, {2, 0}}).ToString(),
            "{ Type:2,Complete:[0,5],Shape:[[1,10],[2,0]],}");
  EXPECT_EQ(
      cfg::Tpl::TplSundry(5, 3, 1, 60, 3).ToString(),
      "{ "
      "JigsawUnitRefreshTime:5,EachMapJigsawUnitReward:3,InitOneJigsawUnit:1,GameTime:60,OptionalNumber:3,}");
  // An empty list prints as [] and a negative number keeps its sign.
  EXPECT_EQ(cfg::Tpl::TplMap(1, {}, 4, 5, 0, -2).ToString(),
            "{ Type:1,Complete:[],Row:4,Col:5,Obstacle:0,RewardTime:-2,}");
}

TEST(CfgTables, TypeIds) {
  // The ids are compared with fixed literals, so changing one fails here even if all the code
  // agrees on the new value.
  EXPECT_EQ(cfg::Tpl::TplLanguage("", "", "").GetTypeId(), 972126506);
  EXPECT_EQ(cfg::Tpl::TplMap(0, {}, 0, 0, 0, 0).GetTypeId(), -266673078);
  EXPECT_EQ(cfg::Tpl::TplJigsawUnit(0, {}, {}).GetTypeId(), -1078455721);
  EXPECT_EQ(cfg::Tpl::TplSundry(0, 0, 0, 0, 0).GetTypeId(), 1422116401);
}

// A whole number written with a point reads as that number; a fraction is refused, naming it.
TEST(CfgTables, FractionsInIntegerFieldsAreRefused) {
  // JSON parses 5.0 as a floating-point value, so the reader has to accept it by its value and not
  // by how it was stored.
  auto r = cfg::Tpl::TplSundry::DeserializeTplSundry(Json::parse(
      R"({"JigsawUnitRefreshTime":5.0,"EachMapJigsawUnitReward":2,"InitOneJigsawUnit":1,"GameTime":60,"OptionalNumber":3})"));
  EXPECT_EQ(r->JigsawUnitRefreshTime, 5);
  try {
    cfg::Tpl::TplMap::DeserializeTplMap(
        Json::parse(R"({"Type":1,"Complete":[0,0],"Row":3.5,"Col":3,"Obstacle":0,"RewardTime":8})"));
    // Without this line the test would pass unnoticed if 3.5 were rounded or cut to an integer.
    ADD_FAILURE() << "Row 3.5 was read";
  } catch (const cfg::SerializationException& e) {
    // The record is read directly and not through a table, so there is no file name or index to
    // put in front and the location starts at the dot.
    EXPECT_STREQ(e.what(), ".Row: 3.5 is not a whole number");
  }
}
