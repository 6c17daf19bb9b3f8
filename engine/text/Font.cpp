/*
 * Opens fonts from files or bytes through SDL_ttf and renders their glyphs on demand into one
 * shared page. Both ways of opening end in Open, which gives the font a single face; Face switches
 * that face between sizes, so code that measures or renders asks for it first. GlyphAtlas::Get
 * returns a cached glyph, or renders, trims and packs a new one and marks its area dirty for
 * Commit to upload. Growing or restarting the page raises the generation, after which texture
 * coordinates worked out earlier no longer hold.
 */
#include "engine/text/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Console.h"

namespace engine {

namespace {
// The first attempt's outcome is kept, so after a failed start later opens fail as well.
bool EnsureTtf() {
  static bool ok = TTF_WasInit() || TTF_Init() == 0;
  return ok;
}
// Ids are not reused, so atlas entries of a closed font cannot be taken for those of a new one.
uint64_t g_NextFontId = 1;
}  // namespace

std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 0xE4 >> 4 is 14, so three bytes. A stray
    // continuation byte gives 0.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    bool bad = false;
    for (int k = 1; k < n; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d >> 6) != 2) {
        bad = true;
        break;
      }
      // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
      cp = (cp << 6) | (d & 0x3F);
    }
    if (bad) {
      out.push_back(0xFFFD);
      // Only the lead byte is given up, so a valid character right after a cut-off sequence is
      // still decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += n;
  }
  return out;
}

Font::~Font() {
  // The face reads through its stream from the bytes or the mapping, so it has to close before
  // either goes; m_Bytes is freed after this body.
  if (m_Face) TTF_CloseFont(m_Face);
  if (m_Mapped) ::munmap(const_cast<uint8_t*>(m_Mapped), m_MappedSize);
}

// Memory streams copy nothing: the bytes or the mapping must outlive the face opened on them.
SDL_RWops* Font::OpenSource() const {
  if (!m_Bytes.empty()) return SDL_RWFromConstMem(m_Bytes.data(), static_cast<int>(m_Bytes.size()));
  if (m_Mapped) return SDL_RWFromConstMem(m_Mapped, static_cast<int>(m_MappedSize));
  return SDL_RWFromFile(m_Path.c_str(), "rb");
}

namespace {
// The whole file mapped read-only; null when it cannot be (the font then reads the file).
const uint8_t* MapFile(const std::string& path, size_t& size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  void* p = MAP_FAILED;
  // The upper limit is there because OpenSource passes the size as an int.
  if (::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < INT32_MAX) {
    size = static_cast<size_t>(st.st_size);
    // The mapping stays valid after the descriptor is closed below.
    p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  }
  ::close(fd);
  if (p == MAP_FAILED) return nullptr;
  // Glyphs are read here and there: no read-ahead around each page touched.
  ::madvise(p, size, MADV_RANDOM);
  return static_cast<const uint8_t*>(p);
}
}  // namespace

FontPtr Font::Open(std::vector<uint8_t> bytes, std::string name, std::string path, std::string* error) {
  if (!EnsureTtf()) {
    if (error) *error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return nullptr;
  }
  if (bytes.empty() && path.empty()) {
    if (error) *error = "empty font data: " + name;
    return nullptr;
  }
  // make_shared cannot reach the private constructor.
  FontPtr f(new Font());
  f->m_Bytes = std::move(bytes);
  f->m_Name = std::move(name);
  f->m_Path = std::move(path);
  f->m_Id = g_NextFontId++;
  // If mapping fails, m_Mapped stays null and OpenSource reads m_Path instead.
  if (f->m_Bytes.empty()) f->m_Mapped = MapFile(f->m_Path, f->m_MappedSize);
  SDL_RWops* src = f->OpenSource();
  // The 1 hands the stream over to SDL_ttf, which closes it even when the open fails.
  f->m_Face = src ? TTF_OpenFontRW(src, 1, f->m_FaceSize) : nullptr;
  if (f->m_Face) TTF_SetFontHinting(f->m_Face, TTF_HINTING_LIGHT);
  if (!f->m_Face) {
    if (error) *error = "not a usable font: " + f->m_Name + ": " + (src ? TTF_GetError() : SDL_GetError());
    return nullptr;
  }
  return f;
}

FontPtr Font::FromFile(const std::string& path, std::string* error) {
  // Read from the file as glyphs are needed: a CJK face is many megabytes, most never used.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    if (error) *error = "cannot open font file " + path;
    return nullptr;
  }
  // The stream was opened at its end, so the position is the file's size; a failed tellg gives -1
  // and ends here too.
  if (in.tellg() <= 0) {
    if (error) *error = "empty font file " + path;
    return nullptr;
  }
  // Without a slash, npos + 1 wraps to 0 and the whole path is kept. "fonts/a.b.ttf" ends up as
  // "a.b".
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (auto dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
  return Open({}, std::move(name), path, error);
}

