#pragma once
// The sprite a template names for an image: loaded through the framework's sprite module
// when the instance wakes, shown unless code has given the image a sprite meanwhile, and
// given back when the object goes.
#include <string>

#include "engine/core/Component.h"

class MC_TemplateSprite : public engine::Cloneable<MC_TemplateSprite> {
 public:
  MC_TemplateSprite() = default;
  MC_TemplateSprite(const MC_TemplateSprite& o) : Cloneable(o), SpritePath(o.SpritePath) {}

  std::string SpritePath;
  bool WantsUpdate() const override { return false; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool m_Holding = false;
  bool m_Gone = false;
};
