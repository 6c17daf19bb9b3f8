/*
 * Looks up the cell's image child once on creation and passes sprite, tint and alpha changes on to
 * it; without that image the setters do nothing.
 */
#include "game/view/VC_JigsawUnitUnit.h"

#include "framework/core/Orv_Format.h"
#include "framework/ui/Orv_UIImage.h"

using namespace Orv_Runtime;

void VC_JigsawUnitUnit::OnCreated() {
  Orv_UIViewContainer::OnCreated();
  m_Image = GetViewComponent<Orv_UIImage>("Image");
}

void VC_JigsawUnitUnit::SetColorIndex(int index) {
  if (m_Image) m_Image->SetSpritePath(Orv_Format("Common/Pack/Atlas/Grid0{0}.png", {index}));
}

void VC_JigsawUnitUnit::SetColor(engine::Color color) {
  if (m_Image) m_Image->SetColor(color);
}

void VC_JigsawUnitUnit::SetAlpha(float alpha) {
  if (m_Image) m_Image->SetAlpha(alpha);
}
