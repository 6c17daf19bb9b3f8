/*
 * Picks a cell count by weighted draw from the first usable record, going on to later records when
 * the weights of one give no valid total.
 */
#include "game/model/PieceSizeChoice.h"

#include <limits>

#include "game/model/UT_CommonTool.h"

namespace PieceSizeChoice {

bool InRange(const std::vector<int32_t>& complete, int32_t count) {
  return complete.size() >= 2 && complete[0] <= count && count <= complete[1];
}

int32_t Choose(const std::vector<std::shared_ptr<cfg::Tpl::TplJigsawUnit>>& records, int32_t completeNum) {
  for (size_t i = 0; i < records.size(); ++i) {
    const auto& record = *records[i];
    if (!InRange(record.Complete, completeNum) && i + 1 != records.size()) continue;
    int64_t total = 0;
    for (const auto& pair : record.Shape)
      if (pair.size() >= 2 && pair[1] > 0) total += pair[1];
    if (total <= 0 || total > std::numeric_limits<int32_t>::max()) continue;
    UT_Random random = UT_CommonTool::NewRandom();
    // Subtracting weights in turn gives each pair its share: with weights 3 and 1, draws 0 to 2
    // take the first pair and 3 takes the second.
    int64_t x = random.Next(0, static_cast<int32_t>(total));
    for (const auto& pair : record.Shape) {
      if (pair.size() < 2 || pair[1] <= 0) continue;
      x -= pair[1];
      if (x < 0) return pair[0];
    }
  }
  return 2;
}

}  // namespace PieceSizeChoice
