#pragma once
// Decoding of images from outside (bundles, downloads, the image cache) is limited to the
// two formats the game ships, PNG and JPEG, and to a sane size read from the file header
// before any pixel memory is asked for: a few hundred bytes can otherwise claim gigabytes.
#include <cstddef>
#include <string>

namespace engine {

inline constexpr int kMaxImageSide = 8192;
inline constexpr long long kMaxImagePixels = 4096LL * 4096LL;

enum class ImageKind { Unknown, Png, Jpeg };

// The format and size from the header; false (with error naming the fault) for anything
// that is not a PNG or JPEG within the limits.
bool SniffImage(const void* data, std::size_t size, ImageKind& kind, int& width, int& height,
                std::string& error);

}  // namespace engine
