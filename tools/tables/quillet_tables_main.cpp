// quillet-tables: developer tool for the game's configuration tables.
//   quillet-tables check DIR      validates the table files in DIR; exit status 1 on any problem.
//   quillet-tables simulate DIR   plays timed runs with a simulated player (--policy solver or
//                                 careless) and prints a JSON summary of how they went; --chart
//                                 draws both players per pace.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "base/Files.h"
#include "tables/cfg/SerializationException.h"
#include "tables/cfg/Tables.h"
#include "tools/tables/SimulationChart.h"
#include "tools/tables/TableCheck.h"
#include "tools/tables/TimedSimulation.h"

namespace {

// Prints the help to stderr and returns 2, so a caller can end with return Usage(). The 2 marks a
// wrong command line, while 1 is kept for bad tables or a failed run.
int Usage() {
  std::cerr << "usage: quillet-tables check DIR [--quiet]\n"
               "       quillet-tables simulate DIR [--policy solver|careless] [--pace SECONDS] [--runs N]\n"
               "                                   [--seed N] [--way-out both|fitting|new-pieces|none] "
               "[--chart PATH]\n"
               "  check: loads the table files in DIR (TplMap.json, JigsawUnit.json, TplSundry.json,\n"
               "  TplLanguage.json, TableVersionInfo.json) and reports every problem found; a folder\n"
               "  named TableDatas also has the text keys of the templates beside it checked.\n"
               "  simulate: plays N timed runs (default 2000) with a simulated player making one move\n"
               "  every SECONDS (default 1.5) against the run's clock, seeded from N (default 1), and\n"
               "  prints a JSON summary: policy, runs, ended_on_clock and ended_no_moves (shares 0-1),\n"
               "  boards_median, boards_p90, first_board_seconds_p95, first_board_within_15s,\n"
               "  run_seconds_median, new_pieces_per_run. The solver (default) plays greedily; the\n"
               "  careless player takes any fitting piece and any legal spot at random.\n"
               "  --way-out plays as if the game had only some ways out of a stuck board (the game has\n"
               "  both: tray pieces drawn to fit, and New pieces for a few seconds of the clock).\n"
               "  --chart PATH also plays both players at the paces 0.5 to 3 s and draws boards reached\n"
               "  and how runs end per pace into a PNG.\n";
  return 2;
}

// Parses a whole number or a decimal; none when the text is not entirely one.
std::optional<double> Number(const std::string& text) {
  // Empty text has to go first: strtod would leave end on the terminator, and the test below would
  // accept it as 0.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it can't use, so 1.5x leaves end on the x and is refused.
  // The finite test turns away inf and nan, and also 1e999, which overflows to infinity.
  if (*end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Shares to four decimals and seconds to two, as a designer reads them.
double Round(double v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Round(0.98766, 4) scales to 9876.6, rounds to 9877 and gives 0.9877.
  return std::round(v * scale) / scale;
}

// ordered_json keeps the keys in the order they are set here; the plain json type would sort them
// by name.
nlohmann::ordered_json ToJson(const TimedSimulation::Summary& s) {
  nlohmann::ordered_json j;
  j["policy"] = TimedSimulation::NameOf(s.Player);
  j["pace"] = s.Pace;
  j["runs"] = s.Runs;
  j["ended_on_clock"] = Round(s.EndedOnClock, 4);
  j["ended_no_moves"] = Round(s.EndedNoMoves, 4);
  j["boards_median"] = s.BoardsMedian;
  j["boards_p90"] = s.BoardsP90;
  // The key is written in both cases, so a reader of the JSON finds null rather than a missing
  // field.
  if (s.FirstBoardSecondsP95)
    j["first_board_seconds_p95"] = Round(*s.FirstBoardSecondsP95, 2);
  else
    j["first_board_seconds_p95"] = nullptr;  // more than 5 % of runs never completed board 1
  j["first_board_within_15s"] = Round(s.FirstBoardWithin15s, 4);
  j["run_seconds_median"] = Round(s.RunSecondsMedian, 2);
  j["new_pieces_per_run"] = Round(s.NewPiecesPerRun, 2);
  return j;
}

// The values used when a flag is absent. Pace, Runs and Seed are also quoted as defaults in the
// help text, so change both together. An empty Chart means no chart is drawn.
struct SimulateOptions {
  TimedSimulation::Policy Player = TimedSimulation::Policy::Solver;
  TimedSimulation::WayOut Ways;
  double Pace = 1.5;
  int Runs = 2000;
  int32_t Seed = 1;
  std::string Chart;
};

int Simulate(const std::filesystem::path& dir, const SimulateOptions& options) {
  try {
    // Turns a table name into DIR/name.json and hands back the parsed file. What it throws is
    // caught at the end of Simulate, which prints the message and returns 1.
    cfg::Tables tables([&](const std::string& name) {
      const auto text = base::ReadFile((dir / (name + ".json")).string());
      if (!text) throw cfg::SerializationException(name, "missing from " + dir.string());
      try {
        return cfg::Json::parse(*text);
      } catch (const cfg::Json::exception& e) {  // also out-of-range numbers, not only syntax
        // Rethrown with the table name, since the parser's own message doesn't know which file it
        // was reading.
        throw cfg::SerializationException(name, std::string("not valid JSON: ") + e.what());
      }
    });
    if (tables.Map()->DataList().empty()) {
      std::cerr << "quillet-tables: TplMap.json has no boards to play\n";
      return 1;
    }
    const TimedSimulation::Tables rules{*tables.Map(), *tables.JigsawUnit(), *tables.Sundry()};
    // Only policy and pace vary between calls; rules, ways out, run count and seed stay the same,
    // so the points of the chart can be compared with each other.
    auto play = [&](TimedSimulation::Policy policy, double pace) {
      const TimedSimulation::Player player{policy, pace, options.Ways};
      return TimedSimulation::Summarize(player,
                                        TimedSimulation::PlayRuns(rules, player, options.Runs, options.Seed));
    };
    const TimedSimulation::Summary main = play(options.Player, options.Pace);
    // Printed before any chart work, so the summary is already out if drawing fails and the status
    // becomes 1.
    std::cout << ToJson(main).dump(2) << "\n";
    if (!options.Chart.empty()) {
      std::vector<double> paces{0.5, 0.7, 1.0, 1.5, 2.0, 2.5, 3.0};
      // The requested pace joins the fixed ones unless it is already there. With --pace 1.2 there
      // are eight paces, and the sort moves 1.2 between 1.0 and 1.5.
      if (std::find(paces.begin(), paces.end(), options.Pace) == paces.end()) paces.push_back(options.Pace);
      std::sort(paces.begin(), paces.end());
      std::vector<TimedSimulation::Summary> perPace;
      for (auto policy : {TimedSimulation::Policy::Solver, TimedSimulation::Policy::Careless})
        for (double pace : paces)
          perPace.push_back(policy == options.Player && pace == options.Pace ? main : play(policy, pace));
      std::string error;
      const std::string title = "Timed simulation of " + dir.filename().string() + ": " +
                                std::to_string(options.Runs) + " runs per pace, seed " +
                                std::to_string(options.Seed);
      if (!SimulationChart::Write(perPace, title, options.Chart, error)) {
        std::cerr << "quillet-tables: " << error << "\n";
        return 1;
      }
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "quillet-tables: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  // Tested before the folder, so a mistyped command gets the help rather than a complaint about
  // DIR.
  if (command != "check" && command != "simulate") return Usage();
  std::filesystem::path dir = argv[2];
  if (!std::filesystem::is_directory(dir)) {
    std::cerr << "quillet-tables: " << dir.string() << " is not a folder\n";
    return 2;
  }
  if (command == "simulate") {
    SimulateOptions options;
    // Each simulate flag takes a value, so a pass consumes two arguments: the loop steps over the
    // flag and the ++i below over its value. A repeated flag overwrites the earlier one.
    for (int i = 3; i < argc; ++i) {
      const std::string flag = argv[i];
      if (i + 1 >= argc) {
        std::cerr << "quillet-tables: " << flag << " needs a value\n";
        return Usage();
      }
      const std::string value = argv[++i];
      // Parsed for every flag, even those that take words. For text it is empty, which makes the
      // numeric branches below fail and fall through to the error.
      const std::optional<double> number = Number(value);
      if (flag == "--chart") {
        options.Chart = value;
      } else if (flag == "--policy" && TimedSimulation::PolicyNamed(value)) {
        options.Player = *TimedSimulation::PolicyNamed(value);
      } else if (flag == "--way-out" &&
                 (value == "both" || value == "fitting" || value == "new-pieces" || value == "none")) {
        // The first member allows fitting tray pieces, the second New pieces: both gives true and
        // true, fitting gives true and false, none gives false and false.
        options.Ways = {value == "both" || value == "fitting", value == "both" || value == "new-pieces"};
      } else if (flag == "--pace" && number && *number >= 0.05 && *number <= 60) {
        options.Pace = *number;
      } else if (flag == "--runs" && number && *number >= 1 && *number <= 1000000 &&
                 *number == std::floor(*number)) {
        options.Runs = static_cast<int>(*number);
      } else if (flag == "--seed" && number && *number == std::floor(*number) &&
                 std::abs(*number) <= INT32_MAX) {
        options.Seed = static_cast<int32_t>(*number);
      } else {
        std::cerr << "quillet-tables: bad option " << flag << " " << value
                  << " (--policy solver or careless, --pace 0.05 to 60 seconds, --runs 1 to 1000000, --seed a"
                     " 32-bit whole number, --way-out both, fitting, new-pieces or none)\n";
        return Usage();
      }
    }
    return Simulate(dir, options);
  }
  // The count is tested first because argv[3] is a null pointer when only DIR was given, and
  // strcmp must not receive one.
  bool quiet = argc > 3 && std::strcmp(argv[3], "--quiet") == 0;
  TableCheck::Report report = TableCheck::CheckFolder(dir);
  if (!quiet)
    for (const auto& note : report.Notes) std::cout << note << "\n";
  // Problems go to stderr even with --quiet, which silences only the notes and the closing success
  // line on stdout.
  for (const auto& problem : report.Problems) std::cerr << "error: " << problem.ToString() << "\n";
  if (!report.Ok()) {
    std::cerr << "quillet-tables: " << report.Problems.size() << " problem(s) in " << dir.string() << "\n";
    return 1;
  }
  if (!quiet) std::cout << "quillet-tables: " << dir.string() << " is fine\n";
  return 0;
}
