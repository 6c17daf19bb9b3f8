/*
 * Connects the started host to the game and closes the run afterwards. StartGame reads the game's
 * options into the file-level state below, adds end-of-frame hooks and then boots the game. From
 * then on the hooks do the work: one looks for a failed content load until the start screen shows,
 * the other samples the game into the run report. FinishGame has to come after the last frame,
 * because it writes the report, releases it and settles the exit code.
 */
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/HostOptions.h"
#include "app/NumberOption.h"
#include "boot/BootFailure.h"
#include "boot/ContentUpdate.h"
#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/Texture.h"
#include "engine/store/LocalStoreSdk.h"
#include "framework/core/Orv.h"
#include "game/GameHost.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/RunReport.h"
#include "game/model/Game.h"
#include "game/model/UT_CommonTool.h"
#include "game/model/UT_Random.h"
#include "game/screen/PL_JigsawGamePanel.h"
#include "game/screen/PL_SettlementPanel.h"
#include "game/screen/PL_StartGamePanel.h"
#include "game/store/StoreManager.h"
#include "tables/SH_TableData.h"

namespace quillet {
namespace {
// As early as static initialisation gets: the start of the cold-start measurement.
const std::chrono::steady_clock::time_point g_ProcessStart = std::chrono::steady_clock::now();
// Exists only when --report was given, from StartReport until FinishGame. The report hook uses it
// without a null check, so no frame may end after FinishGame has released it.
std::unique_ptr<RunReport> g_Report;
std::string g_ReportPath;
bool g_PrintBoards = false;  // --print-boards: a line on stdout per completed board and ended run
// The end reason seen on the previous frame, kept so that an ended run is printed once and not on
// every frame it stays ended.
RunEnd g_PrintedEnd = RunEnd::None;
// How many completed boards have been printed so far; it catches up with the report's count.
int g_PrintedBoards = 0;
std::unique_ptr<UT_CommonTool::ScopedSeedSource> g_Seed;
std::unique_ptr<UT_Random> g_SeedStream;

// Runs before any hook is added or the game is installed, so a refused option leaves nothing of
// the game to undo.
bool ReadGameOptions(std::string& error) {
  if (!ContentUpdate::ReadOptions(error)) return false;
  using engine::CommandLine;
  // The command line wins over the environment for the client id; the token is read here from the
  // environment alone.
  if (auto id = CommandLine::Get("--store-client-id"))
    StoreManager::ClientId = *id;
  else if (const char* env = std::getenv("QUILLET_STORE_CLIENT_ID"))
    StoreManager::ClientId = env;
  if (const char* env = std::getenv("QUILLET_STORE_CLIENT_TOKEN")) StoreManager::ClientToken = env;
  if (auto code = CommandLine::Get("--store-code")) {
    int v = 0;
    if (!ParseNumberInRange("--store-code", *code, INT32_MIN, INT32_MAX, v, error)) return false;
    engine::store::LocalStoreSdk::SetComplianceCodeOverride(v);
  }
  if (auto seed = CommandLine::Get("--seed")) {
    if (!CommandLine::Has("--autoplay") && !CommandLine::Has("--advise")) {
      error = "--seed: only with --autoplay or --advise";
      return false;
    }
    int32_t v = 0;
    if (!ParseNumberInRange("--seed", *seed, INT32_MIN, INT32_MAX, v, error)) return false;
    // Every fresh generator of the game takes the next seed of this stream.
    g_SeedStream = std::make_unique<UT_Random>(v);
    // The source draws from g_SeedStream each time it is asked, so the stream is created first and
    // must live as long as the source. Both are globals because the seeds are needed long after
    // this function returns.
    g_Seed = std::make_unique<UT_CommonTool::ScopedSeedSource>(
        [] { return g_SeedStream->Next(INT32_MIN, INT32_MAX); });
  }
  if (auto path = CommandLine::Get("--report")) {
    if (path->empty()) {
      error = "--report: needs a file path";
      return false;
    }
    g_ReportPath = *path;
  }
  // Checked after --report has been read, because g_ReportPath tells whether a report will exist.
  g_PrintBoards = CommandLine::Has("--print-boards");
  if (g_PrintBoards && g_ReportPath.empty()) {
    error = "--print-boards: needs --report (the boards are counted by the run report)";
    return false;
  }
  return true;
}

// The UI, the panel and its root may each be absent during boot; any of these counts as not shown.
// activeInHierarchy also covers a root hidden through one of its parents.
bool StartScreenShown() {
  if (!Orv_Runtime::Orv::UI) return false;
  auto start = Orv_Runtime::Orv::UI->GetPanel<PL_StartGamePanel>();
  return start && start->Root() && start->Root()->gameObject()->activeInHierarchy();
}

// Until the start screen shows, a content load that fails means it never will: the game
// says so on the screen and on stderr, and ends with the bad-content status (a headless
// run at once; a window stays open with the message until it is closed).
void WatchTheWayToTheStartScreen() {
  // The hook outlives this function, so the flag is held by a shared_ptr captured by value instead
  // of a reference to a local.
  auto reached = std::make_shared<bool>(false);
  engine::Application::Instance().AddHook(engine::FramePhase::EndOfFrame, [reached] {
    // Once the start screen has been seen the hook does nothing more, so a later failed load no
    // longer ends the run as a boot failure.
    if (*reached) return;
    if (StartScreenShown()) {
      *reached = true;
      engine::Console::Info("the start screen is shown");
      return;
    }
    // Only the first failure is reported; when one is already recorded, the problem lines are not
    // searched again.
    if (!BootFailure::Failed()) {
      // Has to match the start of the logged message exactly. rfind with position 0 can only match
      // at the beginning of a line, so the same words further in are ignored. The text after the
      // prefix goes into the report.
      static const std::string kFailedLoad = "content: cannot load ";
      for (const auto& line : engine::Console::RecentProblems())
        if (line.rfind(kFailedLoad, 0) == 0) {
          BootFailure::Report("the content is damaged: " + line.substr(kFailedLoad.size()));
          break;
        }
    }
    if (BootFailure::Failed() && engine::CommandLine::Has("--headless"))
      engine::Application::Instance().Quit(BootFailure::ExitCode());
  });
}

void StartReport() {
  if (g_ReportPath.empty()) return;
  g_Report = std::make_unique<RunReport>();
  engine::Application::Instance().AddHook(engine::FramePhase::EndOfFrame, [] {
    static std::chrono::steady_clock::time_point s_LastFrameEnd;
    const auto now = std::chrono::steady_clock::now();
    // The first frame has no earlier end to measure from, and Frames() is still 0 then because
    // CountFrame comes below. Three frames therefore give two intervals.
    if (g_Report->Frames() > 0)
      g_Report->CountFrameInterval(std::chrono::duration<double, std::milli>(now - s_LastFrameEnd).count());
    s_LastFrameEnd = now;
    g_Report->CountFrame();
    g_Report->SetSeconds(engine::Time::unscaledTime());
    // Stays false while the UI does not exist yet, so the frames of the boot are observed as not
    // playing.
    bool playing = false;
    if (Orv_Runtime::Orv::UI) {
      auto panel = Orv_Runtime::Orv::UI->GetPanel<PL_JigsawGamePanel>();
      playing = panel && panel->Root() && panel->Root()->gameObject()->activeInHierarchy();
      auto start = Orv_Runtime::Orv::UI->GetPanel<PL_StartGamePanel>();
      if (start && start->Root() && start->Root()->gameObject()->activeInHierarchy())
        g_Report->MarkStartScreen(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_ProcessStart)
                .count());
      auto settlement = Orv_Runtime::Orv::UI->GetPanel<PL_SettlementPanel>();
      g_Report->ObserveSettlement(settlement && settlement->Root() &&
                                  settlement->Root()->gameObject()->activeInHierarchy());
    }
    // Stretched versions of copies are texture memory too.
    g_Report->ObserveTextureBytes(engine::Texture::ResidentBytes() +
                                  engine::DrawBatcher::Instance().scaledCopies().Bytes());
    Game* game = Game::Instance();
    g_Report->Observe(game->CompleteNum, game->HightCompleteNum, playing, game->RunsStarted());
    if (g_PrintBoards) {
      // A loop rather than a single test, so no board is skipped if the count rises by more than
      // one in a frame: from 2 to 4 it prints boards 3 and 4, both with the current time.
      for (; g_PrintedBoards < g_Report->BoardsCompleted(); ++g_PrintedBoards)
        std::printf("quillet: board %d completed at %.1f s (best %d)\n", g_PrintedBoards + 1,
                    engine::Time::unscaledTime(), g_Report->Best());
      // Output to a pipe or file is buffered, so without this a program reading along would get
      // the lines late.
      std::fflush(stdout);
    }
    // Prints on a change of reason only. The sequence None, TimeUp, TimeUp, None, TimeUp gives two
    // lines, because g_PrintedEnd also follows the return to None and so arms the next run's end.
    if (g_PrintBoards && game->EndReason() != RunEnd::None && game->EndReason() != g_PrintedEnd) {
      const RunEnd e = game->EndReason();
      std::printf("quillet: run %d ended (%s) with %d boards at %.1f s\n", game->RunsStarted(),
                  e == RunEnd::TimeUp    ? "time up"
                  : e == RunEnd::NoMoves ? "no moves left"
                                         : "given up",
                  game->CompleteNum, engine::Time::unscaledTime());
      std::fflush(stdout);
    }
    g_PrintedEnd = game->EndReason();
    g_Report->ObserveEnd(game->EndReason());
    g_Report->SetLanguage(SH_TableData::CurLanguage == Orv_Runtime::Language::English ? "English"
                                                                                      : "Chinese");
  });
}
}  // namespace

