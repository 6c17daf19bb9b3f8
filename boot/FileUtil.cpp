/*
 * Rewrites and copies directory trees and writes single files whole. Text replacement saves each
 * changed file through the atomic text writer, which like the byte writer hands its work to
 * base::WriteFileAtomic. The two tree operations throw on failure and leave what they had already
 * written in place, while the writers return false instead.
 */
#include "boot/FileUtil.h"

#include "base/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

void FileUtil::ReplaceContentAllInDirectory(const std::string& origin, const std::string& replace,
                                            const std::string& targetDir) {
  // An empty origin would match without moving pos forward, so the loop below would never end.
  if (origin.empty()) throw std::invalid_argument("origin must not be empty");
  for (const auto& e : fs::recursive_directory_iterator(targetDir)) {
    if (!e.is_regular_file()) continue;
    std::string why;
    auto bytes = base::ReadFile(e.path().string(), &why);
    if (!bytes) throw std::runtime_error(why);
    const std::string& text = *bytes;
    std::string out;
    size_t pos = 0, hit;
    bool changed = false;
    while ((hit = text.find(origin, pos)) != std::string::npos) {
      out.append(text, pos, hit - pos).append(replace);
      // The search goes on behind the hit in the old text, so inserted text is not searched again:
      // replacing "a" by "aa" turns "ba" into "baa".
      pos = hit + origin.size();
      changed = true;
    }
    if (!changed) continue;
    out.append(text, pos, std::string::npos);
    std::string error;
    if (!WriteAllTextAtomic(e.path().string(), out, &error)) throw std::runtime_error(error);
  }
}

void FileUtil::CopyDirectory(const std::string& sourceDirName, const std::string& destDirName,
                             bool copySubDirs) {
  if (!fs::is_directory(sourceDirName))
    throw std::runtime_error("Source directory does not exist or could not be found: " + sourceDirName);
  fs::create_directories(destDirName);
  for (const auto& e : fs::directory_iterator(sourceDirName)) {
    const fs::path target = fs::path(destDirName) / e.path().filename();
    // Without copySubDirs a sub-folder is skipped entirely, not even created empty.
    if (e.is_directory()) {
      if (copySubDirs) CopyDirectory(e.path().string(), target.string(), true);
    } else if (e.is_regular_file()) {
      if (fs::exists(target)) throw std::runtime_error("The file '" + target.string() + "' already exists.");
      fs::copy_file(e.path(), target);
    }
  }
}

bool FileUtil::WriteAllBytesAtomic(const std::string& path, const std::vector<uint8_t>& bytes,
                                   std::string* error) {
  return base::WriteFileAtomic(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

bool FileUtil::WriteAllTextAtomic(const std::string& path, const std::string& text, std::string* error) {
  return base::WriteFileAtomic(path, text, error);
}
