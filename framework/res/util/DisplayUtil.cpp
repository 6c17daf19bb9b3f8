#include "framework/res/util/DisplayUtil.h"

#include <vector>

#include "engine/core/AppInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"

namespace Orv_Runtime {

std::shared_ptr<engine::Texture> DisplayUtil::CopyTexture2D(const std::shared_ptr<engine::Texture>& texture) {
  if (!texture) return nullptr;
  return engine::Texture::FromPixels(texture->width(), texture->height(), texture->RawPixels());
}

engine::Rect DisplayUtil::GetSafeArea() {
  engine::Rect area = engine::AppInfo::safeArea();
  const float top = area.y + area.height;
  return engine::Rect(area.x, static_cast<float>(engine::AppInfo::screenHeight()) - top, area.width,
                      area.height);
}

std::string DisplayUtil::GetRoutePath(const engine::Transform* transform) {
  if (!transform) return "";
  std::vector<const std::string*> names;
  for (const engine::Transform* t = transform; t; t = t->parent()) names.push_back(&t->gameObject()->name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

}  // namespace Orv_Runtime
