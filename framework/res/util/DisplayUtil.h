#pragma once
// View and screen helpers.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Texture;
class Transform;
}  // namespace engine

namespace Orv_Runtime {

class DisplayUtil {
 public:
  // A new texture of the same size holding a copy of the pixels; null for null.
  static std::shared_ptr<engine::Texture> CopyTexture2D(const std::shared_ptr<engine::Texture>& texture);
  // The screen's safe area with y measured from the top edge of the screen.
  static engine::Rect GetSafeArea();
  // Names from the root down to the object, joined by "/"; "" for null.
  static std::string GetRoutePath(const engine::Transform* transform);
};

}  // namespace Orv_Runtime
