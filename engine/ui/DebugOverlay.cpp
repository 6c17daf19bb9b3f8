/*
 * Draws the debug console's visible lines as one text block over a dark box, both sent through the
 * shared DrawBatcher. Text layout and vertices are kept in static variables between calls and
 * rebuilt only when the lines or the glyph atlas generation change, so an unchanged console costs
 * a comparison and two draws.
 */
#include "engine/ui/DebugOverlay.h"

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DebugConsole.h"
#include "engine/render/DrawBatcher.h"
#include "engine/text/TextLayout.h"

namespace engine {

void DrawDebugOverlay() {
  DebugConsole* console = DebugConsole::Active();
  if (!console) return;
  static std::vector<std::string> s_Lines;
  static TextLayoutResult s_Layout;
  static uint64_t s_Generation = 0;
  static std::vector<SDL_Vertex> s_Verts;
  static std::vector<int> s_Indices;
  const auto lines = console->VisibleLines();
  if (lines.empty()) return;
  constexpr float kMargin = 8, kWidth = kDesignWidth - 2 * kMargin;
  constexpr int kSize = 18;
  // The cached vertices hold atlas texture coordinates, so a new atlas generation makes them stale
  // even when the text is the same.
  if (lines != s_Lines || s_Generation != GlyphAtlas::Instance().Generation()) {
    s_Lines = lines;
    std::string all;
    for (auto& l : lines) all += (all.empty() ? "" : "\n") + l;
    TextSettings ts;
    ts.fontSize = kSize;
    ts.color = Color::White();
    ts.wrap = true;
    // The box is already inset by one margin on each side and the text by another, hence the
    // further two margins off the wrap width.
    LayoutText(all, ts, Rect(0, 0, kWidth - 2 * kMargin, 0), s_Layout);
    GlyphAtlas::Instance().Commit();
    // Read after layout and Commit, so that a generation change they cause themselves does not
    // force another rebuild on the next call.
    s_Generation = GlyphAtlas::Instance().Generation();
    s_Verts.clear();
    s_Indices.clear();
    for (const TextGlyph& g : s_Layout.glyphs) {
      if (!g.visible) continue;
      const SDL_Color c{g.color.R8(), g.color.G8(), g.color.B8(), 255};
      // Layout space has y up from 0 at the top line: flip into SDL, inside the box.
      const float x0 = kMargin * 2 + g.rect.x, x1 = x0 + g.rect.width;
      // A glyph with y = -18 and height 12 has its top at -6 in layout space, so y0 = 16 + 6 = 22
      // and y1 = 34.
      const float y0 = kMargin * 2 - (g.rect.y + g.rect.height), y1 = y0 + g.rect.height;
      const int b = static_cast<int>(s_Verts.size());
      s_Verts.push_back({{x0, y0}, c, {g.uvMin.x, g.uvMin.y}});
      s_Verts.push_back({{x1, y0}, c, {g.uvMax.x, g.uvMin.y}});
      s_Verts.push_back({{x1, y1}, c, {g.uvMax.x, g.uvMax.y}});
      s_Verts.push_back({{x0, y1}, c, {g.uvMin.x, g.uvMax.y}});
      // Two triangles over the four corners just added; b offsets them past the glyphs already
      // stored.
      s_Indices.insert(s_Indices.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
    }
  }
  SDL_Renderer* r = Application::Instance().renderer();
  if (!r) return;
  DrawBatcher& out = DrawBatcher::Instance();
  out.Begin(r);
  const float h = s_Layout.preferredHeight + 2 * kMargin;
  const SDL_Color bg{0, 0, 0, 170};
  const SDL_Vertex box[4] = {{{kMargin, kMargin}, bg, {0, 0}},
                             {{kMargin + kWidth, kMargin}, bg, {1, 0}},
                             {{kMargin + kWidth, kMargin + h}, bg, {1, 1}},
                             {{kMargin, kMargin + h}, bg, {0, 1}}};
  static const int quad[6] = {0, 1, 2, 2, 3, 0};
  // The box goes first so that the text lands on top of it.
  out.Draw(nullptr, nullptr, box, 4, quad, 6, std::nullopt);
  out.Draw(GlyphAtlas::Instance().texture(), nullptr, s_Verts.data(), static_cast<int>(s_Verts.size()),
           s_Indices.data(), static_cast<int>(s_Indices.size()), std::nullopt);
  out.End();
}

}  // namespace engine
