#pragma once
// PNG and JPEG to and from RGBA32 surfaces (SDL_image). Safe on any thread: the web worker
// decodes downloaded images with it; the image cache reads and writes files with it.
#include <cstddef>
#include <string>

#include "engine/net/WebRequest.h"

namespace engine {

// Decodes an encoded image; null with a reason in *error when it is not one.
SurfacePtr DecodeImage(const void* data, std::size_t size, std::string* error = nullptr);
// Reads and decodes an image file.
SurfacePtr LoadImageFile(const std::string& path, std::string* error = nullptr);

enum class ImageFormat { Png, Jpeg };
// Encodes and writes through a temporary file that is renamed into place, so a reader
// never sees half a file and an older file is replaced whole.
bool SaveImageFile(const SurfacePtr& image, const std::string& path, ImageFormat format,
                   std::string* error = nullptr, int jpegQuality = 90);

// Takes ownership of a surface (freed with SDL_FreeSurface).
SurfacePtr AdoptSurface(SDL_Surface* surface);

}  // namespace engine
