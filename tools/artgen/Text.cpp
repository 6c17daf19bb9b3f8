/*
 * Turns text into a coverage mask and a mask into a signed distance field. Font's constructor has
 * fontconfig pick a file, insists on the exact family and loads the bytes for stb_truetype; Render
 * then lays out the code points and adds their glyph bitmaps into one mask. DistanceField measures
 * distances to the inside and to the outside with Edt2D and joins them. Font lookup, loading and
 * missing glyphs report failure by throwing std::runtime_error.
 */
#include "tools/artgen/Text.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "base/Files.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace artgen {

float Mask::Sample(float x, float y, float outside) const {
  // The half-pixel shift makes a pixel centre return that pixel's value exactly: x = 3.5 gives u =
  // 3 and fx = 0.
  float u = x - 0.5f, v = y - 0.5f;
  // A plain cast would round -0.25 to 0; floor gives -1, so samples near the left and top borders
  // blend with `outside`.
  int ix = static_cast<int>(std::floor(u)), iy = static_cast<int>(std::floor(v));
  float fx = u - ix, fy = v - iy;
  auto at = [&](int px, int py) {
    if (px < 0 || py < 0 || px >= width || py >= height) {
      return outside;
    }
    return values[static_cast<size_t>(py) * width + px];
  };
  float a = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
  float b = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
  return a + (b - a) * fy;
}

struct Font::Info {
  stbtt_fontinfo info;
};

Font::Font(const std::string& family, bool bold) {
  if (!FcInit()) {
    throw std::runtime_error("fontconfig failed to initialise");
  }
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  if (!match) {
    throw std::runtime_error("no font matches family '" + family + "'");
  }
  FcChar8* file = nullptr;
  FcChar8* got = nullptr;
  int index = 0;
  int weight = 0;
  FcPatternGetString(match, FC_FILE, 0, &file);
  FcPatternGetString(match, FC_FAMILY, 0, &got);
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  // The strings belong to the match pattern, so they are copied before it is destroyed.
  std::string gotFamily = got ? reinterpret_cast<const char*>(got) : "";
  m_Path = file ? reinterpret_cast<const char*>(file) : "";
  FcPatternDestroy(match);
  // FcFontMatch returns its closest font even when the family is absent, so the name has to be
  // compared.
  if (gotFamily != family || m_Path.empty()) {
    throw std::runtime_error("font family '" + family + "' is not installed (fontconfig offers '" +
                             gotFamily + "'); run scripts/bootstrap");
  }
  if (bold && weight < FC_WEIGHT_BOLD) {
    throw std::runtime_error("font family '" + family + "' has no bold face installed");
  }
  // stb_truetype keeps a pointer to these bytes, so m_Data must stay unchanged for as long as
  // m_Info is used. A failed read and an empty file both end up as an empty vector.
  m_Data = base::ReadFileBytes(m_Path).value_or(std::vector<uint8_t>());
  if (m_Data.empty()) {
    throw std::runtime_error("cannot read font file " + m_Path);
  }
  m_Info = new Info();
  // One file can hold several faces; the index from fontconfig picks one, and a negative offset
  // means there is no such face.
  int offset = stbtt_GetFontOffsetForIndex(m_Data.data(), index);
  if (offset < 0 || !stbtt_InitFont(&m_Info->info, m_Data.data(), offset)) {
    // The destructor does not run when a constructor throws, so Info is freed here.
    delete m_Info;
    m_Info = nullptr;
    throw std::runtime_error("cannot parse font file " + m_Path);
  }
}

Font::~Font() { delete m_Info; }

namespace {

// The lead byte gives the sequence length, and each following byte adds six bits: C3 A9 starts as
// 3 and becomes (3 << 6) | 0x29 = 0xE9.
std::vector<int> DecodeUtf8(const std::string& s) {
  std::vector<int> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int cp = 0, n = 0;
    if (c < 0x80) {
      cp = c;
      n = 1;
    } else if ((c >> 5) == 6) {
      cp = c & 0x1f;
      n = 2;
    } else if ((c >> 4) == 14) {
      cp = c & 0x0f;
      n = 3;
    } else {
      cp = c & 0x07;
      n = 4;
    }
    if (i + n > s.size()) {
      throw std::runtime_error("malformed UTF-8 in text '" + s + "'");
    }
    for (int k = 1; k < n; ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    }
    out.push_back(cp);
    i += n;
  }
  return out;
}

}  // namespace

