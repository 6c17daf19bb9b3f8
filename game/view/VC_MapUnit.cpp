#include "game/view/VC_MapUnit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/ui/Orv_UIImage.h"
#include "game/model/Config.h"
#include "game/model/SH_MapData.h"

using namespace Orv_Runtime;

namespace {
constexpr const char* kLitCell = "Common/Pack/Atlas/ic_map_light.png";
}  // namespace

void VC_MapUnit::OnCreated() {
  Orv_UIViewContainer::OnCreated();
  m_Image = GetViewComponent<Orv_UIImage>("Image");
}

void VC_MapUnit::SetData(int index, int data) {
  m_Index = index;
  if (Root()) Root()->gameObject()->SetName(std::to_string(index));
  if (!m_Image) return;
  const auto& lit = SH_MapData::Instance()->LightingDatas;
  if (std::find(lit.begin(), lit.end(), index) != lit.end()) {
    // The tint over the dark free cell sprite read as a murky patch: the lit cell takes a
    // light sprite that the tint colours fully.
    m_Image->SetColor(Config::MapLightingColor);
    m_Image->SetSpritePath(kLitCell);
    return;
  }
  m_Image->SetColor(engine::Color(1, 1, 1, 1));
  if (data == -1)
    m_Image->SetSpritePath("Common/Pack/Atlas/Stone.png");
  else if (data == 0 || data == 1)
    m_Image->SetSpritePath("Common/Pack/Atlas/ic_map_empty.png");
  else
    m_Image->SetSpritePath("");
}
