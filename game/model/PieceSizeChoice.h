#pragma once
// The weighted choice of a tray piece's cell count from the piece table.
#include <memory>
#include <vector>

#include "tables/cfg/Tpl/TplJigsawUnit.h"

namespace PieceSizeChoice {

// The cell count for a run that has completed `completeNum` maps: the first record whose
// Complete range holds the count (or the last record) with a positive total weight chooses
// among its [cell count, weight] pairs; 2 when no record yields one.
int32_t Choose(const std::vector<std::shared_ptr<cfg::Tpl::TplJigsawUnit>>& records, int32_t completeNum);

// Whether a [low, high] range holds the count; a malformed range holds nothing.
bool InRange(const std::vector<int32_t>& complete, int32_t count);

}  // namespace PieceSizeChoice
