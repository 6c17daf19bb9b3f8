#pragma once
// Tables whose downloaded copy may replace the shipped one. Empty: every table is read
// from the shipped texts.
#include <string>
#include <vector>

class TableNeedRemote {
 public:
  static inline std::vector<std::string> Tpls;
};
