#pragma once

#include <string>
#include <vector>

namespace artgen {

// base::WriteFileAtomic for the generator: creates the folders on the way and
// throws std::runtime_error naming the path on failure.
void WriteFileAtomic(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace artgen