FontPtr Font::FromBytes(std::vector<uint8_t> bytes, std::string name, std::string* error) {
  return Open(std::move(bytes), std::move(name), "", error);
}

// Worked out once, on first use. A failure is kept too: it is logged once and later calls return
// the same null.
const FontPtr& Font::Default() {
  static FontPtr def = [] {
    FontPtr f;
    std::string err;
    for (const char* pattern : {"sans-serif:lang=en", "sans-serif", "sans-serif:lang=zh-cn"}) {
      const std::string path = MatchSystemFont(pattern);
      if (!path.empty() && (f = FromFile(path, &err))) break;
    }
    if (!f) {
      Console::Error("no usable system font found" + (err.empty() ? std::string() : ": " + err));
      return f;
    }
    // Chinese: the first CJK face fontconfig offers, unless the default already covers it.
    if (!f->HasGlyph(U'\u4E2D')) {
      for (const char* pattern : {"sans-serif:lang=zh-cn", "sans-serif:lang=zh-tw", "sans-serif:lang=ja"}) {
        const std::string path = MatchSystemFont(pattern);
        // The pattern may lead back to the default's own file, already known to lack the
        // character.
        if (path.empty() || path == f->path()) continue;
        // A match is only the nearest font, so the file must show that it has the probe character.
        if (auto cjk = FromFile(path, &err); cjk && cjk->HasGlyph(U'\u4E2D')) {
          f->fallbackFontTable.push_back(cjk);
          break;
        }
      }
    }
    return f;
  }();
  return def;
}

bool Font::HasGlyph(char32_t cp) const { return m_Face && TTF_GlyphIsProvided32(m_Face, cp) != 0; }

// Looks one level deep: a fallback's own table is not followed, so fonts that list each other
// cannot loop. The pointer is not owning; the font stays alive through the table or the default
// that holds it.
Font* Font::ResolveFor(char32_t cp) {
  if (HasGlyph(cp)) return this;
  for (auto& f : fallbackFontTable)
    if (f && f.get() != this && f->HasGlyph(cp)) return f.get();
  const FontPtr& def = Default();
  if (def && def.get() != this) {
    if (def->HasGlyph(cp)) return def.get();
    for (auto& f : def->fallbackFontTable)
      if (f && f.get() != this && f->HasGlyph(cp)) return f.get();
  }
  return this;
}

TTF_Font* Font::Face(int size) {
  size = std::clamp(size, 1, 512);
  if (!m_Face) return nullptr;
  if (size != m_FaceSize) {
    if (TTF_SetFontSize(m_Face, size) != 0) return nullptr;
    // Recorded only after success, so a failed switch is tried again by the next call.
    m_FaceSize = size;
  }
  return m_Face;
}

FontMetrics Font::Metrics(int size) {
  size = std::clamp(size, 1, 512);
  // Kept per size, so that laying out texts of several sizes does not switch the face.
  if (auto it = m_Metrics.find(size); it != m_Metrics.end()) return it->second;
  TTF_Font* f = Face(size);
  if (!f) return {size, 0, size};
  return m_Metrics[size] = {TTF_FontAscent(f), TTF_FontDescent(f), TTF_FontLineSkip(f)};
}

int Font::Advance(char32_t cp, int size) {
  TTF_Font* f = Face(size);
  int minx, maxx, miny, maxy, adv = 0;
  if (!f || TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) return 0;
  return adv;
}

// ---- atlas ----

GlyphAtlas& GlyphAtlas::Instance() {
  static GlyphAtlas a;
  return a;
}

GlyphAtlas::GlyphAtlas() : m_Alpha(static_cast<size_t>(kPageSize) * kFirstPageHeight, 0) {
  // The page keeps only the glyphs' coverage, a byte a texel; the texture's rows (white
  // with that alpha) are made from it when uploaded, so no RGBA copy stays on the CPU.
  m_Page = Texture::Provided(kPageSize, kFirstPageHeight, [this](int y, int rows, uint8_t* out) {
    // m_Alpha is looked up on each call because the resize in Grow may move its storage.
    const uint8_t* a = &m_Alpha[static_cast<size_t>(y) * kPageSize];
    for (size_t i = 0, n = static_cast<size_t>(rows) * kPageSize; i < n; ++i, out += 4) {
      out[0] = out[1] = out[2] = 255;
      out[3] = a[i];
    }
  });
  m_Page->SetName("GlyphAtlas");
}

bool GlyphAtlas::Grow() {
  if (m_Page->height() >= kPageSize) return false;
  // Same width: rows already packed stay where they are, so only texture coordinates change.
  const int height = std::min(kPageSize, m_Page->height() * 2);
  m_Alpha.resize(static_cast<size_t>(kPageSize) * height, 0);  // rows added at the bottom
  m_Page->Resize(kPageSize, height);
  m_FullDirty = true;
  m_DirtyRect = {0, 0, 0, 0};
  // A glyph keeps its pixel row but not its coordinate: row 100 goes from 100/256 to 100/512.
  ++m_Generation;
  return true;
}

