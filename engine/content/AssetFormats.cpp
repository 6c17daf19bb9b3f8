/*
 * Turns the raw bytes of a bundle entry into a typed asset. DecodeAsset is the way in: it checks
 * the requested type, reads the entry, then branches on the stored type and calls the other
 * functions for images, sprite frames and materials. The frame reader reports bad input by
 * throwing; DecodeAsset catches that, so its caller gets null and a filled error string instead.
 */
#include "engine/content/AssetFormats.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

#include "engine/content/BundleArchive.h"

namespace engine {
namespace {

using nlohmann::json;

// A missing element and a non-number give the same message. Elements past the ones asked for are
// ignored: a pivot of [0.5, 0, 7] reads as (0.5, 0).
float NumberAt(const json& arr, size_t i, const char* field) {
  if (!arr.is_array() || i >= arr.size() || !arr[i].is_number())
    throw std::runtime_error(std::string("field \"") + field + "\" must be an array of numbers");
  return arr[i].get<float>();
}

// Text of nothing but whitespace comes out empty: the first erase gets npos as its count and
// removes everything, then the second search finds nothing and erases from 0.
std::string Trim(std::string s) {
  const char* ws = " \t\r\n";
  s.erase(0, s.find_first_not_of(ws));
  const size_t end = s.find_last_not_of(ws);
  s.erase(end == std::string::npos ? 0 : end + 1);
  return s;
}

}  // namespace

// Counterpart of SpriteFrameFromJson with the same field names, so change both together. Without
// placement the result has the form of a .meta entry. ordered_json keeps the fields in the order
// assigned here.
nlohmann::ordered_json SpriteFrameToJson(const SpriteFrame& f, bool withPlacement) {
  nlohmann::ordered_json j;
  if (withPlacement) {
    j["name"] = f.name;
    j["page"] = f.page;
    j["x"] = f.x;
    j["y"] = f.y;
    j["w"] = f.width;
    j["h"] = f.height;
  }
  j["pivot"] = {f.pivot.x, f.pivot.y};
  j["border"] = {f.border[0], f.border[1], f.border[2], f.border[3]};
  j["pixelsPerUnit"] = f.pixelsPerUnit;
  return j;
}

// Pivot, border and pixelsPerUnit keep what f already holds when absent, so f must carry its
// defaults on entry. With placement, the name, page and rectangle are required. Fields are written
// as they are read, so a throw can leave f partly changed.
void SpriteFrameFromJson(const json& j, SpriteFrame& f, bool withPlacement) {
  if (!j.is_object()) throw std::runtime_error("a sprite frame must be a JSON object");
  if (withPlacement) {
    auto intField = [&](const char* name) {
      auto it = j.find(name);
      if (it == j.end() || !it->is_number_integer())
        throw std::runtime_error(std::string("field \"") + name + "\" must be an integer");
      return it->get<int>();
    };
    auto it = j.find("name");
    if (it == j.end() || !it->is_string()) throw std::runtime_error("field \"name\" must be a string");
    f.name = it->get<std::string>();
    f.page = intField("page");
    f.x = intField("x");
    f.y = intField("y");
    f.width = intField("w");
    f.height = intField("h");
    // Page, x and y may be 0, width and height may not. The upper limits depend on the page image,
    // so DecodeAsset tests those.
    if (f.page < 0 || f.x < 0 || f.y < 0 || f.width <= 0 || f.height <= 0)
      throw std::runtime_error("sprite \"" + f.name + "\" has a negative or empty placement");
  }
  if (auto it = j.find("pivot"); it != j.end())
    f.pivot = {NumberAt(*it, 0, "pivot"), NumberAt(*it, 1, "pivot")};
  if (auto it = j.find("border"); it != j.end())
    for (size_t i = 0; i < 4; ++i) f.border[i] = NumberAt(*it, i, "border");
  if (auto it = j.find("pixelsPerUnit"); it != j.end()) {
    if (!it->is_number() || it->get<float>() <= 0)
      throw std::runtime_error("field \"pixelsPerUnit\" must be a positive number");
    f.pixelsPerUnit = it->get<float>();
  }
}

TexturePtr DecodeImage(const std::vector<uint8_t>& bytes, std::string& error) {
  if (bytes.empty()) {
    error = "empty image";
    return nullptr;
  }
  std::string why;
  // Bundle entries are checked when read and their images when packed: decoding waits until
  // a texture is drawn, so only one full image is in memory at a time.
  auto tex = Texture::DecodeLater(bytes.data(), bytes.size(), &why);
  if (!tex) error = "not a readable image: " + why;
  return tex;
}

std::shared_ptr<MaterialAsset> ParseMaterial(const std::string& key, const std::string& text,
                                             std::string& error) {
  // The false argument makes parse return a discarded value on bad syntax instead of throwing.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "material \"" + key + "\" is not a JSON object";
    return nullptr;
  }
  auto sh = j.find("shader");
  if (sh == j.end() || !sh->is_string() || sh->get<std::string>().empty()) {
    error = "material \"" + key + "\" has no \"shader\" name";
    return nullptr;
  }
  auto mat = std::make_shared<MaterialAsset>(key, Material::Create(sh->get<std::string>()));
  mat->Material()->SetName(key);
  // Runs one optional section: an absent one counts as success, anything but an object fails. The
  // first property its callback refuses stops the walk and is named in error.
  auto section = [&](const char* name, auto&& each) -> bool {
    auto it = j.find(name);
    if (it == j.end()) return true;
    if (!it->is_object()) {
      error = "material \"" + key + "\": \"" + name + "\" must be an object";
      return false;
    }
    for (auto& [k, v] : it->items())
      if (!each(k, v)) {
        error = "material \"" + key + "\": property \"" + k + "\" in \"" + name + "\" has the wrong type";
        return false;
      }
    return true;
  };
  // The callbacks test the type first, then store the value through a comma expression that yields
  // true. The && chain stops at the first failing section, so its message stays in error. A float
  // may be written 1 or 1.0, an int only 1. Textures are kept as keys; none is loaded here.
  const bool ok = section("floats",
                          [&](const std::string& k, const json& v) {
                            return v.is_number() && (mat->Material()->SetFloat(k, v.get<float>()), true);
                          }) &&
                  section("ints",
                          [&](const std::string& k, const json& v) {
                            return v.is_number_integer() && (mat->Material()->SetInt(k, v.get<int>()), true);
                          }) &&
                  section("textures", [&](const std::string& k, const json& v) {
                    return v.is_string() && (mat->TextureKeys[k] = v.get<std::string>(), true);
                  });
  return ok ? mat : nullptr;
}

