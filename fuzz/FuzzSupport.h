#pragma once
// Shared pieces of the fuzz targets: quiet logging, a private scratch folder and the
// shipped files that valid inputs are built around.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Routes the engine console into nothing: a harness logs on every rejected input.
void SilenceConsole();

// A folder of this process under the system's temp folder, created on first use and
// emptied again on exit. Harnesses that need files (the preference store) work in there.
const std::string& ScratchDir();

// The whole text of a file of the source tree ("content/TableDatas/TplMap.json"); empty
// when it cannot be read.
std::string SourceFile(const std::string& relativePath);

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
