#pragma once
// Packs the sprites of one atlas into as few pages as fit, with padding and edge
// extrusion so that filtered drawing never samples a neighbour.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Assets.h"

namespace quillet::pack {

struct SourceSprite {
  std::string name;        // name inside the atlas
  std::string sourceFile;  // for messages
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  engine::SpriteFrame settings;  // pivot, border, pixels per unit
};

struct AtlasPage {
  int width = 0, height = 0;
  std::vector<uint8_t> png;
};

struct BuiltAtlas {
  std::vector<AtlasPage> pages;
  std::vector<engine::SpriteFrame> frames;  // sorted by name
};

inline constexpr int kAtlasMaxPageSize = 2048;
// Every sprite sits on a cell aligned to kAtlasAlign texels with kAtlasPadding texels of
// its own edge repeated around it: the renderer's reduced copies (down to 1/4 size) then
// average each sprite only with itself.
inline constexpr int kAtlasPadding = 4;
inline constexpr int kAtlasAlign = 4;

// Throws std::runtime_error naming the sprite when one is larger than a page.
BuiltAtlas BuildAtlas(std::vector<SourceSprite> sprites, int maxPageSize = kAtlasMaxPageSize);

// Decodes a PNG or JPEG file's bytes; throws std::runtime_error naming `file`.
void DecodeSourceImage(const std::vector<uint8_t>& bytes, const std::string& file, int& width, int& height,
                       std::vector<uint8_t>& rgba);
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace quillet::pack
