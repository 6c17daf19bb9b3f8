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

Report CheckFolder(const std::filesystem::path& dir);

}  // namespace TableCheck
