#pragma once
// Fonts on SDL2_ttf. A Font is one font file, opened at whatever pixel sizes are asked for;
// glyphs are rendered once into the shared GlyphAtlas. A missing character is looked up in
// the font's fallbackFontTable, then in the default font's (which starts with a CJK face
// found through fontconfig), so Chinese and English both draw with any font.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SdlForward.h"
#include "engine/render/Texture.h"

namespace engine {

class Font;
using FontPtr = std::shared_ptr<Font>;

struct FontMetrics {
  int ascent = 0;
  int descent = 0;  // negative below the baseline
  int lineSkip = 0;
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Opens a font file; null with a reason when it is not a readable TrueType/OpenType font.
  static FontPtr FromFile(const std::string& path, std::string* error = nullptr);
  // A font held in memory (a font asset's bytes).
  static FontPtr FromBytes(std::vector<uint8_t> bytes, std::string name, std::string* error = nullptr);
  // The default font (a sans face through fontconfig) with a CJK fallback; null only when the
  // system has no usable font at all.
  static const FontPtr& Default();
  // Font files of the operating system in fontconfig's listing order.
  static std::vector<std::string> SystemFontFiles();
  // The best system font file for a fontconfig pattern ("sans-serif:lang=zh-cn").
  static std::string MatchSystemFont(const std::string& pattern);

  const std::string& name() const { return m_Name; }
  const std::string& path() const { return m_Path; }
  uint64_t id() const { return m_Id; }

  // Searched in order when this font lacks a character.
  std::vector<FontPtr> fallbackFontTable;

  bool HasGlyph(char32_t cp) const;
  // This font or the first fallback (own, then the default's) that has the character;
  // this font when none has it.
  Font* ResolveFor(char32_t cp);
  FontMetrics Metrics(int pixelSize);
  // Advance of a character at a size, in pixels.
  int Advance(char32_t cp, int pixelSize);
  // The font's face set to a size; null if it cannot be. One face serves every size (a
  // face per size would hold the font's tables once per size): the pointer stays the same,
  // and its size is whatever the last call asked for.
  TTF_Font* Face(int pixelSize);

 private:
  Font() = default;
  // Fonts from memory keep their bytes; fonts from a file map it into memory, so a glyph
  // costs no system call and only the pages read become resident.
  static FontPtr Open(std::vector<uint8_t> bytes, std::string name, std::string path, std::string* error);
  SDL_RWops* OpenSource() const;
  std::vector<uint8_t> m_Bytes;
  const uint8_t* m_Mapped = nullptr;
  size_t m_MappedSize = 0;
  std::string m_Name;
  std::string m_Path;
  uint64_t m_Id = 0;
  TTF_Font* m_Face = nullptr;
  int m_FaceSize = 16;
  std::map<int, FontMetrics> m_Metrics;
};

// Every rendered glyph of every font and size, in one texture page so that all texts batch
// together. The page is kPageSize wide and starts kFirstPageHeight high; when it is full it
// grows taller (glyphs keep their places) up to kPageSize, and only then starts over. Texts
// notice either through Generation().
class GlyphAtlas {
 public:
  struct Glyph {
    bool valid = false;
    int advance = 0;
    // Placement relative to the pen at the line's top, y down, in pixels.
    int offsetX = 0, offsetY = 0, width = 0, height = 0;
    // Texture rectangle in the page, in pixels.
    int u = 0, v = 0;
  };
  static GlyphAtlas& Instance();
  // The glyph of `font` (no fallback search) at a size, rendering it when new.
  const Glyph& Get(Font& font, char32_t cp, int pixelSize);
  const TexturePtr& texture() const { return m_Page; }
  uint64_t Generation() const { return m_Generation; }
  // Uploads newly rendered glyphs (once per frame, before drawing).
  void Commit();
  // The page's current size in pixels (texture coordinates are glyph pixels over these).
  int pageWidth() const { return m_Page->width(); }
  int pageHeight() const { return m_Page->height(); }
  static constexpr int kPageSize = 2048;
  static constexpr int kFirstPageHeight = 256;

 private:
  GlyphAtlas();
  void Reset();
  // Doubles the page height (up to kPageSize); false when it is already that tall.
  bool Grow();
  struct Key {
    uint64_t font;
    int size;
    char32_t cp;
    bool operator<(const Key& o) const {
      if (font != o.font) return font < o.font;
      if (size != o.size) return size < o.size;
      return cp < o.cp;
    }
  };
  std::map<Key, Glyph> m_Glyphs;
  std::vector<uint8_t> m_Alpha;  // kPageSize per row, as many rows as the page
  TexturePtr m_Page;
  int m_X = 1, m_Y = 1, m_RowH = 0;
  PixelRect m_DirtyRect;
  bool m_FullDirty = false;
  uint64_t m_Generation = 1;
};

// Decodes UTF-8; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& s);

}  // namespace engine
