/*
 * Packs a content folder into bundles, a catalog and version files. PackJob first scans the source
 * into assets and atlas groups, then checks references and tables, gathering problems so that one
 * run reports them together. Only when there are none does it write: assets are grouped into
 * drafts by BundleBaseForKey, each draft becomes a bundle named after its hash, and the catalog
 * lists the result. The pack is built in a staging folder beside the output and moved into place
 * as the last step. Files, atlas groups and bundles are handled in sorted order, so that directory
 * order has no influence on the result.
 */
#include "tools/pack/Packer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/Hash.h"
#include "engine/content/AssetFormats.h"
#include "engine/content/AtlasKey.h"
#include "engine/content/BundleArchive.h"
#include "engine/content/BundleWriter.h"
#include "engine/content/CatalogData.h"
#include "tables/TableTexts.h"
#include "tools/pack/AtlasBuilder.h"
#include "tools/pack/PackConfig.h"

// Handed to posix_spawn, so that the table tool runs with this process's environment.
extern char** environ;

namespace quillet::pack {

namespace fs = std::filesystem;
using engine::AssetType;
using engine::BundleEntry;
using engine::WriteBundle;

PackError::PackError(std::vector<std::string> problems)
    : std::runtime_error([&] {
        // what() gives the problems one per line. The base class is built before m_Problems, so
        // the text is read from the parameter before that is moved away.
        std::string s;
        for (const auto& p : problems) s += (s.empty() ? "" : "\n") + p;
        return s;
      }()),
      m_Problems(std::move(problems)) {}

namespace {

std::string Lower(std::string s) {
  // std::tolower is undefined for negative values, which a plain char holding a non-ASCII byte can
  // have; hence the cast to unsigned char.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The result includes the dot and is in lower case: "UI/A.PNG" gives ".png". A dot in a folder
// name doesn't count, so "v1.2/readme" gives an empty string.
std::string Extension(const std::string& key) {
  const size_t slash = key.rfind('/');
  const size_t dot = key.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return Lower(key.substr(dot));
}

bool IsImageExtension(const std::string& ext) { return ext == ".png" || ext == ".jpg" || ext == ".jpeg"; }

// An empty result doesn't mean failure, as an empty file gives the same. Callers tell the two
// apart by whether problems has grown.
std::vector<uint8_t> ReadAll(const fs::path& p, std::vector<std::string>& problems) {
  std::string err;
  auto bytes = ::base::ReadFileBytes(p.string(), &err);
  if (!bytes) {
    problems.push_back(err);
    return {};
  }
  return std::move(*bytes);
}

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so the test below also catches a write that fails only at the end,
  // such as on a full disk.
  out.close();
  if (!out) throw std::runtime_error("cannot write \"" + p.string() + "\"");
}

std::string Md5Hex(const std::vector<uint8_t>& bytes) { return base::Md5Hex(bytes); }

// A key is a relative path of plain names: no "..", no backslashes, no control bytes.
bool IsCleanKey(const std::string& key) {
  if (key.empty() || key.front() == '/') return false;
  for (unsigned char c : key)
    if (c < 0x20 || c == 0x7f || c == '\\') return false;
  // A doubled slash shows up as an empty part: "a//b" splits into "a", "" and "b" and is refused.
  std::stringstream ss(key);
  std::string part;
  while (std::getline(ss, part, '/'))
    if (part.empty() || part == "." || part == "..") return false;
  return true;
}

// A text of the table folder: packed as it is when the tables go unchecked.
bool IsTableText(const std::string& key) { return key.rfind("TableDatas/", 0) == 0; }

// Runs `tool check dir` without a shell; returns its exit status (-1 when it cannot run).
int RunTablesCheck(const std::string& tool, const std::string& dir) {
  // argv holds pointers into these strings, so args must stay alive and unchanged until the spawn.
  // The list has to end with a null pointer.
  std::vector<std::string> args{tool, "check", dir};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // A signal can interrupt the wait without the child having ended, so EINTR means waiting again.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  // A tool killed by a signal has no exit status and is reported as -1, like one that could not
  // start.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file packed under its own key. Images that belong to an atlas don't become one of these; they
// go into an AtlasGroup.
struct SourceAsset {
  std::string key;
  fs::path file;
  AssetType type = AssetType::Text;
  std::vector<std::string> labels;
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> meta;  // sprite settings entry, when the image has some
};

// The sprites that share one atlas address. An entry enters nameToFile before its sprite is added,
// which keeps sprite names unique and lets messages name the source file.
struct AtlasGroup {
  std::string key;  // "P/Atlas.spriteatlas"
  std::vector<SourceSprite> sprites;
  std::map<std::string, std::string> nameToFile;
  std::vector<std::string> labels;
};

// Collects every string value of a JSON tree.
void CollectStrings(const nlohmann::json& j, std::vector<std::string>& out) {
  if (j.is_string()) {
    out.push_back(j.get<std::string>());
  } else if (j.is_array() || j.is_object()) {
    for (const auto& v : j) CollectStrings(v, out);
  }
}

// One packing run. Write moves the collected data out of the members, so an instance serves for a
// single Run.
class PackJob {
 public:
  explicit PackJob(const PackOptions& o) : m_Options(o) {}

  // A missing source, an unsuitable output place or a bad configuration ends the run at once,
  // since nothing after it could be judged. Problems from the three checks that follow are
  // collected and thrown together, before anything is written.
  PackReport Run() {
    const fs::path src = m_Options.source;
    if (!fs::is_directory(src)) throw PackError({src.string() + ": the content folder does not exist"});
    CheckOutputPlace();
    try {
      m_Config = ReadPackConfig(src);
    } catch (const std::exception& ex) {
      throw PackError({ex.what()});
    }
    Scan();
    ValidateReferences();
    CheckTables();
    if (!m_Problems.empty()) throw PackError(m_Problems);
    return Write();
  }

 private:
  void Problem(const std::string& s) { m_Problems.push_back(s); }

  void CheckOutputPlace() {
    // The weak form resolves links and dots even when the output folder doesn't exist yet, so both
    // paths can be compared.
    const fs::path src = fs::weakly_canonical(m_Options.source);
    const fs::path out = fs::weakly_canonical(m_Options.output);
    // Compares whole path components, so "/a/bc" is not inside "/a/b". A path counts as inside
    // itself, which also rules out equal folders.
    auto inside = [](const fs::path& child, const fs::path& parent) {
      auto c = child.begin(), p = parent.begin();
      for (; p != parent.end(); ++p, ++c)
        if (c == child.end() || *c != *p) return false;
      return true;
    };
    if (inside(out, src) || inside(src, out))
      throw PackError({out.string() + ": the output folder must lie outside the content folder"});
    if (fs::exists(out)) {
      if (!fs::is_directory(out)) throw PackError({out.string() + ": exists and is not a folder"});
      // A folder with files in it may be replaced only if it holds a catalog, the mark of an
      // earlier pack. This keeps a mistyped output path from wiping unrelated files.
      const bool empty = fs::directory_iterator(out) == fs::directory_iterator();
      if (!empty && !fs::exists(out / std::string(engine::kCatalogFileName)))
        throw PackError({out.string() + ": exists and does not hold packed content; refusing to replace it"});
    }
  }

  void Scan() {
    const fs::path src = m_Options.source;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(src); it != fs::recursive_directory_iterator(); ++it) {
      const std::string name = it->path().filename().string();
      if (!name.empty() && name[0] == '.') {
        // Skipping the entry alone would still descend into a hidden folder, so recursion is
        // turned off for it too.
        if (it->is_directory()) it.disable_recursion_pending();
        continue;
      }
      if (it->is_regular_file()) files.push_back(it->path());
    }
    // Directory iteration has no defined order; sorting makes messages and duplicate reports
    // repeatable.
    std::sort(files.begin(), files.end());

    // Keys must differ in more than case: "UI/A.json" and "ui/a.json" collide here even where the
    // file system keeps them apart.
    std::map<std::string, std::string> seenLower;  // lower-case key -> file
    auto claim = [&](const std::string& key, const std::string& file) {
      auto [it, fresh] = seenLower.emplace(Lower(key), file);
      if (!fresh) Problem(file + ": duplicate key \"" + key + "\" (also from " + it->second + ")");
      return fresh;
    };

    std::set<std::string> metaFiles;
    for (const auto& f : files) {
      const std::string key = fs::relative(f, src).generic_string();
      const std::string ext = Extension(key);
      if (key == "pack.json" || ext == ".md" || f.filename() == "CMakeLists.txt") continue;
      // Settings files are only noted here. Each is read together with its image, and the end of
      // the scan reports those without one.
      if (ext == std::string(engine::kSpriteMetaSuffix)) {
        metaFiles.insert(key);
        continue;
      }
      // These are no assets and get no key in the catalog; WriteVersionFiles copies them later.
      if (key.rfind("Version/", 0) == 0) {
        m_VersionFiles.push_back(f);
        continue;
      }
      if (!IsCleanKey(key)) {
        Problem(f.string() + ": the path cannot be a content key (use plain names separated by \"/\")");
        continue;
      }
      auto type = engine::AssetTypeForExtension(ext);
      // Atlases are generated from their sprites, so an atlas file in the source is refused like
      // an unknown type.
      if (!type || *type == AssetType::SpriteAtlas) {
        Problem(f.string() + ": unsupported file type \"" + ext + "\"");
        continue;
      }
      // A grown problem list is the only sign that the read failed, so its length is compared
      // before and after.
      const std::size_t before = m_Problems.size();
      std::vector<uint8_t> bytes = ReadAll(f, m_Problems);
      if (m_Problems.size() != before) continue;
      std::vector<uint8_t> meta;
      engine::SpriteFrame settings;
      if (IsImageExtension(ext)) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        try {
          // Every image is decoded, which shows that it is readable. A standalone texture is still
          // packed with its original bytes; the pixels are used only for atlas sprites.
          DecodeSourceImage(bytes, f.string(), w, h, rgba);
        } catch (const std::exception& ex) {
          Problem(ex.what());
          continue;
        }
        // The suffix follows the full file name, extension included, so "a.png" and "a.jpg" can
        // have separate settings.
        const fs::path metaPath = f.string() + std::string(engine::kSpriteMetaSuffix);
        if (fs::exists(metaPath)) {
          meta = ReadAll(metaPath, m_Problems);
          auto j = nlohmann::json::parse(meta.begin(), meta.end(), nullptr, false);
          try {
            // Thrown into the handler just below, so that bad JSON and bad fields are reported in
            // the same way.
            if (j.is_discarded()) throw std::runtime_error("not valid JSON");
            engine::SpriteFrameFromJson(j, settings, false);
          } catch (const std::exception& ex) {
            Problem(metaPath.string() + ": " + ex.what());
            continue;
          }
          // Stored in canonical form, so that formatting of the source does not matter.
          const std::string canon = engine::SpriteFrameToJson(settings, false).dump();
          meta.assign(canon.begin(), canon.end());
        }
        const engine::AtlasAddress addr = engine::ResolveAtlasAddress(key);
        if (addr.isAtlas) {
          // The first sprite of an atlas creates its group. Its name is always accepted, so no
          // group is left without an entry in nameToFile.
          AtlasGroup& g = m_Atlases[addr.assetAddress];
          g.key = addr.assetAddress;
          auto [it, fresh] = g.nameToFile.emplace(addr.subAsset, f.string());
          if (!fresh) {
            Problem(f.string() + ": duplicate sprite name \"" + addr.subAsset + "\" in atlas \"" +
                    addr.assetAddress + "\" (also from " + it->second + ")");
            continue;
          }
          SourceSprite s;
          s.name = addr.subAsset;
          s.sourceFile = f.string();
          s.width = w;
          s.height = h;
          s.rgba = std::move(rgba);
          s.settings = settings;
          g.sprites.push_back(std::move(s));
          // An atlas is one catalog asset, so it carries the labels of all its sprites, each label
          // once.
          for (auto& l : m_Config.LabelsFor(key))
            if (std::find(g.labels.begin(), g.labels.end(), l) == g.labels.end()) g.labels.push_back(l);
          m_AtlasSpriteKeys.insert(key);
          continue;
        }
      } else if (ext == ".json" || *type == AssetType::ObjectTemplate || *type == AssetType::Scene) {
        auto j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        // With table validation off, a text under "TableDatas/" may be something other than JSON;
        // other files in this branch must still parse.
        const bool uncheckedTable = !m_Options.validateTables && IsTableText(key);
        if (j.is_discarded() && !uncheckedTable) {
          Problem(f.string() + ": not valid JSON");
          continue;
        }
        if (*type != AssetType::Text && !j.is_object()) {
          Problem(f.string() + ": a template must be a JSON object (the root node)");
          continue;
        }
      } else if (*type == AssetType::Material) {
        std::string err;
        // The engine's own parser serves as the check; its result is dropped and the source bytes
        // are packed.
        if (!engine::ParseMaterial(key, std::string(bytes.begin(), bytes.end()), err)) {
          Problem(f.string() + ": " + err);
          continue;
        }
      } else if (*type == AssetType::Shader) {
        std::string text(bytes.begin(), bytes.end());
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
          Problem(f.string() + ": the shader names no effect");
          continue;
        }
      }
      if (!claim(key, f.string())) continue;
      SourceAsset a;
      a.key = key;
      a.file = f;
      a.type = *type;
      a.labels = m_Config.LabelsFor(key);
      a.bytes = std::move(bytes);
      a.meta = std::move(meta);
      m_Assets.push_back(std::move(a));
    }
    // Atlas keys exist only once all files are scanned, so they are claimed last. A file that
    // already holds the same key is then reported as the other party.
    for (auto& [key, g] : m_Atlases) claim(key, "atlas of " + g.nameToFile.begin()->second);
    // Settings without an image usually mean a renamed or deleted picture, so they are reported
    // instead of being ignored.
    for (const auto& m : metaFiles) {
      const std::string image = m.substr(0, m.size() - engine::kSpriteMetaSuffix.size());
      if (!fs::exists(src / image))
        Problem((src / m).string() + ": sprite settings for the missing image \"" + image + "\"");
    }
  }

