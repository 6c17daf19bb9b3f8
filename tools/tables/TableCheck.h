#pragma once
// Checks a folder of table files for everything that would break or spoil a run, and
// reports every problem found in one pass, each naming its file, record and member.
#include <filesystem>
#include <string>
#include <vector>

namespace TableCheck {

struct Problem {
  std::string File;     // "TplMap.json"
  std::string Where;    // "TplMap[3].Obstacle", or "" for the whole file
  std::string Message;  // what is wrong

  std::string ToString() const;
};

struct Report {
  std::vector<Problem> Problems;
  std::vector<std::string> Notes;  // facts worth printing (obstacle ceilings per board)
  bool Ok() const { return Problems.empty(); }
};

// Checks the table files in `dir`. With a content root, the "I18NKey" texts of its object
// templates (*.prefab) must be in the language table too. A folder named "TableDatas" takes
// its parent as the content root when none is given.
Report CheckFolder(const std::filesystem::path& dir);
Report CheckFolder(const std::filesystem::path& dir, const std::filesystem::path& contentRoot);

}  // namespace TableCheck
