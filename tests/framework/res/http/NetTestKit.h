#pragma once
// Shared set-up of the network module tests: the framework's net modules in their slots,
// a private data folder, a console capture, and a loop that stands in for the frame loop.
#include <SDL.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/AppInfo.h"
#include "engine/core/Console.h"
#include "engine/core/Task.h"
#include "engine/net/ImageCodec.h"
#include "engine/net/Web.h"
#include "framework/core/Orv.h"
#include "framework/res/online/Orv_InstallNetModules.h"

namespace nettest {

using namespace std::chrono_literals;

// Steps the frame loop's parts that the net modules need until pred holds or time is up.
inline bool PumpUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout = 10s) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!pred()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    engine::Web::WaitForCompletion(2ms);
    engine::Web::Pump();
    engine::Tasks::Step();
  }
  return true;
}

inline void Frames(int n) {
  for (int i = 0; i < n; ++i) {
    engine::Web::Pump();
    engine::Tasks::Step();
  }
}

inline void InstallModules() {
  Orv_Runtime::Orv_InstallNetModules();
  Orv_Runtime::Orv::CreateModules();
}

// Console lines written while it lives.
class ConsoleCapture {
 public:
  ConsoleCapture() {
    m_Previous = engine::Console::SetSink([this](engine::LogLevel, const std::string& line) {
      std::lock_guard lock(m_Mutex);
      m_Lines.push_back(line);
    });
  }
  ~ConsoleCapture() { engine::Console::SetSink(m_Previous); }
  int Count(const std::string& text) const {
    std::lock_guard lock(m_Mutex);
    int n = 0;
    for (const auto& l : m_Lines)
      if (l.find(text) != std::string::npos) ++n;
    return n;
  }

 private:
  mutable std::mutex m_Mutex;
  std::vector<std::string> m_Lines;
  engine::Console::Sink m_Previous;
};

// A PNG of the given size filled with one colour.
inline std::string PngBytes(int w, int h, uint8_t r, const std::string& scratchPath) {
  auto s = engine::AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, r, 10, 20, 255));
  engine::SaveImageFile(s, scratchPath, engine::ImageFormat::Png);
  std::FILE* f = std::fopen(scratchPath.c_str(), "rb");
  std::string bytes;
  if (!f) return bytes;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
  std::fclose(f);
  return bytes;
}

}  // namespace nettest