  bool SpriteKeyExists(const std::string& key) const {
    // An atlas sprite has no asset of its own, so it is looked up by name in its group; other
    // images must be texture assets with exactly this key.
    const auto addr = engine::ResolveAtlasAddress(key);
    if (addr.isAtlas) {
      auto it = m_Atlases.find(addr.assetAddress);
      return it != m_Atlases.end() && it->second.nameToFile.count(addr.subAsset);
    }
    return std::any_of(m_Assets.begin(), m_Assets.end(),
                       [&](const SourceAsset& a) { return a.key == key && a.type == AssetType::Texture; });
  }

  // Templates and materials name sprites and textures by key; each must exist.
  void ValidateReferences() {
    for (const auto& a : m_Assets) {
      if (a.type != AssetType::ObjectTemplate && a.type != AssetType::Scene && a.type != AssetType::Material)
        continue;
      auto j = nlohmann::json::parse(a.bytes.begin(), a.bytes.end(), nullptr, false);
      std::vector<std::string> strings;
      CollectStrings(j, strings);
      for (const auto& s : strings) {
        // Fields aren't known by name here, so a string counts as a reference if it has an image
        // extension and a folder: "UI/a.png" is checked, "a.png" is not.
        if (!IsImageExtension(Extension(s)) || s.find('/') == std::string::npos) continue;
        if (s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0) continue;  // online images
        if (!SpriteKeyExists(s)) Problem(a.file.string() + ": names the missing sprite \"" + s + "\"");
      }
    }
  }

