#pragma once
// Sprites inside a folder named "Atlas" are packed into sprite atlases. One rule, used by
// the packer and by every loader, maps a sprite key to its atlas and its name inside it:
//   "P/Atlas/Stone.png"          -> atlas "P/Atlas.spriteatlas", sprite "Stone"
//   "P/Atlas/Group/name.png"     -> atlas "P/Group.spriteatlas", sprite "name"
//   "P/Atlas/Group/Sub/name.png" -> atlas "P/Group.spriteatlas", sprite "name"
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view kAtlasFolder = "/Atlas/";
inline constexpr std::string_view kSpriteAtlasExtension = ".spriteatlas";

struct AtlasAddress {
  bool isAtlas = false;
  std::string assetAddress;  // the atlas key, or the key itself when not in an atlas
  std::string subAsset;      // the sprite name inside the atlas; empty when not in one
};

AtlasAddress ResolveAtlasAddress(std::string_view spriteKey);

}  // namespace engine
