#pragma once
// One board cell. Its object is named after its linear index and tagged "Map", which is
// how the preview's ray cast finds the cell under a dragged piece.
#include <memory>

#include "framework/ui/Orv_UIViewComponent.h"

namespace Orv_Runtime {
class Orv_UIImage;
}

class VC_MapUnit : public Orv_Runtime::Orv_UIViewContainer {
 public:
  std::shared_ptr<Orv_Runtime::Orv_UIImage> m_Image;
  int m_Index = 0;

  void OnCreated() override;
  void SetData(int index, int data);
};