  // Each table folder must load as the game loads it: content the game would refuse is
  // never packed. The table tool, when given, adds the designers' rules on top.
  void CheckTables() {
    // Tables are grouped by folder and then by file name without extension, the name by which the
    // loader asks for them. The pointers lead into m_Assets, which must not change while they are
    // in use.
    std::map<fs::path, std::map<std::string, const SourceAsset*>> folders;
    // The label decides, not the folder name, so folders given this label in pack.json are checked
    // as well.
    for (const auto& a : m_Assets)
      if (std::find(a.labels.begin(), a.labels.end(), "TableDatas") != a.labels.end())
        folders[a.file.parent_path()][a.file.stem().string()] = &a;
    if (m_Options.validateTables) {
      for (const auto& [dir, files] : folders) {
        // A table that is not even JSON is named already (and is no asset).
        const std::string prefix = dir.string() + "/";
        // Problem texts begin with the file's path, so the prefix finds faults already reported
        // for this folder. Without the skip, a table refused during the scan would be reported
        // again as missing.
        if (std::any_of(m_Problems.begin(), m_Problems.end(),
                        [&](const std::string& p) { return p.rfind(prefix, 0) == 0; }))
          continue;
        // The callback hands out a table's text by name and returns nullopt for one the folder
        // lacks; SetFault decides whether that matters.
        auto fault = TableTexts::SetFault([&](const std::string& name) -> std::optional<std::string> {
          auto it = files.find(name);
          if (it == files.end()) return std::nullopt;
          return std::string(it->second->bytes.begin(), it->second->bytes.end());
        });
        if (fault) Problem(dir.string() + ": the game cannot load these tables: " + *fault);
      }
    }
    // The external tool is separate from validateTables: it runs whenever one is given, even with
    // the built-in check off.
    if (m_Options.tablesTool.empty()) return;
    for (const auto& [d, files] : folders) {
      const int rc = RunTablesCheck(m_Options.tablesTool, d.string());
      if (rc == -1)
        Problem(d.string() + ": cannot run the table check \"" + m_Options.tablesTool + "\"");
      else if (rc != 0)
        Problem(d.string() + ": the tables fail \"quillet-tables check\" (exit status " + std::to_string(rc) +
                ")");
    }
  }

