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
#include "engine/content/Shader.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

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

class TextureAsset : public Asset {
 public:
  TextureAsset(std::string key, TexturePtr texture)
      : Asset(std::move(key), AssetType::Texture), m_Texture(std::move(texture)) {}
  int Width() const { return m_Texture ? m_Texture->width() : 0; }
  int Height() const { return m_Texture ? m_Texture->height() : 0; }
  const TexturePtr& Texture() const { return m_Texture; }

 private:
  TexturePtr m_Texture;
};

// Placement of a sprite on its texture, in pixels with the origin at the top-left corner.
struct SpriteFrame {
  std::string name;
  int page = 0;
  int x = 0, y = 0, width = 0, height = 0;
  Vec2 pivot{0.5f, 0.5f};          // fraction of the sprite's size, (0,0) bottom-left
  float border[4] = {0, 0, 0, 0};  // nine-slice insets in pixels: left, bottom, right, top
  float pixelsPerUnit = 100.f;
};

// A renderer sprite made from a frame on a texture.
SpritePtr MakeSprite(const TexturePtr& texture, const SpriteFrame& frame);

class SpriteAsset : public Asset {
 public:
  SpriteAsset(std::string key, SpritePtr sprite, SpriteFrame frame)
      : Asset(std::move(key), AssetType::Sprite), m_Sprite(std::move(sprite)), m_Frame(std::move(frame)) {}
  const SpritePtr& Sprite() const { return m_Sprite; }
  const SpriteFrame& Frame() const { return m_Frame; }

 private:
  SpritePtr m_Sprite;
  SpriteFrame m_Frame;
};

class SpriteAtlasAsset : public Asset {
 public:
  SpriteAtlasAsset(std::string key, std::vector<TexturePtr> pages, std::vector<SpriteFrame> frames);
  // A new sprite object for the named sprite (each call makes a copy), or null.
  SpritePtr GetSprite(const std::string& name) const;
  const SpriteFrame* FindFrame(const std::string& name) const;
  bool HasSprite(const std::string& name) const { return m_Index.count(name) > 0; }
  size_t SpriteCount() const { return m_Frames.size(); }
  std::vector<std::string> SpriteNames() const;
  const std::vector<TexturePtr>& Pages() const { return m_Pages; }

 private:
  std::vector<TexturePtr> m_Pages;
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

class ShaderAsset : public Asset {
 public:
  ShaderAsset(std::string key, ShaderPtr shader)
      : Asset(std::move(key), AssetType::Shader), m_Shader(std::move(shader)) {}
  const ShaderPtr& Shader() const { return m_Shader; }
  const std::string& Effect() const { return m_Shader->name(); }

 private:
  ShaderPtr m_Shader;
};

// A material: a renderer effect with float, int and texture properties. Texture
// properties name texture keys; whoever uses the material loads them.
class MaterialAsset : public Asset {
 public:
  MaterialAsset(std::string key, MaterialPtr material)
      : Asset(std::move(key), AssetType::Material), m_Material(std::move(material)) {}
  const MaterialPtr& Material() const { return m_Material; }
  const std::string& Shader() const { return m_Material->shader(); }
  std::map<std::string, std::string> TextureKeys;  // property -> texture key

 private:
  MaterialPtr m_Material;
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
