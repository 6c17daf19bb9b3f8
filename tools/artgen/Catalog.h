#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/Image.h"
#include "tools/artgen/Synth.h"

namespace artgen {

// One generated file: its content key (path under content/), what it is for,
// and how to make it. Images also expose the drawing itself, for the contact
// sheet.
struct Asset {
  enum class Kind { Png, DitheredPng, GrayJpeg, Mp3 };
  std::string key;
  std::string use;
  Kind kind = Kind::Png;
  std::function<Image()> image;  // images
  std::function<Track()> sound;  // sounds
  int kbps = 64;
  uint64_t ditherSeed = 0;
};

// Makes the file at `path`; returns its size for the list ("180 x 180", "0.09
// s"). When `drawn` is given, an image asset also hands back what it drew.
std::string WriteAsset(const Asset& asset, const std::string& path, Image* drawn = nullptr);

std::vector<Asset> AllAssets();

// The list of keys for the game code, as Markdown.
// `sizes` holds WriteAsset's answer for each asset, in the same order.
std::string KeysMarkdown(const std::vector<Asset>& assets, const std::vector<std::string>& sizes);

}  // namespace artgen