  // What goes into one bundle: the archive entries, and the catalog rows that point to them.
  struct BundleDraft {
    std::vector<BundleEntry> entries;
    std::vector<engine::CatalogAsset> assets;
  };

  PackReport Write() {
    std::map<std::string, BundleDraft> drafts;
    PackReport report;
    // Contents are moved into the drafts to avoid copying them; the assets keep their keys but
    // lose their bytes.
    for (auto& a : m_Assets) {
      BundleDraft& d = drafts[BundleBaseForKey(a.key)];
      // PNG and JPEG data is compressed already, so packing it again would gain little. Textures
      // and audio clips are therefore entered with compression off.
      const bool compress = a.type != AssetType::Texture && a.type != AssetType::AudioClip;
      d.entries.push_back({a.key, std::move(a.bytes), compress});
      if (!a.meta.empty())
        d.entries.push_back({a.key + std::string(engine::kSpriteMetaSuffix), std::move(a.meta), true});
      // The bundle name stays empty here, because it contains a hash that is known only once the
      // archive is written.
      d.assets.push_back({a.key, a.type, a.labels, "", a.key});
    }
    for (auto& [key, g] : m_Atlases) {
      BundleDraft& d = drafts[BundleBaseForKey(key)];
      // Counted first, because the next call moves the sprites out of the group.
      const size_t count = g.sprites.size();
      BuiltAtlas built;
      try {
        built = BuildAtlas(std::move(g.sprites));
      } catch (const std::exception& ex) {
        throw PackError({ex.what()});
      }
      nlohmann::ordered_json j;
      j["pages"] = nlohmann::ordered_json::array();
      for (size_t i = 0; i < built.pages.size(); ++i) {
        // Pages are named after the atlas: "P/Atlas.spriteatlas" gets "P/Atlas.spriteatlas.0.png",
        // and so on. Their order in the list must match the page numbers in the frames.
        const std::string page = key + "." + std::to_string(i) + ".png";
        j["pages"].push_back(page);
        d.entries.push_back({page, std::move(built.pages[i].png), false});
      }
      j["sprites"] = nlohmann::ordered_json::array();
      for (const auto& f : built.frames) j["sprites"].push_back(engine::SpriteFrameToJson(f, true));
      const std::string text = j.dump();
      d.entries.push_back({key, std::vector<uint8_t>(text.begin(), text.end()), true});
      d.assets.push_back({key, AssetType::SpriteAtlas, g.labels, "", key});
      report.atlases++;
      report.atlasSprites += count;
    }

    const fs::path out = fs::absolute(m_Options.output);
    // Staging lies beside the output, so the final rename normally stays on one file system. The
    // process id keeps two runs from sharing a folder.
    const fs::path staging = out.string() + ".tmp-" + std::to_string(getpid());
    std::error_code ec;
    fs::remove_all(staging, ec);
    try {
      engine::CatalogData catalog;
      catalog.ContentVersion = m_Options.resVersion;
      nlohmann::ordered_json buildIn;
      buildIn["AllRemote"] = false;
      buildIn["BuildInNames"] = nlohmann::ordered_json::array();
      buildIn["RemoteNames"] = nlohmann::ordered_json::array();
      const fs::path platformDir = staging / catalog.PlatformFolder;
      const fs::path remoteDir = staging / "Remote";
      fs::create_directories(platformDir);
      for (auto& [base, d] : drafts) {
        // Sorted by name so that the archive, and with it the hash in its name, doesn't depend on
        // the order in which entries were added.
        std::sort(d.entries.begin(), d.entries.end(),
                  [](const BundleEntry& a, const BundleEntry& b) { return a.name < b.name; });
        const bool remote = m_Config.remoteBundles.count(base) > 0;
        const fs::path dir = remote ? remoteDir : platformDir;
        fs::create_directories(dir);
        // The final name needs the hash of the finished file, so the archive is written under a
        // temporary name, read back and then renamed.
        const fs::path tmp = dir / (base + ".zip.tmp");
        WriteBundle(tmp.string(), d.entries);
        std::string err;
        auto bytes = ::base::ReadFileBytes(tmp.string(), &err);
        if (!bytes) throw std::runtime_error(err);
        const std::string hash = Md5Hex(*bytes);
        // Changed content gets a new name: base "windows_start" becomes "windows_start_" followed
        // by the hash.
        const std::string name = base + "_" + hash;
        fs::rename(tmp, dir / name);
        engine::CatalogBundle b;
        b.Name = name;
        // Remote bundles are addressed below the configured URL, local ones below a token that
        // stands in for the runtime path.
        b.InternalId =
            remote ? m_Config.remoteUrl + "/" + name
                   : std::string(engine::kRuntimePathToken) + "/" + catalog.PlatformFolder + "/" + name;
        b.Options.Hash = hash;
        // Hash, checksum and size all describe the whole archive file as written, not the entries
        // inside it.
        b.Options.Crc = engine::Crc32(bytes->data(), bytes->size());
        b.Options.BundleName = base;
        b.Options.BundleSize = static_cast<int64_t>(bytes->size());
        b.Options.Timeout = m_Config.bundleTimeout;
        b.Options.RetryCount = m_Config.bundleRetryCount;
        catalog.Bundles.push_back(b);
        (remote ? buildIn["RemoteNames"] : buildIn["BuildInNames"]).push_back(name);
        for (auto& a : d.assets) {
          // The name is settled now, so the catalog rows left open in the draft can be completed.
          a.Bundle = name;
          catalog.Assets.push_back(std::move(a));
        }
        report.bytes += bytes->size();
      }
      std::sort(catalog.Assets.begin(), catalog.Assets.end(),
                [](const engine::CatalogAsset& a, const engine::CatalogAsset& b) { return a.Key < b.Key; });
      report.assets = catalog.Assets.size();
      report.bundles = catalog.Bundles.size();
      WriteFile(staging / std::string(engine::kCatalogFileName),
                engine::CatalogToJson(catalog).dump(1) + "\n");
      WriteFile(staging / "Version" / "BuildInBundleConfig.json", buildIn.dump(1) + "\n");
      WriteVersionFiles(staging);
      // Until this call the output folder is untouched, so any earlier failure leaves an old pack
      // as it was.
      Swap(staging, out);
    } catch (const PackError&) {
      // The error code overload doesn't throw, so a failing cleanup can't hide the real error. A
      // PackError passes on unchanged to keep its list of problems; other exceptions are wrapped
      // into one.
      fs::remove_all(staging, ec);
      throw;
    } catch (const std::exception& ex) {
      fs::remove_all(staging, ec);
      throw PackError({ex.what()});
    }
    return report;
  }

