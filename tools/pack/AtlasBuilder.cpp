/*
 * Turns image bytes into RGBA pixels, and a set of sprites into encoded pages plus a table of
 * where each sprite lies. BuildAtlas sorts the sprites, then fills one page per round:
 * stb_rect_pack places the cells, Blit copies the pixels and EncodePng encodes the result. Sprites
 * that found no room go on to the next round as indices, so the sorted list itself must stay
 * unchanged until the last page is done.
 */
#include "tools/pack/AtlasBuilder.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#pragma GCC diagnostic pop

namespace quillet::pack {

// Asks stb for four channels whatever the file holds, so rgba ends up with exactly width * height
// * 4 bytes. Empty input is refused before stb is called, and width and height then keep the
// caller's values.
void DecodeSourceImage(const std::vector<uint8_t>& bytes, const std::string& file, int& width, int& height,
                       std::vector<uint8_t>& rgba) {
  int channels = 0;
  stbi_uc* px = bytes.empty() ? nullptr
                              : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                                      &height, &channels, 4);
  if (!px) {
    const char* why = bytes.empty() ? "the file is empty" : stbi_failure_reason();
    throw std::runtime_error(file + ": not a readable PNG or JPEG image (" +
                             std::string(why ? why : "unknown") + ")");
  }
  rgba.assign(px, px + size_t(width) * height * 4);
  stbi_image_free(px);
}

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> out;
  // stb may deliver the encoded file in several pieces, so the sink has to append to the vector,
  // not assign it.
  auto sink = [](void* ctx, void* data, int size) {
    auto* v = static_cast<std::vector<uint8_t>*>(ctx);
    v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  if (!stbi_write_png_to_func(sink, &out, width, height, 4, rgba.data(), width * 4))
    throw std::runtime_error("cannot encode an atlas page");
  return out;
}

namespace {

// Copies the sprite into the page at (x, y) and repeats its outermost pixels outward over
// the whole padding.
void Blit(std::vector<uint8_t>& page, int pageW, int pageH, const SourceSprite& s, int x, int y) {
  // Rows and columns run past the sprite on both sides, and clamping maps the overshoot to the
  // nearest edge pixel. With width 10 and padding 4, col runs from -4 to 13: -4 to -1 read column
  // 0, and 10 to 13 read column 9. The sprite must be at least 1x1, since std::clamp needs a valid
  // range.
  for (int row = -kAtlasPadding; row < s.height + kAtlasPadding; ++row) {
    const int sy = std::clamp(row, 0, s.height - 1);
    const int py = y + row;
    if (py < 0 || py >= pageH) continue;
    for (int col = -kAtlasPadding; col < s.width + kAtlasPadding; ++col) {
      const int sx = std::clamp(col, 0, s.width - 1);
      const int px = x + col;
      if (px < 0 || px >= pageW) continue;
      std::memcpy(&page[(size_t(py) * pageW + px) * 4], &s.rgba[(size_t(sy) * s.width + sx) * 4], 4);
    }
  }
}

// Rounds up to a whole cell: a sprite 10 wide needs 10 + 8 = 18 texels, and (18 + 3) / 4 * 4 gives
// 20.
int AlignUp(int v) { return (v + kAtlasAlign - 1) / kAtlasAlign * kAtlasAlign; }

}  // namespace

BuiltAtlas BuildAtlas(std::vector<SourceSprite> sprites, int maxPageSize) {
  // Every sprite must fit a page of its own before packing starts. With 2048 pixels, a width of
  // 2040 just fits (2048), while 2041 gives 2049, rounds up to 2052 and is refused.
  for (const auto& s : sprites)
    if (AlignUp(s.width + 2 * kAtlasPadding) > maxPageSize ||
        AlignUp(s.height + 2 * kAtlasPadding) > maxPageSize)
      throw std::runtime_error(s.sourceFile + ": " + std::to_string(s.width) + "x" +
                               std::to_string(s.height) + " does not fit an atlas page of " +
                               std::to_string(maxPageSize) + " pixels");
  // Tall sprites come first, which suits the packer. The name breaks ties, so the layout doesn't
  // depend on the order in which the caller listed the sprites.
  std::stable_sort(sprites.begin(), sprites.end(), [](const SourceSprite& a, const SourceSprite& b) {
    if (a.height != b.height) return a.height > b.height;
    if (a.width != b.width) return a.width > b.width;
    return a.name < b.name;
  });

  BuiltAtlas atlas;
  std::vector<size_t> remaining(sprites.size());
  for (size_t i = 0; i < sprites.size(); ++i) remaining[i] = i;
  while (!remaining.empty()) {
    // As many nodes as the page has columns, which is what stb_rect_pack needs to place widths
    // exactly. They must outlive the context that points to them.
    std::vector<stbrp_node> nodes(maxPageSize);
    stbrp_context ctx;
    stbrp_init_target(&ctx, maxPageSize, maxPageSize, nodes.data(), static_cast<int>(nodes.size()));
    std::vector<stbrp_rect> rects(remaining.size());
    for (size_t i = 0; i < remaining.size(); ++i) {
      const auto& s = sprites[remaining[i]];
      rects[i] = {};
      // The id leads back through remaining to the sprite, whatever order the rectangles are in
      // after packing.
      rects[i].id = static_cast<int>(i);
      // Sizes in whole cells keep every packed position on the alignment.
      rects[i].w = AlignUp(s.width + 2 * kAtlasPadding);
      rects[i].h = AlignUp(s.height + 2 * kAtlasPadding);
    }
    stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()));
    // The page is cropped to the area in use, so a last page with few sprites stays small.
    int usedW = 0, usedH = 0;
    for (const auto& r : rects)
      if (r.was_packed) {
        usedW = std::max(usedW, r.x + r.w);
        usedH = std::max(usedH, r.y + r.h);
      }
    // If nothing was placed, remaining would never shrink and the loop would not end.
    if (usedW == 0) throw std::runtime_error("atlas packing made no progress");
    const int page = static_cast<int>(atlas.pages.size());
    std::vector<uint8_t> pixels(size_t(usedW) * usedH * 4, 0);
    std::vector<size_t> next;
    for (const auto& r : rects) {
      const size_t si = remaining[r.id];
      if (!r.was_packed) {
        next.push_back(si);
        continue;
      }
      const auto& s = sprites[si];
      Blit(pixels, usedW, usedH, s, r.x + kAtlasPadding, r.y + kAtlasPadding);
      engine::SpriteFrame f = s.settings;
      f.name = s.name;
      f.page = page;
      // The frame names the sprite's own pixels, not its cell: a cell at x = 20 gives a frame at x
      // = 24.
      f.x = r.x + kAtlasPadding;
      f.y = r.y + kAtlasPadding;
      f.width = s.width;
      f.height = s.height;
      atlas.frames.push_back(f);
    }
    atlas.pages.push_back({usedW, usedH, EncodePng(usedW, usedH, pixels)});
    remaining = std::move(next);
  }
  std::sort(atlas.frames.begin(), atlas.frames.end(),
            [](const engine::SpriteFrame& a, const engine::SpriteFrame& b) { return a.name < b.name; });
  return atlas;
}

}  // namespace quillet::pack
