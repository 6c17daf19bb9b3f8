/*
 * Turns UTF-8 text with colour and size tags into placed glyph rectangles. Parse takes the tags
 * out and gives each character its colour and size. LayoutText then picks a font per character,
 * fetches the glyphs from the atlas for their advances, breaks lines, and places them from the top
 * down in a rectangle whose y axis points up. The working vectors are kept per thread and reused,
 * so they are cleared or resized on each call.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

// On failure out is left untouched. Quotes and white space are dropped wherever they stand, so a
// quoted name equals a bare one.
bool ParseHtmlColor(const std::string& in, Color& out) {
  std::string s = in;
  s.erase(std::remove_if(s.begin(), s.end(),
                         [](unsigned char c) { return std::isspace(c) || c == '"' || c == '\''; }),
          s.end());
  if (s.empty()) return false;
  if (s[0] == '#') {
    const std::string h = s.substr(1);
    for (char c : h)
      if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    // The digit check above keeps stoul from throwing here.
    auto hex = [&](size_t i, size_t n) { return std::stoul(h.substr(i, n), nullptr, 16); };
    if (h.size() == 3 || h.size() == 4) {
      // Times 17 doubles a digit: 8 becomes 136, which is 0x88, and F becomes 255.
      const float r = hex(0, 1) * 17 / 255.f, g = hex(1, 1) * 17 / 255.f, b = hex(2, 1) * 17 / 255.f;
      out = {r, g, b, h.size() == 4 ? hex(3, 1) * 17 / 255.f : 1.f};
      return true;
    }
    if (h.size() == 6 || h.size() == 8) {
      out = Color::FromRGBA32(uint8_t(hex(0, 2)), uint8_t(hex(2, 2)), uint8_t(hex(4, 2)),
                              h.size() == 8 ? uint8_t(hex(6, 2)) : 255);
      return true;
    }
    return false;
  }
  std::string n;
  for (char c : s) n.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  struct Named {
    const char* name;
    Color c;
  };
  static const Named kNames[] = {
      {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},       {"blue", {0, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
      {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.647f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
      {"clear", {0, 0, 0, 0}},
  };
  for (auto& k : kNames)
    if (n == k.name) {
      out = k.c;
      return true;
    }
  return false;
}

namespace {
struct Styled {
  char32_t ch;
  Color color;
  int size;
};

// LayoutText allows a line break on either side of these characters, which need no spaces between
// words.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

// Parses tags out of the text; unknown or malformed tags stay as literal text.
void Parse(const std::u32string& text, const TextSettings& s, std::vector<Styled>& out) {
  // The bottom entry is the settings' own value and is not popped, so a surplus closing tag
  // changes nothing.
  std::vector<Color> colors{s.color};
  std::vector<int> sizes{s.fontSize};
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (s.richText && c == U'<') {
      const size_t close = text.find(U'>', i);
      if (close != std::u32string::npos) {
        std::string tag;
        bool ascii = true;
        for (size_t k = i + 1; k < close; ++k) {
          // The cast below would cut such a character, so the tag is left as text.
          if (text[k] > 127) ascii = false;
          tag.push_back(static_cast<char>(text[k]));
        }
        std::string lower;
        for (char ch : tag) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
        bool handled = false;
        if (ascii) {
          Color col;
          if (lower.rfind("color=", 0) == 0 && ParseHtmlColor(tag.substr(6), col)) {
            colors.push_back(col);
            handled = true;
          } else if (lower == "/color") {
            if (colors.size() > 1) colors.pop_back();
            handled = true;
          } else if (lower.rfind("size=", 0) == 0) {
            // atoi stops at the first non-digit: "size=20px" gives 20. Zero, a negative or no
            // number leaves the tag as text.
            const int v = std::atoi(tag.c_str() + 5);
            if (v > 0) {
              // 512 is also the largest size Font::Face sets.
              sizes.push_back(std::min(v, 512));
              handled = true;
            }
          } else if (lower == "/size") {
            if (sizes.size() > 1) sizes.pop_back();
            handled = true;
          } else if (lower == "b" || lower == "/b" || lower == "i" || lower == "/i") {
            // Bold and italic tags are removed without changing the glyphs.
            handled = true;
          }
        }
        if (handled) {
          // The loop's own step then passes the closing bracket.
          i = close;
          continue;
        }
      }
    }
    out.push_back({c, colors.back(), sizes.back()});
  }
}
}  // namespace

void LayoutText(const std::string& utf8, const TextSettings& s, const Rect& rect, TextLayoutResult& out) {
  // Cleared before the early return, so empty text does not leave the previous result behind.
  out.glyphs.clear();
  out.lineCount = 0;
  out.preferredWidth = out.preferredHeight = 0;
  Font* base = s.font ? s.font : Font::Default().get();
  if (!base || utf8.empty()) return;
  thread_local std::vector<Styled> styled;
  styled.clear();
  Parse(DecodeUtf8(utf8), s, styled);
  GlyphAtlas& atlas = GlyphAtlas::Instance();

  struct Line {
    size_t first, count;
    float width;
    int ascent, height;
  };
  thread_local std::vector<Line> lines;
  thread_local std::vector<float> advances;
  thread_local std::vector<Font*> fonts;
  lines.clear();
  advances.resize(styled.size());
  fonts.resize(styled.size());
  for (size_t i = 0; i < styled.size(); ++i) {
    fonts[i] = base->ResolveFor(styled[i].ch);
    advances[i] = styled[i].ch == U'\n'
                      ? 0.f
                      : static_cast<float>(atlas.Get(*fonts[i], styled[i].ch, styled[i].size).advance);
  }
  // Break into lines.
  const float maxW = s.wrap ? rect.width : 1e30f;
  size_t start = 0;
  // With <=, a text made only of tags still runs once and yields one empty line.
  while (start <= styled.size()) {
    float w = 0;
    size_t i = start;
    size_t lastBreak = std::string::npos;  // index after which a break may happen
    bool hard = false;
    for (; i < styled.size(); ++i) {
      const char32_t c = styled[i].ch;
      if (c == U'\n') {
        hard = true;
        break;
      }
      // Requiring i > start puts at least one character on a line, so a very narrow rectangle
      // cannot stall the loop. Spaces may run over the edge.
      if (w + advances[i] > maxW + 0.01f && i > start && c != U' ') {
        break;
      }
      w += advances[i];
      if (c == U' ' || IsCjk(c) || (i + 1 < styled.size() && IsCjk(styled[i + 1].ch))) lastBreak = i;
    }
    size_t end = i;  // exclusive
    size_t next = i;
    if (!hard && i < styled.size()) {
      // Soft wrap: back up to the last break opportunity when there is one in this line.
      if (lastBreak != std::string::npos && lastBreak >= start) {
        // If "ab cd" overflows at d, i is 4 and lastBreak is 2: this line is "ab " and the next
        // starts at c. Without a break opportunity the word is cut at i.
        end = lastBreak + 1;
        next = end;
      }
      while (next < styled.size() && styled[next].ch == U' ') ++next;  // spaces vanish at a wrap
    } else if (hard) {
      next = i + 1;
    }
    Line ln{start, end - start, 0, 0, 0};
    int maxSize = 0;
    for (size_t k = start; k < end; ++k) maxSize = std::max(maxSize, styled[k].size);
    // A line without characters takes the size its newline was given.
    if (maxSize == 0) maxSize = start < styled.size() ? styled[start].size : s.fontSize;
    // The base font sets the height even where fallbacks draw, so lines of one size stay evenly
    // spaced.
    const FontMetrics m = base->Metrics(maxSize);
    ln.ascent = m.ascent;
    ln.height = m.lineSkip;
    // Trailing spaces do not count for alignment.
    size_t trimmed = end;
    while (trimmed > start && styled[trimmed - 1].ch == U' ') --trimmed;
    for (size_t k = start; k < trimmed; ++k) ln.width += advances[k];
    lines.push_back(ln);
    if (next >= styled.size() && !hard) break;
    if (next >= styled.size() && hard) {
      // A trailing newline opens an empty last line.
      const FontMetrics em = base->Metrics(s.fontSize);
      lines.push_back({styled.size(), 0, 0, em.ascent, em.lineSkip});
      break;
    }
    start = next;
  }
  // Vertical extent.
  float total = 0;
  // Spacing applies to all but the last line: three lines of 20 at 1.5 make 30 + 30 + 20 = 80.
  for (size_t li = 0; li < lines.size(); ++li)
    total += li + 1 < lines.size() ? lines[li].height * s.lineSpacing : static_cast<float>(lines[li].height);
  size_t lineLimit = lines.size();
  if (s.truncateVertical) {
    float h = 0;
    lineLimit = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
      h += li == 0 ? lines[li].height : lines[li].height * s.lineSpacing;
      // The first line stays however low the rectangle is; half a pixel allows for rounding.
      if (h > rect.height + 0.5f && li > 0) break;
      lineLimit = li + 1;
    }
  }
  // Alignment counts row by row in threes: 5 gives column 2 and row 1, so right and middle.
  const int a = static_cast<int>(s.alignment);
  const float ax = (a % 3) * 0.5f;
  const float ay = (a / 3) * 0.5f;                              // 0 top, 0.5 middle, 1 bottom
  // With y 0, height 100 and total 40, the text starts at 100 for top, 70 for middle and 40 for
  // bottom.
  float y = rect.y + rect.height - (rect.height - total) * ay;  // top of the first line
  int charIndex = 0;
  for (size_t li = 0; li < lineLimit; ++li) {
    const Line& ln = lines[li];
    out.preferredWidth = std::max(out.preferredWidth, ln.width);
    float x = rect.x + (rect.width - ln.width) * ax;
    // Advances and offsets are whole numbers, so rounding the start keeps the whole line on whole
    // pixels.
    x = std::round(x);
    const float top = std::round(y);
    for (size_t k = ln.first; k < ln.first + ln.count; ++k) {
      const Styled& st = styled[k];
      Font* f = fonts[k];
      const GlyphAtlas::Glyph& g = atlas.Get(*f, st.ch, st.size);
      TextGlyph tg;
      tg.ch = st.ch;
      tg.charIndex = charIndex++;
      tg.color = st.color;
      tg.line = static_cast<int>(li);
      // Glyphs of a smaller size or another face sit on this line's baseline.
      const float baselineShift = static_cast<float>(ln.ascent - f->Metrics(st.size).ascent);
      // Spaces stay in the result as invisible entries, still taking an index and moving the pen.
      tg.visible = g.width > 0 && g.height > 0;
      // Offsets count down from the line's top while y points up, so they are subtracted, and the
      // height too, to reach the lower edge. Top 100, shift 10, offset 4 and height 12 give y 74.
      tg.rect =
          Rect(x + g.offsetX, top - baselineShift - g.offsetY - g.height, float(g.width), float(g.height));
      // Read here, after every glyph is in: the page may have grown while they went in.
      const float invW = 1.f / atlas.pageWidth(), invH = 1.f / atlas.pageHeight();
      tg.uvMin = {g.u * invW, g.v * invH};
      tg.uvMax = {(g.u + g.width) * invW, (g.v + g.height) * invH};
      out.glyphs.push_back(tg);
      x += advances[k];
    }
    y -= ln.height * s.lineSpacing;
    out.lineCount++;
  }
  // Newlines count as characters for indices but have no glyph.
  out.preferredHeight = total;
}

}  // namespace engine
