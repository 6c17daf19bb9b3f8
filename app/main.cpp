// Quillet's entry point: parses the command line, opens the window (or the headless host)
// and runs the frame loop; the boot scene takes over from there.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/HostOptions.h"
#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Console.h"
#include "engine/core/MainLoop.h"

int main(int argc, char** argv) {
  quillet::RegisterHostOptions();
  std::string error;
  if (!engine::CommandLine::Parse(argc, argv, error)) {
    std::fprintf(stderr, "quillet: %s\n%s", error.c_str(), engine::CommandLine::Usage("quillet").c_str());
    return 2;
  }
  if (engine::CommandLine::Has("--help")) {
    std::printf("%s", engine::CommandLine::Usage("quillet").c_str());
    return 0;
  }
  if (engine::CommandLine::Has("--version")) {
    std::printf("quillet %s\n", QUILLET_VERSION);
    return 0;
  }
  engine::AppConfig config;
  if (!quillet::ReadHostOptions(config, error)) {
    std::fprintf(stderr, "quillet: %s\n", error.c_str());
    return 2;
  }
  auto& app = engine::Application::Instance();
  if (!app.Init(config, error)) {
    std::fprintf(stderr, "quillet: %s\n", error.c_str());
    return 1;
  }
  if (!quillet::StartGame(error)) {
    std::fprintf(stderr, "quillet: %s\n", error.c_str());
    app.Shutdown();
    return 2;
  }
  engine::RunMainLoop([](int code) {
    code = quillet::FinishGame(code);
    engine::Application::Instance().Shutdown(engine::Application::ShutdownMode::ProcessEnds);
    // The framework's modules and the game's singletons live as long as the process and have
    // no teardown order: leave without running static destructors (nor SDL's teardown).
    std::fflush(nullptr);
    std::_Exit(code);
  });
  return 0;  // a page drives the frames from here on
}
