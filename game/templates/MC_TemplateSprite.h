#pragma once
// The sprite a template names for an image: loaded through the framework's sprite module
// when the instance wakes, shown unless code has given the image a sprite meanwhile, and
// given back when the object goes. Until it arrives the image draws nothing, or its
// placeholder colour when the template gives one (a screen's background draws a dark base
// rather than a white frame).
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class MC_TemplateSprite : public engine::Cloneable<MC_TemplateSprite> {
 public:
  MC_TemplateSprite() = default;
  MC_TemplateSprite(const MC_TemplateSprite& o)
      : Cloneable(o), SpritePath(o.SpritePath), Placeholder(o.Placeholder) {}

  std::string SpritePath;
  std::optional<engine::Color> Placeholder;
  bool WantsUpdate() const override { return false; }
  bool Waiting() const { return m_Waiting; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Puts the image's own colour back, unless code has set another one meanwhile.
  void EndWaiting();
  bool m_Holding = false;
  bool m_Gone = false;
  bool m_Waiting = false;
  engine::Color m_Color;
  engine::Color m_WaitColor;
};
