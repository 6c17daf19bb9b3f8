#pragma once
#include <string>

namespace Orv_Runtime {

class CommonTool {
 public:
  static inline const std::string REMOTEHEAD = "http";
  // True when the address names a remote resource (holds "http" anywhere); false for null.
  static bool IsRemoteAddress(const std::string* address) {
    return address && address->find(REMOTEHEAD) != std::string::npos;
  }
  static bool IsRemoteAddress(const std::string& address) { return IsRemoteAddress(&address); }
};

}  // namespace Orv_Runtime
