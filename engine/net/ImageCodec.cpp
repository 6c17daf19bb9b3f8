/*
 * Turns encoded PNG or JPEG bytes into RGBA32 surfaces and writes surfaces back to disk. Loading a
 * file reads its bytes and goes through DecodeImage, which sniffs the format, lets SDL_image
 * decode it and ends in ToRgba. Saving encodes to a temporary path and then commits that file to
 * its target. Failures come back as null or false, with a text when the caller passed an error
 * string.
 */
#include "engine/net/ImageCodec.h"
#include "engine/render/ImageSniff.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/Files.h"

namespace engine {

namespace {
void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Takes ownership of raw. Because it is adopted before anything else happens, it is freed on the
// conversion and failure paths too, while a surface already in RGBA32 is passed on without a copy.
SurfacePtr ToRgba(SDL_Surface* raw, std::string* error) {
  if (!raw) return nullptr;
  SurfacePtr loaded = AdoptSurface(raw);
  if (raw->format->format == SDL_PIXELFORMAT_RGBA32) return loaded;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  if (!converted) {
    SetError(error, std::string("image conversion failed: ") + SDL_GetError());
    return nullptr;
  }
  return AdoptSurface(converted);
}
}  // namespace

SurfacePtr AdoptSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  return SurfacePtr(surface, [](SDL_Surface* s) { SDL_FreeSurface(s); });
}

SurfacePtr DecodeImage(const void* data, std::size_t size, std::string* error) {
  if (!data || size == 0) {
    SetError(error, "image decode failed: no data");
    return nullptr;
  }
  engine::ImageKind kind;
  int width = 0, height = 0;
  std::string why;
  // The header is checked before SDL_image sees the data, and the kind found here picks the
  // decoder below, so the file name plays no part.
  if (!engine::SniffImage(data, size, kind, width, height, why)) {
    SetError(error, "image decode failed: " + why);
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) {
    SetError(error, std::string("image decode failed: ") + SDL_GetError());
    return nullptr;
  }
  // The 1 makes SDL_image close rw, on failure as well, so no path here frees it.
  SDL_Surface* raw = IMG_LoadTyped_RW(rw, 1, kind == engine::ImageKind::Png ? "PNG" : "JPG");
  if (!raw) {
    SetError(error, std::string("image decode failed: ") + IMG_GetError());
    return nullptr;
  }
  return ToRgba(raw, error);
}

SurfacePtr LoadImageFile(const std::string& path, std::string* error) {
  // Cached files hold downloaded bytes: they take the same checks as a download.
  std::string why;
  const auto bytes = base::ReadFile(path, &why);
  if (!bytes) {
    SetError(error, "cannot read image " + path + ": " + why);
    return nullptr;
  }
  auto image = DecodeImage(bytes->data(), bytes->size(), &why);
  if (!image) SetError(error, "cannot read image " + path + ": " + why);
  return image;
}

bool SaveImageFile(const SurfacePtr& image, const std::string& path, ImageFormat format, std::string* error,
                   int jpegQuality) {
  if (!image) {
    SetError(error, "cannot save image " + path + ": no image");
    return false;
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  // The error_code forms keep a failed folder creation or removal from throwing; the result is
  // judged by the save and the commit.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const std::string temp = base::TempPathFor(path);
  const int rc = format == ImageFormat::Png ? IMG_SavePNG(image.get(), temp.c_str())
                                            : IMG_SaveJPG(image.get(), temp.c_str(), jpegQuality);
  if (rc != 0) {
    SetError(error, "cannot save image " + path + ": " + IMG_GetError());
    // Only the temporary file is removed; the target has not been touched at this point.
    fs::remove(temp, ec);
    return false;
  }
  std::string why;
  if (!base::CommitTempFile(temp, path, &why)) {
    SetError(error, "cannot save image " + path + ": " + why);
    return false;
  }
  return true;
}

}  // namespace engine
