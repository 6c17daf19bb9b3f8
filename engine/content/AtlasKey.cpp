/*
 * Turns a sprite key into the address of the atlas that holds it by cutting the key at its first
 * "/Atlas/". The folder just below the cut picks the atlas, and the last path segment without its
 * extension gives the sprite.
 */
#include "engine/content/AtlasKey.h"

#include <vector>

namespace engine {

AtlasAddress ResolveAtlasAddress(std::string_view key) {
  AtlasAddress out;
  // Both slashes are part of the match, so "P/Atlas2/x.png" and a key that starts with "Atlas/"
  // are returned unchanged as plain assets.
  const size_t at = key.find(kAtlasFolder);
  if (at == std::string_view::npos) {
    out.assetAddress = std::string(key);
    return out;
  }
  out.isAtlas = true;
  const std::string_view prefix = key.substr(0, at + 1);  // up to and including the "/"
  const std::string_view rest = key.substr(at + kAtlasFolder.size());
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t slash = rest.find('/', start);
    parts.push_back(
        rest.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  std::string_view sub;
  if (parts.size() >= 2) {
    out.assetAddress = std::string(prefix) + std::string(parts.front()) + std::string(kSpriteAtlasExtension);
    sub = parts.back();
  } else {
    out.assetAddress = std::string(prefix) + "Atlas" + std::string(kSpriteAtlasExtension);
    sub = rest;
  }
  // Only the last extension goes: "a.b.png" becomes "a.b".
  const size_t dot = sub.rfind('.');
  if (dot != std::string_view::npos) sub = sub.substr(0, dot);
  out.subAsset = std::string(sub);
  return out;
}

}  // namespace engine
