/*
 * Collects each failure found in a table folder as an entry of one report and carries on to the
 * next check. A Checker serves a single call: Run goes through the language, map, piece, sundry
 * and version files in turn, each check appends to m_Report, and the report is moved out at the
 * end. Keyed tables go through ReadRecords, which builds records one at a time and lets their
 * constructors refuse bad fields. The checks then add what a single record cannot know, such as
 * duplicate keys, texts the game needs, or obstacle counts the generator fails to place.
 */
#include "tools/tables/TableCheck.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "base/Files.h"
#include "game/model/GameTextKeys.h"
#include "game/model/ObstacleRules.h"
#include "game/model/PieceGrowth.h"
#include "game/model/UT_CommonTool.h"
#include "tables/TableVersionInfo.h"
#include "tables/cfg/Json.h"
#include "tables/cfg/SerializationException.h"
#include "tables/cfg/TableSetRules.h"
#include "tables/cfg/TableText.h"
#include "tables/cfg/Tpl/TableLimits.h"
#include "tables/cfg/Tpl/TplJigsawUnit.h"
#include "tables/cfg/Tpl/TplLanguage.h"
#include "tables/cfg/Tpl/TplMap.h"
#include "tables/cfg/Tpl/TplSundry.h"
#include "tools/tables/ObstacleCapacity.h"

namespace TableCheck {

// An empty Where drops out with its separator: "TplMap.json: message" against "TplMap.json:
// TplMap[3].Obstacle: message".
std::string Problem::ToString() const {
  std::string s = File + ": ";
  if (!Where.empty()) s += Where + ": ";
  return s + Message;
}

namespace {

using cfg::Json;
static_assert(PieceGrowth::kMinCells == cfg::Tpl::TableLimits::kMinPieceCells &&
                  PieceGrowth::kMaxCells == cfg::Tpl::TableLimits::kMaxPieceCells,
              "the piece table and piece growth must agree on piece sizes");

class Checker {
 public:
  Checker(std::filesystem::path dir, std::filesystem::path contentRoot)
      : m_Dir(std::move(dir)), m_ContentRoot(std::move(contentRoot)) {}

  // No check uses another's result, so the order only sets the order of problems in the report.
  // The report is moved out, so a Checker is good for one Run.
  Report Run() {
    CheckLanguage();
    CheckMap();
    CheckPieces();
    CheckSundry();
    CheckVersions();
    return std::move(m_Report);
  }

 private:
  void Add(const std::string& file, std::string where, std::string message) {
    m_Report.Problems.push_back({file, std::move(where), std::move(message)});
  }

  // The missing file is reported here; callers just return on an empty result and must not add a
  // second problem.
  std::optional<std::string> ReadText(const std::string& file) {
    auto text = base::ReadFile((m_Dir / file).string());
    if (!text) Add(file, "", "missing (looked in " + m_Dir.string() + ")");
    return text;
  }

  // Empty for an unreadable file as well as for text that does not parse; both are already
  // reported by then.
  std::optional<Json> ReadJson(const std::string& file) {
    auto text = ReadText(file);
    if (!text) return std::nullopt;
    try {
      return cfg::ParseTableText("", *text);
    } catch (const cfg::SerializationException& e) {
      Add(file, "", e.Problem());
      return std::nullopt;
    }
  }

