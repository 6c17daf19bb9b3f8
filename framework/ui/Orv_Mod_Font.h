#pragma once
// Extends the default font with fallback fonts: font files shipped as content and fonts of
// the operating system named in a per-platform list, so characters missing from the
// shipped font (Chinese ideographs, for one) still draw.
#include <map>
#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "framework/core/IOrv_Mod_Font.h"

namespace Orv_Runtime {

// Filled, if at all, by the application before the font module initialises.
struct Orv_FontConfig {
  static inline std::vector<std::string> BuildInFonts;  // content keys of shipped font files
  static inline std::vector<std::string> WindowsFonts;  // file names without extension
  static inline std::vector<std::string> AndroidFonts;
  static inline std::vector<std::string> iOSFonts;
};

// The glyph settings every added font uses. The text renderer draws glyphs with SDL2_ttf
// into its shared dynamic atlas, so only the sampling size and the atlas size apply; the
// others are kept for the record of what fonts are asked for.
struct Orv_FontAssetSettings {
  static constexpr int SamplingPointSize = 90;
  static constexpr int AtlasPadding = 9;
  static constexpr int GlyphRenderMode = 4165;  // signed distance field, anti-aliased
  static constexpr int AtlasWidth = 2048;
  static constexpr int AtlasHeight = 2048;
  static constexpr bool DynamicPopulation = true;
  static constexpr bool MultiAtlas = true;
};

class Orv_Mod_Font : public IOrv_Mod_Font {
 public:
  engine::Task Initialize() override;
  void Running(float, float) override {}

  void AppendFontPathWithConfig(const std::vector<std::string>& config) override;
  // The same against a given listing of font files (in the system's order).
  void AppendFontPathWithConfig(const std::vector<std::string>& config,
                                const std::vector<std::string>& systemFiles);
  void AppendFontPath(const std::string& fontPaths);
  void AppendFontAsset(const engine::FontPtr& fontAsset);
  void RemoveFontAsset(const engine::FontPtr& fontAsset);
  void RemoveFontPath(const std::string& fontPaths);
  bool HasFontAsset(const engine::FontPtr& fontAsset) const;

  const std::map<std::string, engine::FontPtr>& AddFontRecords() const { return m_AddFontRecords; }
  // The platform's list of system font names, or null where the platform has none.
  static const std::vector<std::string>* PlatformFontList();

 private:
  std::map<std::string, engine::FontPtr> m_AddFontRecords;
  std::vector<engine::FontPtr> m_BuildInFonts;
};

}  // namespace Orv_Runtime
