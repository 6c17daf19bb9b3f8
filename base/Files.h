#pragma once
// Whole-file reads and crash-safe writes.
#include <sys/types.h>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// The bytes of a file; nothing when it cannot be opened or read.
std::optional<std::string> ReadFile(const std::string& path);

// Writes `bytes` to a temporary file beside `path`, syncs it, renames it over `path` and
// syncs the folder, so that `path` holds either its old or its new bytes, never a torn
// mix, even after a crash or a power cut. False (with *error naming the file and the
// reason) on failure; the old file is then untouched and no temporary file is left.
// `mode` is the new file's permission bits (0600 for secrets).
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error, mode_t mode = 0644);

}  // namespace base
