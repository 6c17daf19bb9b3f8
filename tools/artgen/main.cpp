// quillet-artgen: draws the game's images and synthesizes its sounds into
// content/. Everything comes from fixed seeds and parameters, so two runs write
// identical bytes.

#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "tools/artgen/Catalog.h"
#include "tools/artgen/FileOut.h"
#include "tools/artgen/Sheet.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: quillet-artgen [--out DIR] [--only TEXT] [--sheet PNG]\n"
               "  --out DIR     content folder to write into (default: content)\n"
               "  --only TEXT   make only the keys that contain TEXT\n"
               "  --sheet PNG   also write a contact sheet of every image (for "
               "review)\n");
}

}  // namespace

// Exits with 2 for a bad command line, 1 when making or writing the output throws, and 0
// otherwise, --help included.
int main(int argc, char** argv) {
  std::string out = "content", only, sheetPath;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Captures i by reference, so taking a value also moves the loop past it. The next word is
    // taken as it stands, even if it begins with dashes.
    auto value = [&](const char* name) -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "quillet-artgen: %s needs a value\n", name);
        Usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--out") {
      out = value("--out");
    } else if (arg == "--only") {
      only = value("--only");
    } else if (arg == "--sheet") {
      sheetPath = value("--sheet");
    } else if (arg == "--help" || arg == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "quillet-artgen: unknown argument '%s'\n", arg.c_str());
      Usage();
      return 2;
    }
  }
  try {
    std::vector<artgen::Asset> assets = artgen::AllAssets();
    std::vector<std::string> sizes;
    std::map<std::string, artgen::Image> drawn;
    for (const artgen::Asset& a : assets) {
      if (!only.empty() && a.key.find(only) == std::string::npos) {
        // A skipped asset still gets an empty entry, which keeps sizes in step with assets, index
        // for index.
        sizes.emplace_back();
        continue;
      }
      artgen::Image img;
      std::string size = artgen::WriteAsset(a, out + "/" + a.key, sheetPath.empty() ? nullptr : &img);
      std::printf("%-48s %s\n", a.key.c_str(), size.c_str());
      sizes.push_back(size);
      // img is still empty when no sheet was asked for, so nothing is kept in memory then.
      if (img.Width() > 0) {
        drawn.emplace(a.key, std::move(img));
      }
    }
    // A run with --only can leave blank sizes, so the key list is written only by a full run.
    if (only.empty()) {
      std::string md = artgen::KeysMarkdown(assets, sizes);
      artgen::WriteFileAtomic(out + "/ART_KEYS.md", std::vector<unsigned char>(md.begin(), md.end()));
    }
    // The sheet path is used as given, not placed under the output folder. With --only the sheet
    // shows just the images drawn in this run.
    if (!sheetPath.empty()) {
      artgen::SavePng(artgen::ContactSheet(drawn), sheetPath);
      std::printf("contact sheet: %s\n", sheetPath.c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillet-artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
