/*
 * Holds a text's settings and turns them into glyph quads when its mesh is rebuilt. Setters mark
 * the vertices dirty; OnPopulateMesh then lays out the text, adds a quad for each visible glyph
 * and records where its vertices start. The preferred sizes come from that same layout, so their
 * getters call Mesh() before reading it.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"

namespace engine {

void Text::SetText(std::string t) {
  if (t == m_Text) return;
  m_Text = std::move(t);
  SetVerticesDirty();
}
void Text::SetFont(FontPtr f) {
  m_Font = std::move(f);
  SetVerticesDirty();
}
void Text::SetFontSize(int size) {
  // Clamped before the comparison, so asking for 600 when the size is already 512 causes no
  // rebuild.
  size = std::clamp(size, 1, 512);
  if (size == m_FontSize) return;
  m_FontSize = size;
  SetVerticesDirty();
}
void Text::SetAlignment(TextAlign a) {
  m_Alignment = a;
  SetVerticesDirty();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
  m_Horizontal = m;
  SetVerticesDirty();
}
void Text::SetVerticalOverflow(VerticalWrapMode m) {
  m_Vertical = m;
  SetVerticesDirty();
}
void Text::SetLineSpacing(float s) {
  m_LineSpacing = s;
  SetVerticesDirty();
}
void Text::SetSupportRichText(bool on) {
  m_RichText = on;
  SetVerticesDirty();
}

uint64_t Text::MeshInputsKey() const {
  // A new atlas generation changes the key, so a mesh built against the previous one does not pass
  // as current.
  return Graphic::MeshInputsKey() ^ (GlyphAtlas::Instance().Generation() * 0x9E3779B97F4A7C15ull);
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  TextSettings s;
  s.font = m_Font.get();
  s.fontSize = m_FontSize;
  s.color = m_Color;
  s.alignment = m_Alignment;
  s.wrap = m_Horizontal == HorizontalWrapMode::Wrap;
  s.truncateVertical = m_Vertical == VerticalWrapMode::Truncate;
  s.lineSpacing = m_LineSpacing;
  s.richText = m_RichText;
  LayoutText(m_Text, s, transform()->rect(), m_Layout);
  m_Chars.clear();
  for (const TextGlyph& g : m_Layout.glyphs) {
    // Invisible characters keep an entry, so indices match the layout's glyphs; their vertex index
    // stays -1 and must not be used.
    CharacterInfo ci{g.ch, g.visible, -1};
    if (g.visible) {
      ci.vertexIndex = vh.currentVertCount();
      const Rect& r = g.rect;
      Color c = g.color;
      c.a *= m_Color.a;
      const UIVertex q[4] = {{{r.x, r.y}, c, {g.uvMin.x, g.uvMax.y}},
                             {{r.x, r.y + r.height}, c, {g.uvMin.x, g.uvMin.y}},
                             {{r.x + r.width, r.y + r.height}, c, {g.uvMax.x, g.uvMin.y}},
                             {{r.x + r.width, r.y}, c, {g.uvMax.x, g.uvMax.y}}};
      vh.AddQuad(q);
    }
    m_Chars.push_back(ci);
  }
  GlyphAtlas::Instance().Commit();
}

const std::vector<Text::CharacterInfo>& Text::ForceMeshUpdate() {
  ForceRebuild();
  Mesh();
  return m_Chars;
}

float Text::preferredWidth() {
  Mesh();
  return m_Layout.preferredWidth;
}
float Text::preferredHeight() {
  Mesh();
  return m_Layout.preferredHeight;
}

}  // namespace engine
