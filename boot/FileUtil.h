#pragma once
// File helpers of the boot layer.
#include <cstdint>
#include <string>
#include <vector>

class FileUtil {
 public:
  // Replaces every occurrence of `origin` by `replace` in every file below `targetDir`
  // (recursively; files read and written whole). Throws std::runtime_error on failure.
  static void ReplaceContentAllInDirectory(const std::string& origin, const std::string& replace,
                                           const std::string& targetDir);
  // Creates `destDirName` when missing and copies every file of `sourceDirName` into it;
  // an existing target file is an error. With copySubDirs, recurses into sub-folders.
  static void CopyDirectory(const std::string& sourceDirName, const std::string& destDirName,
                            bool copySubDirs);

  // Writes `bytes` to a temporary file beside `path`, syncs it and renames it over `path`,
  // so that `path` holds either its old or its new bytes, never a torn mix. False (with
  // *error) on failure; the old file is then untouched.
  static bool WriteAllBytesAtomic(const std::string& path, const std::vector<uint8_t>& bytes,
                                  std::string* error);
  static bool WriteAllTextAtomic(const std::string& path, const std::string& text, std::string* error);
};