  // Reads every record of a keyed table on its own, so one bad record does not hide the next.
  template <class TRecord, class TKey>
  // Nothing when the file itself cannot be read as a table.
  std::optional<std::vector<std::pair<size_t, std::shared_ptr<TRecord>>>> ReadRecords(
      const std::string& table, const char* keyName, std::function<TKey(const TRecord&)> keyOf) {
    // The index in the file travels with the record because refused records leave gaps: if record
    // 1 of 3 is bad, the result holds indexes 0 and 2, and later messages still name the right
    // one.
    std::vector<std::pair<size_t, std::shared_ptr<TRecord>>> out;
    const std::string file = table + ".json";
    auto root = ReadJson(file);
    if (!root) return std::nullopt;
    // These point into *root, which therefore has to stay alive and unchanged until the loop below
    // is done.
    std::vector<const Json*> children;
    try {
      children = cfg::JsonRead::Children(*root);
    } catch (const cfg::SerializationException& e) {
      Add(file, table, e.Problem());
      return std::nullopt;
    }
    // Checked before any record is built, so an oversized table costs one message and no further
    // work.
    if (children.size() > cfg::Tpl::TableLimits::kMaxRecords) {
      Add(file, table,
          std::to_string(children.size()) + " records, more than a table may hold (" +
              std::to_string(cfg::Tpl::TableLimits::kMaxRecords) + ")");
      return std::nullopt;
    }
    // Unlike the limit above, a wrong count does not stop the reading.
    if (auto problem = cfg::TableSetRules::CountProblem(table, children.size())) Add(file, table, *problem);
    // Keeps the first user of each key. If records 0, 1 and 2 share a key, both 1 and 2 are
    // reported as duplicates of 0.
    std::map<TKey, size_t> firstIndex;
    for (size_t i = 0; i < children.size(); ++i) {
      try {
        // The constructor throws on a bad field before the key is registered, so a later record
        // with the same key is not called a duplicate of a refused one.
        auto record = std::make_shared<TRecord>(*children[i]);
        TKey key = keyOf(*record);
        auto [it, added] = firstIndex.emplace(key, i);
        if (!added) {
          Add(file, Where(table, i, keyName),
              "duplicate key, first used by record " + std::to_string(it->second));
          continue;
        }
        out.emplace_back(i, std::move(record));
      } catch (const cfg::SerializationException& e) {
        Add(file, table + "[" + std::to_string(i) + "]" + e.Where(), e.Problem());
      }
    }
    return out;
  }

  // Where("TplMap", 3, "Obstacle") gives "TplMap[3].Obstacle"; an empty member gives just
  // "TplMap[3]".
  static std::string Where(const std::string& table, size_t index, const std::string& member) {
    return table + "[" + std::to_string(index) + "]" + (member.empty() ? "" : "." + member);
  }

  void CheckLanguage() {
    const std::string table = "TplLanguage", file = table + ".json";
    auto records = ReadRecords<cfg::Tpl::TplLanguage, std::string>(
        table, "Key", [](const cfg::Tpl::TplLanguage& r) { return r.Key; });
    if (!records) return;
    // ReadRecords has already dropped duplicates, so emplace finds a free place for every record
    // here.
    std::map<std::string, std::pair<size_t, std::shared_ptr<cfg::Tpl::TplLanguage>>> byKey;
    for (auto& [i, r] : *records) byKey.emplace(r->Key, std::make_pair(i, r));
    std::vector<std::string_view> used(GameTextKeys::All.begin(), GameTextKeys::All.end());
    used.insert(used.end(), GameTextKeys::Screens.begin(), GameTextKeys::Screens.end());
    for (std::string_view keyView : used) {
      std::string key(keyView);
      auto it = byKey.find(key);
      if (it == byKey.end()) {
        Add(file, table, "text key \"" + key + "\" used by the game is missing");
        continue;
      }
      auto& [i, r] = it->second;
      if (r->Chinese.empty()) Add(file, Where(table, i, "Chinese"), "text of \"" + key + "\" is empty");
      if (r->English.empty()) Add(file, Where(table, i, "English"), "text of \"" + key + "\" is empty");
    }
    for (const auto& [key, user] : TemplateKeys()) {
      auto it = byKey.find(key);
      if (it == byKey.end()) {
        Add(file, table, "text key \"" + key + "\" used by " + user + " is missing");
        continue;
      }
      auto& [i, r] = it->second;
      // One problem per template key: if both texts are empty, the one named is Chinese.
      if (r->Chinese.empty() || r->English.empty())
        Add(file, Where(table, i, r->Chinese.empty() ? "Chinese" : "English"),
            "text of \"" + key + "\" (used by " + user + ") is empty");
    }
  }

