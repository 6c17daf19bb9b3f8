#pragma once
// The objects the content catalog hands out. Every result of a catalog operation is a
// ContentObject: one asset, a list of assets, or a list of locations.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/AssetType.h"
#include "engine/core/Math.h"

namespace engine {

class ContentObject {
 public:
  virtual ~ContentObject() = default;
};

class Asset : public ContentObject {
 public:
  Asset(std::string key, AssetType type) : m_Key(std::move(key)), m_Type(type) {}
  // The catalog key the asset was loaded by ("Common/Audio/win.mp3").
  const std::string& Key() const { return m_Key; }
  AssetType Type() const { return m_Type; }
  // The key's file name without folder and extension ("win").
  std::string Name() const;

 private:
  std::string m_Key;
  AssetType m_Type;
};

class TextAsset : public Asset {
 public:
  TextAsset(std::string key, std::vector<uint8_t> bytes)
      : Asset(std::move(key), AssetType::Text), m_Bytes(std::move(bytes)) {}
  std::string Text() const { return std::string(m_Bytes.begin(), m_Bytes.end()); }
  const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

 private:
  std::vector<uint8_t> m_Bytes;
};

// Decoded pixels, 8-bit RGBA, rows top to bottom. The renderer may keep its own texture
// for the pixels in `RendererData` (dropped when the pixels change).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  mutable std::shared_ptr<void> RendererData;
  uint32_t PixelAt(int x, int y) const;  // 0xRRGGBBAA
};

class TextureAsset : public Asset {
 public:
  TextureAsset(std::string key, std::shared_ptr<Image> image)
      : Asset(std::move(key), AssetType::Texture), m_Image(std::move(image)) {}
  int Width() const { return m_Image ? m_Image->width : 0; }
  int Height() const { return m_Image ? m_Image->height : 0; }
  const std::shared_ptr<Image>& GetImage() const { return m_Image; }

 private:
  std::shared_ptr<Image> m_Image;
};

// Placement of a sprite on its texture, in pixels with the origin at the top-left corner.
struct SpriteFrame {
  std::string name;
  int page = 0;
  int x = 0, y = 0, width = 0, height = 0;
  Vec2 pivot{0.5f, 0.5f};       // fraction of the sprite's size, (0,0) bottom-left
  float border[4] = {0, 0, 0, 0};  // nine-slice insets in pixels: left, bottom, right, top
  float pixelsPerUnit = 100.f;
};

class SpriteAsset : public Asset {
 public:
  SpriteAsset(std::string key, std::shared_ptr<TextureAsset> texture, SpriteFrame frame)
      : Asset(std::move(key), AssetType::Sprite), m_Texture(std::move(texture)), m_Frame(std::move(frame)) {}
  const std::shared_ptr<TextureAsset>& Texture() const { return m_Texture; }
  const SpriteFrame& Frame() const { return m_Frame; }
  const std::string& SpriteName() const { return m_Frame.name; }
  Vec2 Size() const { return {float(m_Frame.width), float(m_Frame.height)}; }

 private:
  std::shared_ptr<TextureAsset> m_Texture;
  SpriteFrame m_Frame;
};

class SpriteAtlasAsset : public Asset {
 public:
  SpriteAtlasAsset(std::string key, std::vector<std::shared_ptr<TextureAsset>> pages, std::vector<SpriteFrame> frames);
  // A new sprite object for the named sprite (each call makes a copy), or null.
  std::shared_ptr<SpriteAsset> GetSprite(const std::string& name) const;
  bool HasSprite(const std::string& name) const { return m_Index.count(name) > 0; }
  size_t SpriteCount() const { return m_Frames.size(); }
  std::vector<std::string> SpriteNames() const;
  const std::vector<std::shared_ptr<TextureAsset>>& Pages() const { return m_Pages; }

 private:
  std::vector<std::shared_ptr<TextureAsset>> m_Pages;
  std::vector<SpriteFrame> m_Frames;
  std::map<std::string, size_t> m_Index;
};

// Encoded sound (mp3, ogg, wav); the audio layer decodes it.
class AudioClipAsset : public Asset {
 public:
  AudioClipAsset(std::string key, std::vector<uint8_t> bytes)
      : Asset(std::move(key), AssetType::AudioClip), m_Bytes(std::move(bytes)) {}
  const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

 private:
  std::vector<uint8_t> m_Bytes;
};

// A font file (TrueType / OpenType); the text renderer opens it at the sizes it needs.
class FontAsset : public Asset {
 public:
  FontAsset(std::string key, std::vector<uint8_t> bytes)
      : Asset(std::move(key), AssetType::Font), m_Bytes(std::move(bytes)) {}
  const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

 private:
  std::vector<uint8_t> m_Bytes;
};

// An object template or scene: a JSON node tree (name, tag, active, rect transform,
// components with settings, children in order). Instantiating it is the scene graph's job.
class TemplateAsset : public Asset {
 public:
  TemplateAsset(std::string key, AssetType type, nlohmann::ordered_json root)
      : Asset(std::move(key), type), m_Root(std::move(root)) {}
  const nlohmann::ordered_json& Root() const { return m_Root; }

 private:
  nlohmann::ordered_json m_Root;
};

// A shader is only the name of a renderer effect ("UI/Default", "UI/Gray").
class ShaderAsset : public Asset {
 public:
  ShaderAsset(std::string key, std::string effect) : Asset(std::move(key), AssetType::Shader), m_Effect(std::move(effect)) {}
  const std::string& Effect() const { return m_Effect; }

 private:
  std::string m_Effect;
};

// A material: a renderer effect with float, int and texture-key properties. Copies are
// independent (a private material instance is a copy).
class MaterialAsset : public Asset {
 public:
  MaterialAsset(std::string key, std::string shader) : Asset(std::move(key), AssetType::Material), m_Shader(std::move(shader)) {}
  const std::string& Shader() const { return m_Shader; }
  std::map<std::string, float> Floats;
  std::map<std::string, int> Ints;
  std::map<std::string, std::string> Textures;  // property -> texture key
  std::shared_ptr<MaterialAsset> Copy() const { return std::make_shared<MaterialAsset>(*this); }

 private:
  std::string m_Shader;
};

class AssetList : public ContentObject {
 public:
  std::vector<std::shared_ptr<Asset>> Items;
};

struct ResourceLocation;
class LocationList : public ContentObject {
 public:
  std::vector<std::shared_ptr<const ResourceLocation>> Items;
};

class StringList : public ContentObject {
 public:
  std::vector<std::string> Items;
};

}  // namespace engine