  // Copies the source's version files unchanged and fills in a version record if the source has
  // none. It throws directly, since the time for collecting problems is over.
  void WriteVersionFiles(const fs::path& staging) {
    bool haveVersion = false;
    for (const auto& f : m_VersionFiles) {
      const std::string rel = fs::relative(f, m_Options.source).generic_string();
      std::vector<std::string> problems;
      auto bytes = ReadAll(f, problems);
      if (!problems.empty()) throw PackError(problems);
      // Only the two strings are checked; the record is still copied byte for byte, along with any
      // further fields.
      if (rel == "Version/Version.json") {
        auto j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("AppVer") || !j["AppVer"].is_string() ||
            !j.contains("ResVer") || !j["ResVer"].is_string())
          throw PackError({f.string() + ": the version record needs the strings \"AppVer\" and \"ResVer\""});
        haveVersion = true;
      }
      // The packer has already written this file to staging, and a copy from the source would
      // overwrite it.
      if (rel == "Version/BuildInBundleConfig.json")
        throw PackError(
            {f.string() + ": the built-in bundle list is written by the packer; remove this file"});
      WriteFile(staging / rel, std::string(bytes.begin(), bytes.end()));
    }
    if (!haveVersion) {
      nlohmann::ordered_json v;
      v["AppVer"] = m_Options.appVersion;
      v["ResVer"] = m_Options.resVersion;
      WriteFile(staging / "Version" / "Version.json", v.dump(1) + "\n");
    }
  }

  // Replaces `out` by `staging`; an old pack is moved aside first, so that a failure
  // leaves one complete pack in place.
  static void Swap(const fs::path& staging, const fs::path& out) {
    std::error_code ec;
    if (fs::exists(out)) {
      const fs::path old = out.string() + ".old-" + std::to_string(getpid());
      fs::remove_all(old, ec);
      // A folder with content can't be replaced by a rename, so the old pack steps aside first.
      // For a moment between the two renames there is no output folder.
      fs::rename(out, old);
      try {
        fs::rename(staging, out);
      } catch (...) {
        // Puts the old pack back. The error code keeps a second failure from replacing the
        // exception that is passed on.
        fs::rename(old, out, ec);
        throw;
      }
      // The new pack is in place by now, so a failure to delete the old one doesn't fail the run.
      fs::remove_all(old, ec);
    } else {
      if (out.has_parent_path()) fs::create_directories(out.parent_path());
      fs::rename(staging, out);
    }
  }

  // A reference, so the caller's options must outlive the job; Pack ensures this by running it
  // within one call.
  const PackOptions& m_Options;
  PackConfig m_Config;
  std::vector<std::string> m_Problems;
  std::vector<SourceAsset> m_Assets;
  std::map<std::string, AtlasGroup> m_Atlases;
  std::set<std::string> m_AtlasSpriteKeys;
  std::vector<fs::path> m_VersionFiles;
};

}  // namespace

// Uses at most the first two folders, so deeper ones share their parent's bundle:
// "Windows/Start/Icons/a.json" gives "windows_start", "Windows/a.json" gives "windows" and
// "a.json" gives "root". Remote bundles are named in pack.json by these results.
std::string BundleBaseForKey(const std::string& key) {
  std::vector<std::string> dirs;
  size_t start = 0;
  for (size_t slash = key.find('/'); slash != std::string::npos && dirs.size() < 2;
       slash = key.find('/', start)) {
    dirs.push_back(key.substr(start, slash - start));
    start = slash + 1;
  }
  if (dirs.empty()) return "root";
  std::string base;
  for (const auto& d : dirs) {
    if (!base.empty()) base += '_';
    // Anything but a letter or digit becomes "-", so "UI/My Icons/a.png" gives "ui_my-icons".
    // Folders that end up with the same name share a bundle.
    for (unsigned char c : d) base += std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '-';
  }
  return base;
}

PackReport Pack(const PackOptions& options) { return PackJob(options).Run(); }

}  // namespace quillet::pack
