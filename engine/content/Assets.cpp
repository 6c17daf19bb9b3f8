#include "engine/content/Assets.h"

namespace engine {

std::string Asset::Name() const {
  const size_t slash = m_Key.rfind('/');
  std::string name = slash == std::string::npos ? m_Key : m_Key.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

uint32_t Image::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

SpriteAtlasAsset::SpriteAtlasAsset(std::string key, std::vector<std::shared_ptr<TextureAsset>> pages,
                                   std::vector<SpriteFrame> frames)
    : Asset(std::move(key), AssetType::SpriteAtlas), m_Pages(std::move(pages)), m_Frames(std::move(frames)) {
  for (size_t i = 0; i < m_Frames.size(); ++i) m_Index.emplace(m_Frames[i].name, i);
}

std::shared_ptr<SpriteAsset> SpriteAtlasAsset::GetSprite(const std::string& name) const {
  auto it = m_Index.find(name);
  if (it == m_Index.end()) return nullptr;
  const SpriteFrame& f = m_Frames[it->second];
  if (f.page < 0 || size_t(f.page) >= m_Pages.size()) return nullptr;
  return std::make_shared<SpriteAsset>(Key() + "[" + name + "]", m_Pages[f.page], f);
}

std::vector<std::string> SpriteAtlasAsset::SpriteNames() const {
  std::vector<std::string> out;
  for (const auto& f : m_Frames) out.push_back(f.name);
  return out;
}

}  // namespace engine
