/*
 * Gives fuzz harnesses a silent console, a per-process scratch folder and access to source-tree
 * files.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Console.h"

namespace fuzz {

void SilenceConsole() {
  engine::Console::SetSink([](engine::LogLevel, const std::string&) {});
  engine::Console::SetInfoEnabled(false);
}

namespace {
struct Scratch {
  std::string path;
  Scratch() {
    // Memory-backed when there is one: the preference store syncs every save.
    std::error_code ec;
    // The error_code overload makes a missing folder count as false instead of throwing.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    // The process id keeps harnesses running in parallel out of each other's files.
    path = (base / ("quillet-fuzz-" + std::to_string(::getpid()))).string();
    // An aborted process never runs the destructor, so a folder left under a reused id is cleared
    // first.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~Scratch() {
    std::error_code ec;
    // A throw from a destructor would end the process, so a failed removal is ignored.
    std::filesystem::remove_all(path, ec);
  }
};
}  // namespace

const std::string& ScratchDir() {
  static Scratch scratch;
  return scratch.path;
}

std::string SourceFile(const std::string& relativePath) {
  std::ifstream in(std::filesystem::path(QUILLET_SOURCE_DIR) / relativePath, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace fuzz
