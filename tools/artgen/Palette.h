#pragma once

#include "tools/artgen/Color.h"

namespace artgen::palette {

// Board and screen backgrounds: a deep blue slate, lighter at the top.
inline const Color BgTop = Color::Hex(0x2A3C63);
inline const Color BgBottom = Color::Hex(0x161F36);
inline const Color Slate = Color::Hex(0x40578A);       // free board cell
inline const Color SlateLight = Color::Hex(0x8FA5D1);  // rims and highlights on slate
inline const Color Ink = Color::Hex(0x24324F);         // dark text on light panels
inline const Color Cream = Color::Hex(0xF6F3EC);       // light panel face

// The five piece colours, chosen from a colour-blind-safe family (vermillion,
// amber, bluish green, sky blue, violet) and pushed brighter for a casual look.
// Each cell also carries its own faint symbol, so no player has to tell pieces
// apart by hue alone.
inline const Color Piece[5] = {
    Color::Hex(0xF2653A),  // coral
    Color::Hex(0xFFC23D),  // amber
    Color::Hex(0x22B37F),  // leaf green
    Color::Hex(0x4FAEF0),  // sky blue
    Color::Hex(0x9B6ADE),  // violet
};

inline const Color Stone = Color::Hex(0x857669);  // grey-brown
inline const Color Gold = Color::Hex(0xFFC94A);

inline const Color ButtonGreen = Color::Hex(0x45C868);
inline const Color ButtonBlue = Color::Hex(0x3E9CF2);
inline const Color ButtonCoral = Color::Hex(0xF26C57);

}  // namespace artgen::palette
