// A browser page's fonts: no system to ask, so the page brings them in its data, under
// kBundledFontFolder: "sans.ttf" for Latin text and "cjk.ttf" for Chinese (and the other
// CJK languages), both cut to the characters a text of the game can use (web/fonts.py).
// The desktop asks fontconfig instead (SystemFonts.cpp).
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/text/Font.h"

namespace engine {

namespace {
constexpr const char* kBundledFontFolder = "/fonts";

std::string Bundled(const char* file) {
  const std::string path = std::string(kBundledFontFolder) + "/" + file;
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

bool AsksForCjk(const std::string& pattern) {
  for (const char* lang : {"lang=zh", "lang=ja", "lang=ko"})
    if (pattern.find(lang) != std::string::npos) return true;
  return false;
}
}  // namespace

std::string Font::MatchSystemFont(const std::string& pattern) {
  if (AsksForCjk(pattern)) return Bundled("cjk.ttf");
  const std::string sans = Bundled("sans.ttf");
  return sans.empty() ? Bundled("cjk.ttf") : sans;
}

std::vector<std::string> Font::SystemFontFiles() {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(kBundledFontFolder, ec))
    if (entry.is_regular_file(ec)) out.push_back(entry.path().string());
  std::sort(out.begin(), out.end());
  // The Latin face first, as fontconfig lists the default first.
  std::stable_partition(out.begin(), out.end(),
                        [](const std::string& f) { return f.ends_with("/sans.ttf"); });
  return out;
}

}  // namespace engine
