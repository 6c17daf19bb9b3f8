#pragma once
// One cell of a piece: an image child showing the piece's colour.
#include <memory>

#include "engine/core/Math.h"
#include "framework/ui/Orv_UIViewComponent.h"

namespace Orv_Runtime {
class Orv_UIImage;
}

class VC_JigsawUnitUnit : public Orv_Runtime::Orv_UIViewContainer {
 public:
  void OnCreated() override;
  // Sprite "Common/Pack/Atlas/Grid0{index}.png".
  void SetColorIndex(int index);
  void SetColor(engine::Color color);
  void SetAlpha(float alpha);
  const std::shared_ptr<Orv_Runtime::Orv_UIImage>& Image() const { return m_Image; }

 private:
  std::shared_ptr<Orv_Runtime::Orv_UIImage> m_Image;
};
