/*
 * Creates the target's parent folders, then passes the bytes to base::WriteFileAtomic and turns a
 * failure of either step into a std::runtime_error.
 */
#include "tools/artgen/FileOut.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "base/Files.h"

namespace artgen {

void WriteFileAtomic(const std::string& path, const std::vector<unsigned char>& bytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  if (target.has_parent_path()) {
    // With ec passed in, a failure is reported rather than thrown, so the message can name the
    // folder.
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
      throw std::runtime_error("cannot create folder " + target.parent_path().string() + ": " + ec.message());
    }
  }
  std::string error;
  if (!base::WriteFileAtomic(
          path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error))
    throw std::runtime_error(error);
}

}  // namespace artgen
