#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "framework/core/IOrv_Module.h"

namespace engine {
class Sprite;
}

namespace Orv_Runtime {

using Orv_SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>, const std::string&)>;

// Sprites from the content catalog, stand-alone or in atlases, reference counted: every
// successful LoadSprite must be balanced by one ReleaseSprite of the same path. Overlapping
// loads share one catalog load. A path that does not load calls back with null and the
// path; callbacks come on the main thread, possibly in the same frame when cached.
class IOrv_Mod_LocalImg : public IOrv_Module {
 public:
  virtual void LoadSprite(const std::string& SpritePath, Orv_SpriteCallback callback) = 0;
  virtual engine::Async<std::shared_ptr<engine::Sprite>> LoadSpriteAsync(const std::string& SpritePath) = 0;
  virtual void ReleaseSprite(const std::string& SpritePath) = 0;
};

}  // namespace Orv_Runtime