// Forgets all glyphs, which also ends the references Get has handed out. The page keeps the height
// it has grown to.
void GlyphAtlas::Reset() {
  m_Glyphs.clear();
  std::fill(m_Alpha.begin(), m_Alpha.end(), 0);
  // A white texel at (0,0) for solid quads.
  m_X = 1;
  m_Y = 1;
  m_RowH = 0;
  m_FullDirty = true;
  m_DirtyRect = {0, 0, 0, 0};
  ++m_Generation;
}

// A glyph that cannot be measured is cached too, with valid false and no advance, so it is not
// tried again. The reference holds until Reset, since inserting into a map does not move its
// entries.
const GlyphAtlas::Glyph& GlyphAtlas::Get(Font& font, char32_t cp, int size) {
  const Key key{font.id(), size, cp};
  auto it = m_Glyphs.find(key);
  if (it != m_Glyphs.end()) return it->second;
  Glyph g;
  TTF_Font* face = font.Face(size);
  int minx, maxx, miny, maxy, adv = 0;
  if (face && TTF_GlyphMetrics32(face, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) {
    g.advance = adv;
    // Blanks carry only an advance and take no room in the page.
    SDL_Surface* s = (cp == U' ' || cp == U'\t')
                         ? nullptr
                         : TTF_RenderGlyph32_Blended(face, cp, SDL_Color{255, 255, 255, 255});
    if (s) {
      // This format fixes the byte order, so alpha is byte 3 of each pixel below.
      SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(s);
      if (c) {
        // Trim the transparent border so the page holds more glyphs.
        SDL_LockSurface(c);
        const auto* px = static_cast<const uint8_t*>(c->pixels);
        int x0 = c->w, y0 = c->h, x1 = -1, y1 = -1;
        for (int y = 0; y < c->h; ++y)
          for (int x = 0; x < c->w; ++x)
            if (px[y * c->pitch + x * 4 + 3]) {
              x0 = std::min(x0, x);
              y0 = std::min(y0, y);
              x1 = std::max(x1, x);
              y1 = std::max(y1, y);
            }
        // x1 is still -1 when no pixel has coverage; the glyph is then valid but has no size.
        if (x1 >= 0) {
          const int w = x1 - x0 + 1, h = y1 - y0 + 1;
          // Glyphs fill a row from left to right, and the next row starts below the tallest of
          // them, with a one-texel gap both ways. A glyph 20 wide still fits at x 2027, as 2027 +
          // 20 + 1 is 2048.
          if (m_X + w + 1 > kPageSize) {
            m_X = 1;
            m_Y += m_RowH + 1;
            m_RowH = 0;
          }
          // The height goes 256, 512, 1024, 2048; then Grow returns false and ends the loop.
          while (m_Y + h + 1 > m_Page->height() && Grow()) {
          }
          if (m_Y + h + 1 > m_Page->height()) {
            SDL_UnlockSurface(c);
            SDL_FreeSurface(c);
            // Even the tallest page is full. The surface is freed first because the retry renders
            // the glyph again, into the emptied page.
            Reset();
            return Get(font, cp, size);
          }
          for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
              m_Alpha[static_cast<size_t>(m_Y + y) * kPageSize + m_X + x] =
                  px[(y0 + y) * c->pitch + (x0 + x) * 4 + 3];
          g.u = m_X;
          g.v = m_Y;
          g.width = w;
          g.height = h;
          // The trimmed margins become offsets, so the glyph lands where the untrimmed image would
          // have put it.
          g.offsetX = x0;
          g.offsetY = y0;
          m_X += w + 1;
          m_RowH = std::max(m_RowH, h);
          const SDL_Rect gr{g.u, g.v, w, h};
          SDL_Rect dirty{m_DirtyRect.x, m_DirtyRect.y, m_DirtyRect.w, m_DirtyRect.h};
          // Zero width means nothing is waiting, the same test Commit uses.
          if (dirty.w == 0)
            dirty = gr;
          else
            SDL_UnionRect(&dirty, &gr, &dirty);
          m_DirtyRect = {dirty.x, dirty.y, dirty.w, dirty.h};
        }
        SDL_UnlockSurface(c);
        SDL_FreeSurface(c);
      }
    }
    g.valid = true;
  }
  return m_Glyphs.emplace(key, g).first->second;
}

void GlyphAtlas::Commit() {
  // A full upload covers the dirty rectangle as well, so one of the two is enough.
  if (m_FullDirty) {
    m_Page->Apply();
  } else if (m_DirtyRect.w > 0) {
    // Only the rows the new glyphs went into.
    m_Page->ApplyRegion(m_DirtyRect.x, m_DirtyRect.y, m_DirtyRect.w, m_DirtyRect.h);
  }
  m_FullDirty = false;
  m_DirtyRect = {0, 0, 0, 0};
}

}  // namespace engine
