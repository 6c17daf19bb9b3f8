/*
 * Declares the program's command-line options and turns the parsed ones into the host
 * configuration. RegisterHostOptions has to run before the command line is parsed, and
 * ReadHostOptions after it, before the host is initialised from the filled config. Checks run in a
 * fixed order because some use earlier results: the safe area is measured against the window size,
 * and the last check needs the final headless state. The first bad value ends the reading with
 * false and a message, leaving config partly filled, so the caller must not start a host with it.
 */
#include "app/HostOptions.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <type_traits>

#include "app/NumberOption.h"
#include "base/FloatText.h"
#include "boot/ContentUpdate.h"
#include "engine/core/AppInfo.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Console.h"
#include "engine/core/Display.h"

namespace quillet {
using engine::CommandLine;

void RegisterHostOptions() {
  CommandLine::AddOption({"--help", "", "show this help and exit"});
  CommandLine::AddOption({"--version", "", "print the version and exit"});
  CommandLine::AddOption({"--headless", "", "no window, no sound device (SDL's dummy drivers)"});
  CommandLine::AddOption({"--window", "", "open a window even when no display is detected"});
  CommandLine::AddOption({"--fixed-dt", "SECONDS", "every frame advances exactly this much; no waiting"});
  CommandLine::AddOption({"--frames", "N", "stop after N frames"});
  CommandLine::AddOption({"--seconds", "S", "stop after S seconds (simulated with --fixed-dt)"});
  CommandLine::AddOption({"--screenshot", "PATH", "write a PNG of the last rendered frame"});
  CommandLine::AddOption({"--data-dir", "DIR", "persistent data folder (preferences, caches)"});
  CommandLine::AddOption({"--size", "WxH", "window size in pixels (default 450x800)"});
  CommandLine::AddOption({"--safe-area", "L,T,R,B",
                          "pixels at the left, top, right and bottom edge kept clear, as under a "
                          "phone's notch and rounded corners"});
  CommandLine::AddOption({"--discard-back-buffer", "",
                          "with a GPU renderer, fill the back buffer with magenta after each present, as "
                          "phones' GPUs leave it undefined: a frame that relies on it shows"});
  CommandLine::AddOption({"--content-dir", "DIR", "folder of packed content (default: the build's)"});
  CommandLine::AddOption(
      {"--verbose", "", "also print informational lines (warnings and errors always print)"});
  // The game's options.
  CommandLine::AddOption({"--autoplay", "", "a bot signs in and plays through the real input path"});
  CommandLine::AddOption({"--advise", "",
                          "the bot only prints where to click and drag (\"quillet: advise ...\"), for a "
                          "test driving real input"});
  CommandLine::AddOption({"--report", "PATH", "write a JSON summary of the run at exit"});
  CommandLine::AddOption(
      {"--print-boards", "", "with --report: print a line for every completed board and every ended run"});
  CommandLine::AddOption(
      {"--seed", "N", "with --autoplay or --advise: seed the game's random draws for a repeatable run"});
  CommandLine::AddOption(
      {"--store-code", "CODE", "the local store answers this compliance code (default 500)"});
  CommandLine::AddOption({"--store-client-id", "ID", "store client id (default: $QUILLET_STORE_CLIENT_ID)"});
  // The content updater adds its own options here; ReadGameOptions later reads them back through
  // ContentUpdate::ReadOptions.
  ContentUpdate::RegisterOptions();
}

namespace {
// At this step one simulated second already takes 10,000 frames.
constexpr double kMinFixedDt = 0.0001;
constexpr long kMaxFrames = 100'000'000;         // 19 days at 60 frames a second
constexpr double kMaxSeconds = 7 * 24 * 3600.0;  // a week

// Parses a number without a range, for the parts of --size and --safe-area; those callers check
// the limits themselves and replace the error text with one describing the whole option. On the
// integer path, out is written directly.
template <class T>
bool ParseNumber(const std::string& name, const std::string& text, T& out, std::string& error) {
  bool ok;
  if constexpr (std::is_floating_point_v<T>) {
    double v = 0;
    ok = base::ParseFloatText(text, v);
    if (ok) out = static_cast<T>(v);
  } else {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // Both tests are needed: from_chars stops at the first character it cannot use, so "450px"
    // yields 450 without an error but leaves p at the 'p'. Empty text fails through ec.
    ok = ec == std::errc() && p == end;
  }
  if (!ok) {
    error = name + ": not a number: \"" + text + "\"";
    return false;
  }
  return true;
}

}  // namespace

bool ReadHostOptions(engine::AppConfig& config, std::string& error) {
  engine::Console::SetInfoEnabled(CommandLine::Has("--verbose"));
  config.headless = CommandLine::Has("--headless");
  config.discardBackBuffer = CommandLine::Has("--discard-back-buffer");
  // Detection only matters when neither --headless nor --window has settled the question. Falling
  // back to headless here also makes the check at the end of this function apply.
  if (!config.headless && !CommandLine::Has("--window") && !engine::HasDisplay()) {
    config.headless = true;
    std::fprintf(stderr, "quillet: no display found, running headless\n");
  }
  // A step below a tenth of a millisecond or a budget beyond a week would make a run that
  // never ends in practice; both are refused like any other wrong value.
  if (auto v = CommandLine::Get("--fixed-dt"))
    if (!ParseNumberInRange("--fixed-dt", *v, kMinFixedDt, 1.0, config.fixedDt, error)) return false;
  // The limits and the destination must have the same type for T to be deduced, hence 0L beside
  // the long kMaxFrames. Starting the range at 0 keeps negative values free to mean that no limit
  // was given.
  if (auto v = CommandLine::Get("--frames"))
    if (!ParseNumberInRange("--frames", *v, 0L, kMaxFrames, config.frames, error)) return false;
  if (auto v = CommandLine::Get("--seconds"))
    if (!ParseNumberInRange("--seconds", *v, 0.0, kMaxSeconds, config.seconds, error)) return false;
  if (auto v = CommandLine::Get("--screenshot")) config.screenshot = *v;
  if (auto v = CommandLine::Get("--data-dir")) {
    // Made here so that a folder that cannot exist is a wrong command line (exit 2), not a
    // failure of the host.
    std::error_code ec;
    // Tested before the folder is made, so that an empty value gets its own message.
    if (v->empty()) {
      error = "--data-dir: needs a folder";
      return false;
    }
    // Creates missing parent folders too, and an existing folder is no error. The is_directory
    // test is what finally decides, and the system's reason is added to the message only when
    // there is one.
    std::filesystem::create_directories(*v, ec);
    if (ec || !std::filesystem::is_directory(*v)) {
      error = "--data-dir: cannot create the folder " + *v + (ec ? ": " + ec.message() : "");
      return false;
    }
    config.dataDir = *v;
  }
  if (auto v = CommandLine::Get("--size")) {
    // "450x800" splits at index 3 into "450" and "800". A second 'x' stays in the height part, so
    // "450x800x2" fails there as not being a whole number. A missing 'x' has to be caught first,
    // before its position is used to cut the text.
    const auto x = v->find('x');
    if (x == std::string::npos || !ParseNumber("--size", v->substr(0, x), config.windowWidth, error) ||
        !ParseNumber("--size", v->substr(x + 1), config.windowHeight, error) || config.windowWidth < 64 ||
        config.windowHeight < 64 || config.windowWidth > 8192 || config.windowHeight > 8192) {
      error = "--size: expected WxH between 64 and 8192, got \"" + *v + "\"";
      return false;
    }
  }
  // Has to come after --size, since the insets are compared with the window's final size.
  if (auto v = CommandLine::Get("--safe-area")) {
    const std::string bad =
        "--safe-area: expected L,T,R,B in pixels (four numbers from 0, less than the "
        "window in each direction), got \"" +
        *v + "\"";
    int in[4] = {0, 0, 0, 0};
    size_t at = 0;
    for (int i = 0; i < 4; ++i) {
      // The first three numbers end at a comma and the fourth at the end of the text. "0,44,0,34"
      // is cut at 1, 4, 6 and 9, giving 0, 44, 0 and 34. A fifth number would stay in the last
      // piece ("34,5") and make it unreadable, so it is refused as well.
      const size_t comma = i < 3 ? v->find(',', at) : v->size();
      if (comma == std::string::npos ||
          !ParseNumber("--safe-area", v->substr(at, comma - at), in[i], error) || in[i] < 0) {
        error = bad;
        return false;
      }
      at = comma + 1;
    }
    // At least one pixel must remain in each direction: in a window 450 wide, left and right
    // insets of 225 each are refused, while 224 and 225 leave one column.
    if (in[0] + in[2] >= config.windowWidth || in[1] + in[3] >= config.windowHeight) {
      error = bad;
      return false;
    }
    std::copy(in, in + 4, config.safeInsets);
  }
  if (auto v = CommandLine::Get("--content-dir"))
    engine::AppInfo::SetContentPath(*v);
  else
    engine::AppInfo::SetContentPath(QUILLET_DEFAULT_CONTENT_DIR);
  // Headless, no input can come: a run that nothing ends would spin until it is killed.
  if (config.headless && config.frames < 0 && config.seconds < 0 && !CommandLine::Has("--autoplay")) {
    // Negative frames and seconds stand for limits that were not given. Only --autoplay is
    // accepted in their place, so --advise alone still needs a limit when headless.
    error =
        "headless, nothing can end the run: give --frames N, --seconds S or --autoplay (or run it with a "
        "display; `make run` plays a demo without one)";
    return false;
  }
  return true;
}

}  // namespace quillet
