#pragma once
// Kinds of asset the content catalog knows, with their names in the catalog file.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class AssetType {
  Any,  // a load that takes whatever the location holds
  Text,
  Texture,
  Sprite,
  SpriteAtlas,
  AudioClip,
  Font,
  ObjectTemplate,
  Material,
  Shader,
  Scene,
};

std::string_view AssetTypeName(AssetType type);
std::optional<AssetType> AssetTypeFromName(std::string_view name);

// The type a source file of the content folder becomes, chosen by its extension (lower
// case, with the dot); empty for extensions the catalog does not take.
std::optional<AssetType> AssetTypeForExtension(std::string_view extension);

// Whether an asset stored as `stored` can be handed out to a request for `requested`
// (a texture can be asked for as a sprite covering the whole image).
bool AssetTypeServes(AssetType stored, AssetType requested);

}  // namespace engine
