#pragma once
// A UI text element: SDL2_ttf glyphs from the shared atlas, laid out in its rect. The layout
// is redone only when the text, its settings or its rect change, so an unchanged text costs
// a vertex copy per frame.
#include <string>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Cloneable<Text, MaskableGraphic> {
 public:
  Text() { m_Color = Color::FromRGBA32(50, 50, 50); }

  const std::string& text() const { return m_Text; }
  void SetText(std::string t);
  const FontPtr& font() const { return m_Font; }
  void SetFont(FontPtr f);
  int fontSize() const { return m_FontSize; }
  void SetFontSize(int size);
  TextAlign alignment() const { return m_Alignment; }
  void SetAlignment(TextAlign a);
  HorizontalWrapMode horizontalOverflow() const { return m_Horizontal; }
  void SetHorizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return m_Vertical; }
  void SetVerticalOverflow(VerticalWrapMode m);
  float lineSpacing() const { return m_LineSpacing; }
  void SetLineSpacing(float s);
  bool supportRichText() const { return m_RichText; }
  void SetSupportRichText(bool on);

  float preferredWidth();
  float preferredHeight();

  // Per-character access: lays the text out now. Each visible character owns four vertices
  // of Mesh().verts() starting at vertexIndex (bottom-left, top-left, top-right,
  // bottom-right); after moving them call SetVerticesModified().
  struct CharacterInfo {
    char32_t character;
    bool isVisible;
    int vertexIndex;
  };
  const std::vector<CharacterInfo>& ForceMeshUpdate();
  const std::vector<CharacterInfo>& characterInfo() const { return m_Chars; }

  TexturePtr mainTexture() const override { return GlyphAtlas::Instance().texture(); }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  uint64_t MeshInputsKey() const override;

 private:
  std::string m_Text;
  FontPtr m_Font;
  int m_FontSize = 14;
  TextAlign m_Alignment = TextAlign::UpperLeft;
  HorizontalWrapMode m_Horizontal = HorizontalWrapMode::Wrap;
  VerticalWrapMode m_Vertical = VerticalWrapMode::Truncate;
  float m_LineSpacing = 1;
  bool m_RichText = true;
  TextLayoutResult m_Layout;
  std::vector<CharacterInfo> m_Chars;
};

}  // namespace engine
