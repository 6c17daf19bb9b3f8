#pragma once
// Lays a string out into glyph quads: alignment in a rectangle, word wrapping (CJK breaks
// between any two characters), explicit line breaks, line spacing and rich-text tags
// <color=#RRGGBB[AA]>/<color=name>, <size=N>, <b>, <i> (the last two are accepted and
// drawn plain). Positions are in the rectangle's space, y up.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/Font.h"

namespace engine {

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextSettings {
  Font* font = nullptr;  // null: the default font
  int fontSize = 14;
  Color color = Color::Black();
  TextAlign alignment = TextAlign::UpperLeft;
  bool wrap = true;               // horizontal: wrap at the rect's width, else overflow
  bool truncateVertical = false;  // drop lines that do not fit the rect's height
  float lineSpacing = 1;
  bool richText = true;
};

struct TextGlyph {
  char32_t ch = 0;
  int charIndex = 0;  // index into the visible characters (tags excluded)
  Rect rect;          // quad in the rect's space
  Vec2 uvMin, uvMax;  // uvMin top-left, uvMax bottom-right (v down)
  Color color;
  bool visible = false;  // has pixels (spaces do not)
  int line = 0;
};

struct TextLayoutResult {
  std::vector<TextGlyph> glyphs;
  int lineCount = 0;
  float preferredWidth = 0;   // widest line, unwrapped width when not wrapping
  float preferredHeight = 0;  // all lines
};

void LayoutText(const std::string& utf8, const TextSettings& settings, const Rect& rect,
                TextLayoutResult& out);

// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow,
// cyan, magenta, grey/gray, orange, purple, clear).
bool ParseHtmlColor(const std::string& text, Color& out);

}  // namespace engine
