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

class IOrv_Mod_LocalImg : public IOrv_Module {
 public:
  virtual void LoadSprite(const std::string& SpritePath, Orv_SpriteCallback callback) = 0;
  virtual engine::Async<std::shared_ptr<engine::Sprite>> LoadSpriteAsync(const std::string& SpritePath) = 0;
  virtual void ReleaseSprite(const std::string& SpritePath) = 0;
};

}  // namespace Orv_Runtime
