// The desktop's fonts, found through fontconfig. (A browser page has none to find: it
// brings its own, BundledFonts.cpp.)
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/text/Font.h"

namespace engine {

// Fontconfig answers with the nearest font, so a result does not prove that the language is
// covered; Default tests a glyph for that.
std::string Font::MatchSystemFont(const std::string& pattern) {
  if (!FcInit()) return "";
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!pat) return "";
  // Both substitutions must come before FcFontMatch, which expects a pattern already completed by
  // the configuration's rules and defaults.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  std::string out;
  FcChar8* file = nullptr;
  // The string belongs to match, so it is copied before the pattern is destroyed.
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
    out = reinterpret_cast<char*>(file);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pat);
  return out;
}

std::vector<std::string> Font::SystemFontFiles() {
  std::vector<std::string> out;
  if (!FcInit()) return out;
  // An empty pattern matches every font.
  FcPattern* pat = FcPatternCreate();
  FcObjectSet* os = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* fs = FcFontList(nullptr, pat, os);
  if (fs) {
    for (int i = 0; i < fs->nfont; ++i) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(fs->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
        std::string f = reinterpret_cast<char*>(file);
        // A collection file is listed once per face; its path keeps only its first place.
        if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(std::move(f));
      }
    }
    FcFontSetDestroy(fs);
  }
  FcObjectSetDestroy(os);
  FcPatternDestroy(pat);
  return out;
}

}  // namespace engine
