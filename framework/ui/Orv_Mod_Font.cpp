/*
 * Builds the default font's fallback table. Initialize loads the shipped fonts first and then the
 * system fonts whose names the platform list contains; both end in AppendFontAsset, which keeps
 * the table free of repeated entries. Fonts added by path are also recorded under that path, so
 * they can be skipped when asked for again and removed later.
 */
#include "framework/ui/Orv_Mod_Font.h"

#include <algorithm>
#include <filesystem>

#include "boot/AddressMgr.h"
#include "engine/core/AppInfo.h"
#include "framework/core/Orv.h"

namespace Orv_Runtime {

const std::vector<std::string>* Orv_Mod_Font::PlatformFontList() {
  switch (engine::AppInfo::platform()) {
    case engine::RuntimePlatform::IPhonePlayer:
    case engine::RuntimePlatform::OSXPlayer:
      return &Orv_FontConfig::iOSFonts;
    case engine::RuntimePlatform::WindowsPlayer:
      return &Orv_FontConfig::WindowsFonts;
    case engine::RuntimePlatform::Android:
      return &Orv_FontConfig::AndroidFonts;
    default:
      // Linux desktop: the default font already carries fontconfig's CJK fallback.
      return nullptr;
  }
}

engine::Task Orv_Mod_Font::Initialize() {
  m_AddFontRecords.clear();
  for (const std::string& key : Orv_FontConfig::BuildInFonts) {
    auto op = Res::AddressMgr::Instance().LoadSingleResAsync(key, false, nullptr, engine::AssetType::Font);
    co_await *op;
    auto asset = op->GetResAs<engine::FontAsset>();
    std::string error;
    engine::FontPtr font = asset ? engine::Font::FromBytes(asset->Bytes(), key, &error) : nullptr;
    if (!font) {
      Orv::Log->LogError("Load Font {0} fail {1}", {key, error});
      // A font that fails is logged and skipped; the remaining keys still load.
      continue;
    }
    m_BuildInFonts.push_back(font);
    AppendFontAsset(font);
  }
  // Runs after the loop, so shipped fonts stand before system fonts in the fallback table.
  if (const auto* list = PlatformFontList()) AppendFontPathWithConfig(*list);
}

void Orv_Mod_Font::AppendFontPathWithConfig(const std::vector<std::string>& config) {
  AppendFontPathWithConfig(config, engine::Font::SystemFontFiles());
}

void Orv_Mod_Font::AppendFontPathWithConfig(const std::vector<std::string>& config,
                                            const std::vector<std::string>& systemFiles) {
  bool found = false;
  // Every match is taken, in the system's order (not the order of the config).
  for (const std::string& path : systemFiles) {
    // The comparison is exact and case-sensitive, on the name without folder and last extension:
    // "fonts/Abc.ttc" matches "Abc" but not "abc".
    const std::string stem = std::filesystem::path(path).stem().string();
    if (std::find(config.begin(), config.end(), stem) == config.end()) continue;
    // Means that a name matched, not that the file could be loaded; AppendFontPath logs a load
    // failure itself.
    found = true;
    AppendFontPath(path);
  }
  if (!found) Orv::Log->Log("Not found any config font in system", {});
}

void Orv_Mod_Font::AppendFontPath(const std::string& fontPaths) {
  if (m_AddFontRecords.count(fontPaths)) return;
  Orv::Log->Log("AddFontFallback {0}", {fontPaths});
  std::string error;
  engine::FontPtr font = engine::Font::FromFile(fontPaths, &error);
  if (!font) {
    Orv::Log->LogError("AddFontFallback {0} fail {1}", {fontPaths, error});
    return;
  }
  AppendFontAsset(font);
  // Recorded only after a successful load, so a path that failed can be tried again.
  m_AddFontRecords[fontPaths] = font;
}

void Orv_Mod_Font::AppendFontAsset(const engine::FontPtr& fontAsset) {
  const engine::FontPtr& def = engine::Font::Default();
  // Guards against duplicates by pointer: two font objects made from the same file count as
  // different.
  if (!def || !fontAsset || HasFontAsset(fontAsset)) return;
  def->fallbackFontTable.push_back(fontAsset);
}

bool Orv_Mod_Font::HasFontAsset(const engine::FontPtr& fontAsset) const {
  const engine::FontPtr& def = engine::Font::Default();
  if (!def) return false;
  const auto& table = def->fallbackFontTable;
  return std::find(table.begin(), table.end(), fontAsset) != table.end();
}

void Orv_Mod_Font::RemoveFontAsset(const engine::FontPtr& fontAsset) {
  const engine::FontPtr& def = engine::Font::Default();
  if (!def) return;
  std::erase(def->fallbackFontTable, fontAsset);
}

void Orv_Mod_Font::RemoveFontPath(const std::string& fontPaths) {
  auto it = m_AddFontRecords.find(fontPaths);
  if (it == m_AddFontRecords.end()) return;
  // The record still supplies the font pointer here, so it is erased only afterwards.
  RemoveFontAsset(it->second);
  m_AddFontRecords.erase(it);
}

}  // namespace Orv_Runtime