  // Every "I18NKey" of the object templates under the content root, with the first template
  // that uses it.
  std::map<std::string, std::string> TemplateKeys() {
    std::map<std::string, std::string> keys;
    // Having no content root is allowed and simply means there are no template keys to look up.
    if (m_ContentRoot.empty() || !std::filesystem::is_directory(m_ContentRoot)) return keys;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(m_ContentRoot, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_regular_file() && it->path().extension() == ".prefab") files.push_back(it->path());
    }
    // Directory order is unspecified. Sorting makes the template named in a message the same on
    // every machine, since emplace below keeps the first user of a key.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
      std::ifstream in(path, std::ios::binary);
      // With exceptions turned off, a syntax error comes back as a discarded value.
      Json root = Json::parse(in, nullptr, false);
      if (root.is_discarded()) continue;  // templates are checked by the content build
      std::string user = std::filesystem::relative(path, m_ContentRoot, ec).generic_string();
      // Walks the whole tree with an explicit stack, so a key is found at any depth without
      // recursion. The pointers stay valid because root is not modified.
      std::vector<const Json*> stack{&root};
      while (!stack.empty()) {
        const Json* node = stack.back();
        stack.pop_back();
        if (node->is_object()) {
          for (auto& [name, value] : node->items()) {
            // Only non-empty strings count as keys. The value is pushed whatever its name; plain
            // values are popped again without effect.
            if (name == "I18NKey" && value.is_string() && !value.get<std::string>().empty())
              keys.emplace(value.get<std::string>(), user);
            stack.push_back(&value);
          }
        } else if (node->is_array()) {
          for (const auto& value : *node) stack.push_back(&value);
        }
      }
    }
    return keys;
  }

  void CheckMap() {
    const std::string table = "TplMap", file = table + ".json";
    auto records = ReadRecords<cfg::Tpl::TplMap, int32_t>(table, "Type",
                                                          [](const cfg::Tpl::TplMap& r) { return r.Type; });
    if (!records) return;
    // Field ranges are the records' own (their constructors refuse what is outside); what is
    // left is whether generation can place the obstacles.
    bool hasFirst = false;
    for (auto& [i, r] : *records) {
      // Set before the size test below, so a first board that is too large to check still counts
      // as present.
      hasFirst |= r->Type == cfg::TableSetRules::kFirstBoardType;
      auto most = MaxObstacles(r->Row, r->Col);
      std::string board = std::to_string(r->Row) + " x " + std::to_string(r->Col);
      if (!most) {
        Add(file, Where(table, i, "Row"),
            "board " + board + " is too large to check (shorter side above " +
                std::to_string(ObstacleCapacity::kMaxSearchSide) + ")");
        continue;
      }
      m_Report.Notes.push_back(Where(table, i, "") + " (Type " + std::to_string(r->Type) + "): board " +
                               board + ", " + std::to_string(r->Obstacle) + " obstacles, at most " +
                               std::to_string(*most));
      // The theoretical ceiling comes first and trials run only within it. With a ceiling of 5, a
      // count of 6 is refused outright, while 5 goes on to the trial boards, where a single
      // failure is enough for a problem.
      if (r->Obstacle > *most) {
        Add(file, Where(table, i, "Obstacle"),
            std::to_string(r->Obstacle) + " obstacles on a " + board +
                " board; the spacing rules admit at most " + std::to_string(*most));
      } else if (int failed = FailedTrials(r->Row, r->Col, r->Obstacle); failed > 0) {
        Add(file, Where(table, i, "Obstacle"),
            std::to_string(r->Obstacle) + " obstacles on a " + board + " board: generation gave up on " +
                std::to_string(failed) + " of " + std::to_string(kTrials) +
                " trial boards; admitted in theory, but too tight to place at random");
      }
    }
    // With no accepted record the first-board rule is not asked, so a table whose records all
    // failed does not get this problem on top.
    if (!records->empty())
      if (auto problem = cfg::TableSetRules::FirstBoardProblem(hasFirst)) Add(file, table, *problem);
  }

