#pragma once
// Whole files in and out for tests that plant or damage content: a missing file reads as
// empty, and a write makes the folders it needs.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace quillet::test {

inline std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void Write(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace quillet::test
