#pragma once

#include <string>
#include <vector>

namespace artgen {

// Writes bytes to path through a temporary file in the same folder and a
// rename, creating the folders on the way. Throws std::runtime_error naming the
// path on failure.
void WriteFileAtomic(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace artgen
