// quillet-tables: developer tool for the game's configuration tables.
//   quillet-tables check DIR      validates the table files in DIR; exit status 1 on any problem.
//   quillet-tables simulate DIR   plays runs with a simple player and prints how many boards
//                                 it completes before its tray is blocked.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tables/cfg/SerializationException.h"
#include "tables/cfg/Tables.h"
#include "tools/tables/PlaySimulation.h"
#include "tools/tables/TableCheck.h"

namespace {

int Usage() {
  std::cerr << "usage: quillet-tables check DIR [--quiet]\n"
               "       quillet-tables simulate DIR [--runs N]\n"
               "  check: loads the table files in DIR (TplMap.json, JigsawUnit.json, TplSundry.json,\n"
               "  TplLanguage.json, TableVersionInfo.json) and reports every problem found; a folder\n"
               "  named TableDatas also has the text keys of the templates beside it checked.\n"
               "  simulate: plays N runs (default 200) ignoring the clock and prints how many\n"
               "  boards were completed before no piece fitted any more.\n";
  return 2;
}

int Simulate(const std::filesystem::path& dir, int runs) {
  try {
    cfg::Tables tables([&](const std::string& name) {
      std::ifstream in(dir / (name + ".json"), std::ios::binary);
      if (!in) throw cfg::SerializationException(name, "missing from " + dir.string());
      std::ostringstream text;
      text << in.rdbuf();
      try {
        return cfg::Json::parse(text.str());
      } catch (const cfg::Json::exception& e) {  // also out-of-range numbers, not only syntax
        throw cfg::SerializationException(name, std::string("not valid JSON: ") + e.what());
      }
    });
    auto result = PlaySimulation::Run(*tables.Map(), *tables.JigsawUnit(), *tables.Sundry(), runs);
    std::cout << "boards completed before a blocked tray, over " << runs << " runs: median "
              << result.Median() << ", 10th percentile " << result.Percentile(10) << ", 90th percentile "
              << result.Percentile(90) << "\n";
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
  if (command != "check" && command != "simulate") return Usage();
  std::filesystem::path dir = argv[2];
  if (!std::filesystem::is_directory(dir)) {
    std::cerr << "quillet-tables: " << dir.string() << " is not a folder\n";
    return 2;
  }
  if (command == "simulate") {
    int runs = 200;
    if (argc > 4 && std::strcmp(argv[3], "--runs") == 0) runs = std::atoi(argv[4]);
    if (runs < 1 || runs > 100000) return Usage();
    return Simulate(dir, runs);
  }
  bool quiet = argc > 3 && std::strcmp(argv[3], "--quiet") == 0;
  TableCheck::Report report = TableCheck::CheckFolder(dir);
  if (!quiet)
    for (const auto& note : report.Notes) std::cout << note << "\n";
  for (const auto& problem : report.Problems) std::cerr << "error: " << problem.ToString() << "\n";
  if (!report.Ok()) {
    std::cerr << "quillet-tables: " << report.Problems.size() << " problem(s) in " << dir.string() << "\n";
    return 1;
  }
  if (!quiet) std::cout << "quillet-tables: " << dir.string() << " is fine\n";
  return 0;
}