// The stored type says how to parse the bytes, the requested type whether the result suits the
// caller. They may differ only for Any and for a texture wanted as a sprite; other mismatches
// return before the bundle is read.
std::shared_ptr<Asset> DecodeAsset(const BundleArchive& bundle, const std::string& key, AssetType stored,
                                   AssetType requested, const std::string& entry, std::string& error) {
  if (!AssetTypeServes(stored, requested)) {
    error = "\"" + key + "\" is a " + std::string(AssetTypeName(stored)) + ", not a " +
            std::string(AssetTypeName(requested));
    return nullptr;
  }
  std::string why;
  auto bytes = bundle.Read(entry, why);
  if (!bytes) {
    error = "\"" + key + "\": " + why;
    return nullptr;
  }
  auto fail = [&](const std::string& what) -> std::shared_ptr<Asset> {
    error = "\"" + key + "\" (" + bundle.Name() + "): " + what;
    return nullptr;
  };
  switch (stored) {
    case AssetType::Text:
      return std::make_shared<TextAsset>(key, std::move(*bytes));
    case AssetType::AudioClip:
      return std::make_shared<AudioClipAsset>(key, std::move(*bytes));
    case AssetType::Font:
      return std::make_shared<FontAsset>(key, std::move(*bytes));
    case AssetType::Shader: {
      // A final newline in the text would otherwise become part of the effect name.
      std::string effect = Trim(std::string(bytes->begin(), bytes->end()));
      if (effect.empty()) return fail("the shader names no effect");
      return std::make_shared<ShaderAsset>(key, Shader::Create(std::move(effect)));
    }
    case AssetType::Material: {
      // ParseMaterial has already written error when this is null, so fail is not used.
      auto mat = ParseMaterial(key, std::string(bytes->begin(), bytes->end()), error);
      return mat;
    }
    case AssetType::ObjectTemplate:
    case AssetType::Scene: {
      auto root = nlohmann::ordered_json::parse(bytes->begin(), bytes->end(), nullptr, false);
      if (root.is_discarded() || !root.is_object()) return fail("the template is not a JSON object");
      return std::make_shared<TemplateAsset>(key, stored, std::move(root));
    }
    case AssetType::Texture: {
      auto img = DecodeImage(*bytes, why);
      if (!img) return fail(why);
      img->SetName(key);
      auto tex = std::make_shared<TextureAsset>(key, img);
      // The one case where the requested type changes the result: asked for as Texture or Any, the
      // image goes out as it is and its .meta entry is not read.
      if (requested != AssetType::Sprite) return tex;
      // Name and size come from the image. The .meta entry may then change pivot, border and
      // pixelsPerUnit but not the rectangle, since it is read without placement.
      SpriteFrame frame;
      frame.name = tex->Name();
      frame.width = tex->Width();
      frame.height = tex->Height();
      const std::string metaEntry = entry + std::string(kSpriteMetaSuffix);
      if (bundle.Contains(metaEntry)) {
        auto meta = bundle.Read(metaEntry, why);
        if (!meta) return fail(why);
        auto j = json::parse(meta->begin(), meta->end(), nullptr, false);
        try {
          // Thrown so that bad syntax ends in the same catch as a bad field.
          if (j.is_discarded()) throw std::runtime_error("not valid JSON");
          SpriteFrameFromJson(j, frame, false);
        } catch (const std::exception& ex) {
          return fail(std::string("sprite settings: ") + ex.what());
        }
      }
      // Has to come before the return, which moves the frame away.
      auto sprite = MakeSprite(img, frame);
      return std::make_shared<SpriteAsset>(key, std::move(sprite), std::move(frame));
    }
    case AssetType::SpriteAtlas: {
      auto j = json::parse(bytes->begin(), bytes->end(), nullptr, false);
      if (j.is_discarded() || !j.is_object()) return fail("the atlas is not a JSON object");
      auto pagesIt = j.find("pages");
      auto spritesIt = j.find("sprites");
      if (pagesIt == j.end() || !pagesIt->is_array()) return fail("the atlas has no \"pages\" array");
      if (spritesIt == j.end() || !spritesIt->is_array()) return fail("the atlas has no \"sprites\" array");
      // Order matters: a frame's page number is an index into this list.
      std::vector<TexturePtr> pages;
      for (const auto& p : *pagesIt) {
        if (!p.is_string()) return fail("atlas pages must be entry names");
        auto pageBytes = bundle.Read(p.get<std::string>(), why);
        if (!pageBytes) return fail(why);
        auto img = DecodeImage(*pageBytes, why);
        if (!img) return fail("page \"" + p.get<std::string>() + "\": " + why);
        img->SetName(p.get<std::string>());
        pages.push_back(std::move(img));
      }
      std::vector<SpriteFrame> frames;
      for (const auto& s : *spritesIt) {
        SpriteFrame f;
        try {
          SpriteFrameFromJson(s, f, true);
        } catch (const std::exception& ex) {
          return fail(ex.what());
        }
        // With two pages, 0 and 1 pass and 2 fails. SpriteFrameFromJson has already refused
        // negative pages, so the cast cannot wrap.
        if (size_t(f.page) >= pages.size()) return fail("sprite \"" + f.name + "\" names a missing page");
        // On a page 256 wide, a sprite at x 200 may be 56 wide; 57 is more than 256 - 200 and
        // fails.
        const auto& page = pages[f.page];
        // Compared without adding, so that huge numbers cannot overflow past the check.
        if (f.x < 0 || f.y < 0 || f.width < 0 || f.height < 0 || f.width > page->width() - f.x ||
            f.height > page->height() - f.y)
          return fail("sprite \"" + f.name + "\" lies outside its page");
        frames.push_back(std::move(f));
      }
      return std::make_shared<SpriteAtlasAsset>(key, std::move(pages), std::move(frames));
    }
    // Neither has a decoder: a sprite is made from a stored texture, and Any is meant for
    // requests.
    case AssetType::Sprite:
    case AssetType::Any:
      break;
  }
  return fail("cannot be loaded as " + std::string(AssetTypeName(requested)));
}

}  // namespace engine
