// quillet-pack SRC OUT: packs a content folder for the game.
// quillet-pack publish PACKED STORE_DIR BASE_URL: writes a content store from a packed folder.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/net/RemoteCatalog.h"
#include "tools/pack/Packer.h"

namespace {

// The caller picks the stream: stdout when help was asked for, stderr when the command line was
// wrong, so a script reading the normal output never receives usage text by mistake.
void Usage(FILE* to) {
  std::fputs(
      "usage: quillet-pack [options] SRC OUT\n"
      "       quillet-pack publish PACKED STORE_DIR BASE_URL\n"
      "  Packs the content folder SRC into OUT (bundles, catalog, atlases, version files).\n"
      "  publish: writes the content store for the packed folder PACKED into STORE_DIR (every\n"
      "  bundle, catalog_168.json with the bundles' addresses under BASE_URL, catalog_168.hash\n"
      "  last); a static web server serves STORE_DIR as it is, at BASE_URL.\n"
      "options:\n"
      "  --app-version V   application version for Version/Version (default 1.0.0)\n"
      "  --res-version N   content version for Version/Version (default 1)\n"
      "  --tables-tool P   check the table folders with the quillet-tables tool at P\n"
      "  --unchecked-tables  pack tables the game would refuse (to test how it copes)\n"
      "  -q, --quiet       print nothing on success\n"
      "  -h, --help        this text\n",
      to);
}

}  // namespace

// Takes main's argv unshifted, so argv[1] is still "publish" and the three operands are argv[2] to
// argv[4]. Exit codes match the pack command: 0 for success, 1 when the work failed, 2 for a wrong
// command line.
int Publish(int argc, char** argv) {
  if (argc == 3 && (std::strcmp(argv[2], "-h") == 0 || std::strcmp(argv[2], "--help") == 0)) {
    Usage(stdout);
    return 0;
  }
  if (argc != 5) {
    Usage(stderr);
    return 2;
  }
  std::string error;
  if (!engine::PublishContentStore(argv[2], argv[3], argv[4], &error)) {
    std::fprintf(stderr, "quillet-pack: publish: %s\n", error.c_str());
    return 1;
  }
  std::printf("quillet-pack: published %s as %s (served at %s)\n", argv[2], argv[3], argv[4]);
  return 0;
}

int main(int argc, char** argv) {
  // Checked before option parsing and only in first place. A source folder named publish therefore
  // has to be written as ./publish or come after an option.
  if (argc >= 2 && std::strcmp(argv[1], "publish") == 0) return Publish(argc, argv);
  quillet::pack::PackOptions options;
  std::vector<std::string> positional;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Captures i by reference and advances it, so the loop does not see the value again as an
    // argument. The next argument is taken as it stands, even when it starts with a dash.
    auto value = [&](const char* name) -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "quillet-pack: %s needs a value\n", name);
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "-h" || a == "--help") {
      Usage(stdout);
      return 0;
    } else if (a == "--app-version") {
      options.appVersion = value("--app-version");
    } else if (a == "--res-version") {
      options.resVersion = value("--res-version");
    } else if (a == "--tables-tool") {
      options.tablesTool = value("--tables-tool");
    } else if (a == "--unchecked-tables") {
      options.validateTables = false;
      // Goes to stderr whether or not --quiet is given, because that flag only drops the summary
      // line after a successful pack.
      std::fprintf(stderr,
                   "quillet-pack: warning: the tables are packed unchecked; the game may refuse them\n");
    } else if (a == "-q" || a == "--quiet") {
      quiet = true;
    } else if (!a.empty() && a[0] == '-') {
      // A lone dash also ends up here. Options and folders may be mixed in any order, since
      // whatever does not start with a dash is collected as positional.
      std::fprintf(stderr, "quillet-pack: unknown option %s\n", a.c_str());
      Usage(stderr);
      return 2;
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 2) {
    Usage(stderr);
    return 2;
  }
  options.source = positional[0];
  options.output = positional[1];
  const auto t0 = std::chrono::steady_clock::now();
  try {
    const auto r = quillet::pack::Pack(options);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (!quiet)
      std::printf("quillet-pack: %zu assets in %zu bundles (%zu atlases, %zu sprites), %llu bytes, %.0f ms\n",
                  r.assets, r.bundles, r.atlases, r.atlasSprites, static_cast<unsigned long long>(r.bytes),
                  ms);
    return 0;
  } catch (const quillet::pack::PackError& e) {
    // PackError is caught ahead of std::exception, its base, so that each problem gets its own
    // prefixed line.
    for (const auto& p : e.Problems()) std::fprintf(stderr, "quillet-pack: error: %s\n", p.c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillet-pack: error: %s\n", e.what());
    return 1;
  }
}
