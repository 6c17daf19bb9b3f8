// quillet-tables: developer tool for the game's configuration tables.
//   quillet-tables check DIR   validates the table files in DIR; exit status 1 on any problem.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "game/model/TableCheck.h"

namespace {

int Usage() {
  std::cerr << "usage: quillet-tables check DIR [--quiet]\n"
               "  Loads the table files in DIR (TplMap.json, JigsawUnit.json, TplSundry.json,\n"
               "  TplLanguage.json, TableVersionInfo.json) and reports every problem found.\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || std::strcmp(argv[1], "check") != 0) return Usage();
  bool quiet = argc > 3 && std::strcmp(argv[3], "--quiet") == 0;
  std::filesystem::path dir = argv[2];
  if (!std::filesystem::is_directory(dir)) {
    std::cerr << "quillet-tables: " << dir.string() << " is not a folder\n";
    return 2;
  }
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
