#pragma once
// Whole-file reads and crash-safe writes: the one way the tree reads a file whole and
// replaces one.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// The bytes of a file; nothing when it cannot be opened or read whole (a folder, a read
// error half-way), with *error naming the file and the reason.
std::optional<std::string> ReadFile(const std::string& path, std::string* error = nullptr);
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, std::string* error = nullptr);

// Writes `bytes` to a temporary file beside `path`, syncs it, renames it over `path` and
// syncs the folder, so that `path` holds either its old or its new bytes, never a torn
// mix, even after a crash or a power cut. False (with *error naming the file and the
// reason) on failure; the old file is then untouched and no temporary file is left.
// `mode` is the new file's permission bits (0600 for secrets).
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error, mode_t mode = 0644);

// For a writer that can only write to a file name (an image encoder): write to
// TempPathFor(path), then CommitTempFile(temp, path) syncs it and renames it over `path`
// as WriteFileAtomic does. On failure the temporary file is removed and `path` untouched.
std::string TempPathFor(const std::string& path);
bool CommitTempFile(const std::string& temp, const std::string& path, std::string* error);

}  // namespace base
