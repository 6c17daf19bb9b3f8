// Images that arrive from outside: online images downloaded by the HTTP module (decoded on
// the web worker by engine::DecodeImage) and the files of the image cache. PNG and JPEG go
// through SDL_image.
#include "engine/net/ImageCodec.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto image = engine::DecodeImage(data, size, &error);
  (void)image;
  return 0;
}
