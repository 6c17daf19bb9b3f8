#pragma once
// Reads the table texts of the content the catalog serves now: every text labelled
// "TableDatas", by key. Shared by the table service's start-up and the check of content
// before the boot layer switches to it, so both read the same texts the same way.
#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace TableTextLoad {

struct Texts {
  std::vector<std::string> m_Keys;    // every key labelled "TableDatas"
  std::vector<std::string> m_Loaded;  // keys of the texts that loaded, in order
  std::vector<std::string> m_Texts;   // their texts
};

// Frame task filling `out`; no keys means the content has no tables.
engine::Task Load(Texts* out);

// Frame task: the first reason the tables of the current content cannot be loaded by the
// game, in `fault` (left empty when they load).
engine::Task CheckCurrent(std::string* fault);

}  // namespace TableTextLoad
