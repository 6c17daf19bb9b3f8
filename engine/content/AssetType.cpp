/*
 * Maps asset types to catalog names and file extensions to asset types by walking two constant
 * tables, and decides which stored type may answer which request.
 */
#include "engine/content/AssetType.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// A new AssetType needs a row here and a larger count; without the row its name comes out as Any.
// A count above the number of rows pads the table with an Any entry under an empty name.
constexpr std::array<std::pair<AssetType, std::string_view>, 11> kNames{{
    {AssetType::Any, "Any"},
    {AssetType::Text, "Text"},
    {AssetType::Texture, "Texture"},
    {AssetType::Sprite, "Sprite"},
    {AssetType::SpriteAtlas, "SpriteAtlas"},
    {AssetType::AudioClip, "AudioClip"},
    {AssetType::Font, "Font"},
    {AssetType::ObjectTemplate, "ObjectTemplate"},
    {AssetType::Material, "Material"},
    {AssetType::Shader, "Shader"},
    {AssetType::Scene, "Scene"},
}};

constexpr std::array<std::pair<std::string_view, AssetType>, 18> kExtensions{{
    {".txt", AssetType::Text},
    {".json", AssetType::Text},
    {".bytes", AssetType::Text},
    {".csv", AssetType::Text},
    {".png", AssetType::Texture},
    {".jpg", AssetType::Texture},
    {".jpeg", AssetType::Texture},
    {".mp3", AssetType::AudioClip},
    {".ogg", AssetType::AudioClip},
    {".wav", AssetType::AudioClip},
    {".ttf", AssetType::Font},
    {".otf", AssetType::Font},
    {".ttc", AssetType::Font},
    {".prefab", AssetType::ObjectTemplate},
    {".mat", AssetType::Material},
    {".shader", AssetType::Shader},
    {".scene", AssetType::Scene},
    {".spriteatlas", AssetType::SpriteAtlas},
}};

}  // namespace

std::string_view AssetTypeName(AssetType type) {
  for (const auto& [t, name] : kNames)
    if (t == type) return name;
  return "Any";
}

std::optional<AssetType> AssetTypeFromName(std::string_view name) {
  for (const auto& [t, n] : kNames)
    if (n == name) return t;
  return std::nullopt;
}

// The match is exact, so .PNG, or png without its dot, finds nothing.
std::optional<AssetType> AssetTypeForExtension(std::string_view extension) {
  for (const auto& [ext, t] : kExtensions)
    if (ext == extension) return t;
  return std::nullopt;
}

// Works one way: a stored texture serves a sprite request, but a stored sprite does not serve a
// texture request, nor an atlas a sprite request.
bool AssetTypeServes(AssetType stored, AssetType requested) {
  if (requested == AssetType::Any || requested == stored) return true;
  return stored == AssetType::Texture && requested == AssetType::Sprite;
}

}  // namespace engine