  // Random placement reaches counts near the theoretical maximum only by rare luck. Trial
  // boards with a fixed seed sequence keep the check repeatable.
  static constexpr int kTrials = 20;
  // Both are remembered per board: a table repeats few board sizes, and the check stays
  // linear in the number of records.
  std::optional<int> MaxObstacles(int rows, int cols) {
    // "added" decides whether to compute, not the value, because an empty result is a valid answer
    // too (board too large) and is remembered like any other.
    auto [it, added] = m_Capacity.try_emplace({rows, cols});
    if (added) it->second = ObstacleCapacity::MaxObstacles(rows, cols);
    return it->second;
  }
  int FailedTrials(int rows, int cols, int obstacles) {
    if (obstacles <= 0) return 0;
    // The obstacle count is part of the key, as the same board can pass with few obstacles and
    // fail with more.
    auto [it, added] = m_Failed.try_emplace({rows, cols, obstacles}, 0);
    if (added) it->second = PlaceTrials(rows, cols, obstacles);
    return it->second;
  }
  static int PlaceTrials(int rows, int cols, int obstacles) {
    // Seeds restart at 1 for every board and count, so a result does not depend on which records
    // were checked before. The lambda refers to this variable, so it must be declared ahead of the
    // seed source.
    int32_t seed = 1;
    UT_CommonTool::ScopedSeedSource seeds([&] { return seed++; });
    int failed = 0;
    for (int t = 0; t < kTrials; ++t) failed += !ObstacleRules::Place(rows, cols, obstacles).Complete;
    return failed;
  }

  // Called for the problems it reports, duplicate Type values included; the records themselves are
  // dropped.
  void CheckPieces() {
    // Shapes and weights are checked by the records themselves.
    ReadRecords<cfg::Tpl::TplJigsawUnit, int32_t>("JigsawUnit", "Type",
                                                  [](const cfg::Tpl::TplJigsawUnit& r) { return r.Type; });
  }

  void CheckSundry() {
    const std::string table = "TplSundry", file = table + ".json";
    auto root = ReadJson(file);
    if (!root) return;
    if (!root->is_array() || root->size() != 1) {
      Add(file, table, "table mode=one, but size != 1");
      return;
    }
    try {
      // Built only so that its constructor can refuse bad fields.
      cfg::Tpl::TplSundry s((*root)[0]);
    } catch (const cfg::SerializationException& e) {
      Add(file, table + "[0]" + e.Where(), e.Problem());
    }
  }

  void CheckVersions() {
    const std::string file = "TableVersionInfo.json";
    auto text = ReadText(file);
    if (!text) return;
    std::string error;
    // Parse can fail and leave the error text empty, which is why a default message is supplied
    // below.
    auto info = TableVersionInfo::Parse(*text, &error);
    if (!info) {
      Add(file, "", error.empty() ? "holds no version record" : error);
      return;
    }
    for (auto& [name, version] : info->Versions) {
      // One dash, something before it and only digits after it: "ab12-7" passes, while "-7",
      // "ab-", "a-1-2" and "ab-7x" fail. The length test is needed because the digit search finds
      // nothing wrong with an empty tail. The part before the dash is not examined further.
      auto dash = version.find('-');
      bool ok = dash != std::string::npos && dash > 0 && version.find('-', dash + 1) == std::string::npos &&
                dash + 1 < version.size() &&
                version.find_first_not_of("0123456789", dash + 1) == std::string::npos;
      if (!ok) Add(file, "Versions." + name, "\"" + version + "\" is not of the form hash-number");
    }
  }

  std::filesystem::path m_Dir;
  std::filesystem::path m_ContentRoot;
  Report m_Report;
  std::map<std::pair<int, int>, std::optional<int>> m_Capacity;
  std::map<std::tuple<int, int, int>, int> m_Failed;
};

}  // namespace

// For a folder of another name the root stays empty, which switches the template texts off. The
// path is made absolute because the parent of a bare "TableDatas" would be empty as well.
Report CheckFolder(const std::filesystem::path& dir) {
  std::filesystem::path root;
  if (std::filesystem::absolute(dir).lexically_normal().filename() == "TableDatas")
    root = std::filesystem::absolute(dir).lexically_normal().parent_path();
  return Checker(dir, root).Run();
}

Report CheckFolder(const std::filesystem::path& dir, const std::filesystem::path& contentRoot) {
  return Checker(dir, contentRoot).Run();
}

}  // namespace TableCheck
