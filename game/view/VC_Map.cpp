#include "game/view/VC_Map.h"

#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Camera.h"
#include "framework/core/Orv.h"
#include "framework/ui/Orv_UILayoutGroup.h"
#include "game/model/Config.h"
#include "game/model/JigsawUnitData.h"
#include "game/model/SH_MapData.h"
#include "game/view/VC_JigsawUnit.h"
#include "game/view/VC_JigsawUnitUnit.h"
#include "game/view/VC_MapUnit.h"

using namespace Orv_Runtime;

namespace {
// Whether a screen point falls inside a rect transform's rectangle as the camera sees it.
bool RectContainsScreenPoint(engine::RectTransform* rect, engine::Vec2 screen, engine::Camera* cam) {
  if (!rect || !cam) return false;
  const engine::Vec3 depth = cam->WorldToScreenPoint(rect->position());
  const engine::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, depth.z});
  const engine::Vec2 local = rect->InverseTransformPoint({world.x, world.y});
  const engine::Rect r = rect->rect();
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

// Reads a cell object's name back as its index; false for names that are not decimal.
bool ParseIndex(const std::string& name, int& out) {
  if (name.empty() || name.size() > 9) return false;
  int v = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}
}  // namespace

void VC_Map::OnCreated() {
  Orv_UIViewContainer::OnCreated();
  m_LayoutGroup = GetViewComponent<Orv_UILayoutGroup>("Map", {std::string("Unit")});
  if (m_LayoutGroup)
    m_LayoutGroup->InitLayoutView(
        0, [this](Orv_UILayoutGroup& g, int index, engine::GameObject* go) { OnGetUnitItem(&g, index, go); });
  Orv::Event->Add(this);
}

void VC_Map::OnEnabled() {
  Orv_UIViewContainer::OnEnabled();
  OnEventUpdateMap(nullptr);
}

void VC_Map::Dispose() {
  if (Orv::Event) Orv::Event->Remove(this);
  Orv_UIViewContainer::Dispose();
}

void VC_Map::OnEventUpdateMap(const Orv_ObjectPtr&) {
  if (!m_LayoutGroup || !m_LayoutGroup->rectTransform()) return;
  const auto& map = SH_MapData::Instance()->MapDatas;
  const int rows = static_cast<int>(map.size());
  const int cols = rows > 0 ? static_cast<int>(map[0].size()) : 0;
  m_LayoutGroup->rectTransform()->SetLocalEulerAngles({0, 0, 0});
  m_LayoutGroup->rectTransform()->SetSizeDelta({Config::GridWidth(cols), Config::GridHeight(rows)});
  m_LayoutGroup->SetLayoutItemCount(rows * cols);
}

void VC_Map::OnGetUnitItem(Orv_UILayoutGroup*, int index, engine::GameObject* go) {
  if (!go) return;
  const auto& map = SH_MapData::Instance()->MapDatas;
  if (map.empty() || map[0].empty()) return;
  const int w = static_cast<int>(map[0].size());
  auto cell = GetViewComponent<VC_MapUnit>(go->transform());
  if (cell) cell->SetData(index, map[index / w][index % w]);
}

void VC_Map::OnEventCheckJigsawUnitInMap(const Orv_ObjectPtr& argv) {
  auto piece = std::dynamic_pointer_cast<VC_JigsawUnit>(argv);
  if (piece) CheckJigsawUnitInMap(*piece);
}

void VC_Map::CheckJigsawUnitInMap(VC_JigsawUnit& piece) {
  SH_MapData* model = SH_MapData::Instance();
  engine::Camera* cam = Orv::UI ? Orv::UI->GetCamera(LayerName()) : nullptr;
  if (!cam || !piece.Root() || !piece.JigsawUnitData || !m_LayoutGroup) {
    model->ClearLightingMap();
    return;
  }
  const engine::Vec3 pieceScreen = cam->WorldToScreenPoint(piece.Root()->position());
  if (!RectContainsScreenPoint(m_LayoutGroup->rectTransform(), {pieceScreen.x, pieceScreen.y}, cam)) {
    model->ClearLightingMap();
    return;
  }
  auto first = piece.GetItem(0);
  if (!first || !first->Root()) {
    model->ClearLightingMap();
    return;
  }
  const engine::Vec3 p = cam->WorldToScreenPoint(first->Root()->position());
  std::vector<engine::RaycastResult> hits;
  engine::EventSystem::Instance().RaycastAll({p.x, p.y}, hits);
  bool found = false;
  for (auto& hit : hits) {
    if (!hit.gameObject || !hit.gameObject->CompareTag("Map")) continue;
    int startIndex = 0;
    if (!ParseIndex(hit.gameObject->name(), startIndex)) continue;
    found = true;
    model->CheckLightMap(startIndex, *piece.JigsawUnitData);
  }
  if (!found) model->ClearLightingMap();
}

void VC_Map::OnEventUpdateLightingMap(const Orv_ObjectPtr&) {
  if (m_LayoutGroup) m_LayoutGroup->RefreshLayoutGroup();
}

void VC_Map::OnEventSnapJigsawUnit(const Orv_ObjectPtr& argv) {
  auto piece = std::dynamic_pointer_cast<VC_JigsawUnit>(argv);
  if (!piece || !piece->JigsawUnitData || !m_LayoutGroup) return;
  engine::GameObject* target = m_LayoutGroup->GetLayoutItem(piece->JigsawUnitData->SnapMapStartIndex);
  auto first = piece->GetItem(0);
  if (target && first && first->Root()) {
    const engine::Vec3 offset = target->transform()->position() - first->Root()->position();
    piece->SnapOffset(offset, [] { SH_MapData::Instance()->CheckMapComplete(); });
  }
  SH_MapData::Instance()->ClearLightingMap();
}

engine::GameObject* VC_Map::GetCellObject(int index) {
  return m_LayoutGroup ? m_LayoutGroup->GetLayoutItem(index) : nullptr;
}

std::shared_ptr<VC_MapUnit> VC_Map::GetCell(int index) {
  engine::GameObject* go = GetCellObject(index);
  return go ? GetViewComponent<VC_MapUnit>(go->transform()) : nullptr;
}