Mask Font::Render(const std::string& utf8, float pixelHeight, int pad, float tracking) const {
  const stbtt_fontinfo* f = &m_Info->info;
  float scale = stbtt_ScaleForPixelHeight(f, pixelHeight);
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(f, &ascent, &descent, &gap);
  std::vector<int> cps = DecodeUtf8(utf8);
  for (int cp : cps) {
    // Glyph index 0 means the face lacks the character; without this check a placeholder box would
    // be drawn.
    if (!stbtt_FindGlyphIndex(f, cp)) {
      throw std::runtime_error("font " + m_Path + " has no glyph for U+" + std::to_string(cp));
    }
  }
  // Lay out once to measure, then draw each glyph at its sub-pixel position.
  float penX = 0;
  std::vector<float> xs;
  for (size_t i = 0; i < cps.size(); ++i) {
    xs.push_back(penX);
    int adv, lsb;
    stbtt_GetCodepointHMetrics(f, cps[i], &adv, &lsb);
    penX += adv * scale + tracking;
    if (i + 1 < cps.size()) {
      penX += stbtt_GetCodepointKernAdvance(f, cps[i], cps[i + 1]) * scale;
    }
  }
  // The loop adds tracking after every glyph, so the one after the last is taken back.
  penX -= tracking;
  Mask m;
  m.width = static_cast<int>(std::ceil(penX)) + 2 * pad;
  // descent is negative below the baseline, so the subtraction gives the full height: 1500 and
  // -500 make 2000 font units.
  m.height = static_cast<int>(std::ceil((ascent - descent) * scale)) + 2 * pad;
  m.values.assign(static_cast<size_t>(m.width) * m.height, 0.0f);
  float baseline = pad + ascent * scale;
  for (size_t i = 0; i < cps.size(); ++i) {
    float x = pad + xs[i];
    // The fraction goes to the rasteriser and the whole part to ox: at x = 12.25 the glyph is
    // drawn shifted by 0.25 and placed from column 12.
    float shiftX = x - std::floor(x);
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBoxSubpixel(f, cps[i], scale, scale, shiftX, 0, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    // A space has no bitmap, but its advance is already in xs.
    if (w <= 0 || h <= 0) {
      continue;
    }
    std::vector<unsigned char> glyph(static_cast<size_t>(w) * h);
    stbtt_MakeCodepointBitmapSubpixel(f, glyph.data(), w, h, w, scale, scale, shiftX, 0, cps[i]);
    int ox = static_cast<int>(std::floor(x)) + x0;
    int oy = static_cast<int>(std::lround(baseline)) + y0;
    for (int gy = 0; gy < h; ++gy) {
      for (int gx = 0; gx < w; ++gx) {
        int tx = ox + gx, ty = oy + gy;
        if (tx < 0 || ty < 0 || tx >= m.width || ty >= m.height) {
          continue;
        }
        float& v = m.values[static_cast<size_t>(ty) * m.width + tx];
        // Neighbouring glyph boxes can overlap, so coverage is added and capped at 1 instead of
        // overwritten.
        v = std::min(1.0f, v + glyph[static_cast<size_t>(gy) * w + gx] / 255.0f);
      }
    }
  }
  return m;
}

namespace {

// One-dimensional squared distance transform (Felzenszwalb and Huttenlocher).
void Edt1D(const std::vector<float>& f, std::vector<float>& d, int n) {
  std::vector<int> v(n);
  std::vector<float> z(n + 1);
  int k = 0;
  v[0] = 0;
  z[0] = -std::numeric_limits<float>::infinity();
  z[1] = std::numeric_limits<float>::infinity();
  for (int q = 1; q < n; ++q) {
    float s;
    while (true) {
      // s is where the two parabolas cross: with f = 0 at both 0 and 3 it is 9 / 6 = 1.5. If that
      // lies at or before the start of parabola k, that one is never lowest and is dropped.
      s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0f * q - 2.0f * v[k]);
      if (s <= z[k] && k > 0) {
        --k;
      } else {
        break;
      }
    }
    if (s <= z[k]) {  // k == 0 and the new parabola dominates everywhere left
      v[0] = q;
      z[0] = -std::numeric_limits<float>::infinity();
      z[1] = std::numeric_limits<float>::infinity();
      continue;
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = std::numeric_limits<float>::infinity();
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) {
      ++k;
    }
    d[q] = (q - v[k]) * (q - v[k]) + f[v[k]];
  }
}

std::vector<float> Edt2D(const std::vector<bool>& inside, int w, int h) {
  // A large finite value, because subtracting two real infinities in Edt1D would give NaN.
  const float inf = 1e20f;
  std::vector<float> grid(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < grid.size(); ++i) {
    grid[i] = inside[i] ? 0.0f : inf;
  }
  int n = std::max(w, h);
  std::vector<float> f(n), d(n);
  // Columns first, then rows, as squared distances add up: for a lone inside pixel 3 across and 4
  // down, the first pass stores 16 in its column and the second makes 9 + 16 = 25.
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      f[y] = grid[static_cast<size_t>(y) * w + x];
    }
    Edt1D(f, d, h);
    for (int y = 0; y < h; ++y) {
      grid[static_cast<size_t>(y) * w + x] = d[y];
    }
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      f[x] = grid[static_cast<size_t>(y) * w + x];
    }
    Edt1D(f, d, w);
    for (int x = 0; x < w; ++x) {
      grid[static_cast<size_t>(y) * w + x] = d[x];
    }
  }
  return grid;
}

}  // namespace

Mask DistanceField(const Mask& mask) {
  size_t n = mask.values.size();
  std::vector<bool> in(n), out(n);
  for (size_t i = 0; i < n; ++i) {
    in[i] = mask.values[i] >= 0.5f;
    out[i] = !in[i];
  }
  std::vector<float> toInside = Edt2D(in, mask.width, mask.height);
  std::vector<float> toOutside = Edt2D(out, mask.width, mask.height);
  Mask sd = mask;
  for (size_t i = 0; i < n; ++i) {
    // Pixels next to the edge use their coverage for sub-pixel accuracy.
    float edge = 0.5f - mask.values[i];
    // Distances run between pixel centres, so half a pixel is taken off to put the edge between
    // them. With no inside pixel at all, every value is about 1e10.
    float d = in[i] ? -(std::sqrt(toOutside[i]) - 0.5f) : std::sqrt(toInside[i]) - 0.5f;
    sd.values[i] = std::fabs(d) <= 1.0f ? edge : d;
  }
  return sd;
}

}  // namespace artgen