// The options come first because everything after depends on them, and both hooks are in place
// before Boot so that they see the first frames. The bot is launched last, onto a booted game.
bool StartGame(std::string& error) {
  if (!ReadGameOptions(error)) return false;
  StartReport();  // first, so that warnings of the set-up are counted too
  WatchTheWayToTheStartScreen();
  GameHost::Install();
  GameHost::Boot();
  if (engine::CommandLine::Has("--autoplay")) AutoplayBot::Launch();
  if (engine::CommandLine::Has("--advise")) AutoplayBot::Launch(true);
  return true;
}

int FinishGame(int exitCode) {
  // A code that is already non-zero is kept, here and below. A boot failure therefore takes
  // precedence over a report that cannot be written, which yields 1 only when nothing else went
  // wrong.
  if (BootFailure::Failed() && exitCode == 0) exitCode = BootFailure::ExitCode();
  if (g_Report) {
    // These lines are informational, so they appear only with --verbose. The shift by 10 divides
    // by 1024 and rounds down: 1536 bytes are shown as 1 KB.
    for (const auto& t : engine::Texture::Census())
      engine::Console::Info("texture " + (t.name.empty() ? std::string("(unnamed)") : t.name) + " " +
                            std::to_string(t.width) + "x" + std::to_string(t.height) + " cpu " +
                            std::to_string(t.cpuBytes >> 10) + " KB, gpu " +
                            std::to_string(t.gpuBytes >> 10) + " KB");
    std::string error;
    if (!g_Report->Write(g_ReportPath, error)) {
      std::fprintf(stderr, "quillet: %s\n", error.c_str());
      if (exitCode == 0) exitCode = 1;
    }
    g_Report.reset();
  }
  return exitCode;
}

}  // namespace quillet
