#pragma once
// Formats of the files inside a bundle beside the source files themselves:
//  - a sprite atlas entry "<key>" is JSON {"pages": [entry...], "sprites": [frame...]},
//    its pages are PNG entries of the same bundle;
//  - an image may have a "<entry>.meta" JSON frame (pivot, border, pixels per unit);
//  - a material is JSON {"shader": name, "floats": {}, "ints": {}, "textures": {}};
//  - a shader is a text holding the name of the renderer effect.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Assets.h"

namespace engine {

class BundleArchive;

inline constexpr std::string_view kSpriteMetaSuffix = ".meta";

nlohmann::ordered_json SpriteFrameToJson(const SpriteFrame& frame, bool withPlacement);
// Reads pivot/border/pixelsPerUnit (and the placement when present); throws
// std::runtime_error naming the bad field.
void SpriteFrameFromJson(const nlohmann::json& json, SpriteFrame& frame, bool withPlacement);

// A texture for PNG or JPEG bytes, decoded when first drawn or read; null (and `error` set)
// when the header is not a readable image.
TexturePtr DecodeImage(const std::vector<uint8_t>& bytes, std::string& error);

std::shared_ptr<MaterialAsset> ParseMaterial(const std::string& key, const std::string& text,
                                             std::string& error);

// Builds the asset stored at `entry` of `bundle` for a request of type `requested`.
// Returns null and sets `error` (naming the key) when the entry is missing or malformed.
std::shared_ptr<Asset> DecodeAsset(const BundleArchive& bundle, const std::string& key, AssetType stored,
                                   AssetType requested, const std::string& entry, std::string& error);

}  // namespace engine
