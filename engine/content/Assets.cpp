/*
 * Derives short names from asset keys and builds sprites from frames; an atlas finds its frames by
 * name through an index of positions in its frame list.
 */
#include "engine/content/Assets.h"

namespace engine {

// The folder goes first, so a dot in a folder name does not count, then the last extension:
// ui/gear.big.png gives gear.big. A name that only starts with a dot, such as .gear, stays whole.
std::string Asset::Name() const {
  const size_t slash = m_Key.rfind('/');
  std::string name = slash == std::string::npos ? m_Key : m_Key.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

SpritePtr MakeSprite(const TexturePtr& texture, const SpriteFrame& f) {
  SpriteBorder border{f.border[0], f.border[1], f.border[2], f.border[3]};
  auto sprite = Sprite::Create(texture, Rect(float(f.x), float(f.y), float(f.width), float(f.height)),
                               f.pivot, border, f.pixelsPerUnit);
  sprite->SetName(f.name);
  return sprite;
}

SpriteAtlasAsset::SpriteAtlasAsset(std::string key, std::vector<TexturePtr> pages,
                                   std::vector<SpriteFrame> frames)
    : Asset(std::move(key), AssetType::SpriteAtlas), m_Pages(std::move(pages)), m_Frames(std::move(frames)) {
  // emplace keeps the first of two frames with the same name; the later one is still listed by
  // SpriteNames but cannot be looked up.
  for (size_t i = 0; i < m_Frames.size(); ++i) m_Index.emplace(m_Frames[i].name, i);
}

const SpriteFrame* SpriteAtlasAsset::FindFrame(const std::string& name) const {
  auto it = m_Index.find(name);
  return it == m_Index.end() ? nullptr : &m_Frames[it->second];
}

SpritePtr SpriteAtlasAsset::GetSprite(const std::string& name) const {
  const SpriteFrame* f = FindFrame(name);
  // The constructor takes frames without checking their pages, so the index is checked here.
  if (!f || f->page < 0 || size_t(f->page) >= m_Pages.size()) return nullptr;
  return MakeSprite(m_Pages[f->page], *f);
}

std::vector<std::string> SpriteAtlasAsset::SpriteNames() const {
  std::vector<std::string> out;
  for (const auto& f : m_Frames) out.push_back(f.name);
  return out;
}

}  // namespace engine
