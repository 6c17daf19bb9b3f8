/*
 * An unseen type gets the table's size plus one; entries are never erased, so codes run from 1
 * without reuse.
 */
#include "framework/ui/Orv_PanelCode.h"

#include <unordered_map>

namespace Orv_Runtime {

int Orv_PanelCodeOf(std::type_index type) {
  static std::unordered_map<std::type_index, int> codes;
  auto it = codes.find(type);
  if (it != codes.end()) return it->second;
  const int code = static_cast<int>(codes.size()) + 1;
  codes.emplace(type, code);
  return code;
}

}  // namespace Orv_Runtime
