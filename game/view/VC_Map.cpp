/*
 * Keeps a grid of cell views in step with the board held by SH_MapData. A map update sizes the
 * grid and sets the cell count; a dragged piece is turned into a start cell by ray cast and given
 * to the model, which works out the lighting. A drop shifts the piece onto its start cell and
 * hands the model's completion check along as a callback, and a completion plays the burst and
 * pops the board in again.
 */
#include "game/view/VC_Map.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Orv.h"
#include "framework/core/Orv_Format.h"
#include "framework/core/Orv_ValueRef.h"
#include "framework/ui/Orv_I18NLanguageUtil.h"
#include "framework/ui/Orv_UILayoutGroup.h"
#include "game/model/Config.h"
#include "game/model/GameTextKeys.h"
#include "game/model/JigsawUnitData.h"
#include "game/model/SH_MapData.h"
#include "game/model/UT_CommonTool.h"
#include "game/view/VC_JigsawUnit.h"
#include "game/view/VC_JigsawUnitUnit.h"
#include "game/view/VC_MapUnit.h"

using namespace Orv_Runtime;

namespace {
// Whether a screen point falls inside a rect transform's rectangle as the camera sees it.
bool RectContainsScreenPoint(engine::RectTransform* rect, engine::Vec2 screen, engine::Camera* cam) {
  // The rect's own screen depth goes into the back projection, so the point lands at the rect's
  // distance from the camera. The comparison is made in local space, where the rect's rotation and
  // scale are already undone; points on the edge count as inside.
  if (!rect || !cam) return false;
  const engine::Vec3 depth = cam->WorldToScreenPoint(rect->position());
  const engine::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, depth.z});
  const engine::Vec2 local = rect->InverseTransformPoint({world.x, world.y});
  const engine::Rect r = rect->rect();
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

// Reads a cell object's name back as its index; false for names that are not decimal.
bool ParseIndex(const std::string& name, int& out) {
  // Nine digits at most keep the value (up to 999999999) within an int. "12" gives 1, then 1 * 10
  // + 2 = 12; `out` is written only once the whole name has passed.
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
  // The grid starts with no cells; OnEventUpdateMap sets the real count, and the group's item
  // callback leads to OnGetUnitItem.
  if (m_LayoutGroup)
    m_LayoutGroup->InitLayoutView(
        0, [this](Orv_UILayoutGroup& g, int index, engine::GameObject* go) { OnGetUnitItem(&g, index, go); });
  // The burst's sparkles rest folded away until a completion throws them, as they end.
  if (engine::Transform* burst = Root() ? Root()->Find("Celebrate") : nullptr)
    for (int i = 0; i < burst->childCount(); ++i)
      if (engine::Transform* spark = burst->GetChild(i); spark->gameObject()->GetComponent<engine::Image>())
        spark->SetLocalScale({0, 0, 1});
  Orv::Event->Add(this);
}

void VC_Map::OnEnabled() {
  Orv_UIViewContainer::OnEnabled();
  // Reads the board afresh on enabling, so the view does not depend on an update event arriving
  // just then.
  OnEventUpdateMap(nullptr);
}

void VC_Map::Dispose() {
  // The event module was given a raw pointer in OnCreated, so it has to be withdrawn before this
  // object goes.
  if (Orv::Event) Orv::Event->Remove(this);
  Orv_UIViewContainer::Dispose();
}

void VC_Map::OnEventUpdateMap(const Orv_ObjectPtr&) {
  if (!m_LayoutGroup || !m_LayoutGroup->rectTransform()) return;
  const auto& map = SH_MapData::Instance()->MapDatas;
  const int rows = static_cast<int>(map.size());
  // The first row's length stands for all rows, so the board must be rectangular; an empty map
  // gives a grid of 0 cells.
  const int cols = rows > 0 ? static_cast<int>(map[0].size()) : 0;
  m_LayoutGroup->rectTransform()->SetLocalEulerAngles({0, 0, 0});
  m_LayoutGroup->rectTransform()->SetSizeDelta({Config::GridWidth(cols), Config::GridHeight(rows)});
  m_LayoutGroup->SetLayoutItemCount(rows * cols);
}

void VC_Map::OnGetUnitItem(Orv_UILayoutGroup*, int index, engine::GameObject* go) {
  if (!go) return;
  const auto& map = SH_MapData::Instance()->MapDatas;
  // An empty first row would make the division by the width below a division by zero.
  if (map.empty() || map[0].empty()) return;
  const int w = static_cast<int>(map[0].size());
  auto cell = GetViewComponent<VC_MapUnit>(go->transform());
  // Indices run row by row: with 8 columns, index 19 is row 2 (19 / 8), column 3 (19 % 8).
  if (cell) cell->SetData(index, map[index / w][index % w]);
}

void VC_Map::OnEventCheckJigsawUnitInMap(const Orv_ObjectPtr& argv) {
  auto piece = std::dynamic_pointer_cast<VC_JigsawUnit>(argv);
  if (piece) CheckJigsawUnitInMap(*piece);
}

// Two tests in turn: the piece's root must lie over the board's rectangle, then the piece's first
// cell is ray cast for a board cell. Each way out without a cell clears the lighting, so no
// preview of an earlier drag position stays lit.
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
  // Item 0 is the piece's reference cell: the board index under it becomes the start index here,
  // and the snap lines up this same item with its target.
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
    // The ray cast may return other objects under the point too, so a hit counts only with the tag
    // and with a name that reads as the index VC_MapUnit::SetData wrote there.
    if (!hit.gameObject || !hit.gameObject->CompareTag("Map")) continue;
    int startIndex = 0;
    if (!ParseIndex(hit.gameObject->name(), startIndex)) continue;
    found = true;
    model->CheckLightMap(startIndex, *piece.JigsawUnitData);
  }
  if (!found) model->ClearLightingMap();
}

void VC_Map::OnEventUpdateLightingMap(const Orv_ObjectPtr&) {
  // Lighting changes neither the size nor the number of cells, so a refresh is enough.
  if (m_LayoutGroup) m_LayoutGroup->RefreshLayoutGroup();
}

void VC_Map::OnEventSnapJigsawUnit(const Orv_ObjectPtr& argv) {
  auto piece = std::dynamic_pointer_cast<VC_JigsawUnit>(argv);
  if (!piece || !piece->JigsawUnitData || !m_LayoutGroup) return;
  engine::GameObject* target = m_LayoutGroup->GetLayoutItem(piece->JigsawUnitData->SnapMapStartIndex);
  auto first = piece->GetItem(0);
  if (target && first && first->Root()) {
    // The world offset from the piece's first cell to its target moves the whole piece, so its
    // shape is kept: from (2, 5) to (3, 4) it is (1, -1).
    const engine::Vec3 offset = target->transform()->position() - first->Root()->position();
    piece->SnapOffset(offset, [] { SH_MapData::Instance()->CheckMapComplete(); });
  }
  // The preview has done its work once the piece is dropped, whether or not a target was found.
  SH_MapData::Instance()->ClearLightingMap();
}

engine::GameObject* VC_Map::GetCellObject(int index) {
  return m_LayoutGroup ? m_LayoutGroup->GetLayoutItem(index) : nullptr;
}

std::shared_ptr<VC_MapUnit> VC_Map::GetCell(int index) {
  engine::GameObject* go = GetCellObject(index);
  return go ? GetViewComponent<VC_MapUnit>(go->transform()) : nullptr;
}

// The end time starts at 0, so this is false until a first completion; one at second 10 keeps it
// true until 10.9.
bool VC_Map::Celebrating() const { return engine::Time::unscaledTime() < m_CelebrateUntil; }

void VC_Map::OnEventMapComplete(const Orv_ObjectPtr& argv) {
  engine::Transform* root = Root();
  engine::Transform* burst = root ? root->Find("Celebrate") : nullptr;
  // Set before the burst node is used, so Celebrating() holds even on a screen without one.
  m_CelebrateUntil = engine::Time::unscaledTime() + kCelebrateSeconds;
  const int seconds = Orv_ValueRef<int>::GetValue(argv);
  if (burst) {
    burst->SetAsLastSibling();
    // Sparkles fly out from the middle of the board, spin a little and fade.
    UT_Random random = UT_CommonTool::NewRandom();
    // Reach follows the board's width: 500 gives 300, anything under 360 counts as 360 and gives
    // 216, and with no board it is 240.
    const float reach = m_LayoutGroup && m_LayoutGroup->rectTransform()
                            ? std::max(m_LayoutGroup->rectTransform()->sizeDelta().x, 360.f) * 0.6f
                            : 240.f;
    int n = 0;
    for (int i = 0; i < burst->childCount(); ++i) {
      engine::Transform* spark = burst->GetChild(i);
      auto image = spark->gameObject()->GetComponent<engine::Image>();
      if (!image) continue;
      // n counts only children with an image, so others leave no gap in the ring: the third
      // sparkle heads for 60 degrees plus a random shift, and twelve fill the circle.
      const float angle = (n++ * 30.f + random.Next(0, 20)) * 3.14159265f / 180.f;
      const float dist = reach * (0.55f + random.Next(0, 45) / 100.f);
      const float size = 0.7f + random.Next(0, 60) / 100.f;
      // A sparkle still flying from an earlier burst must be stopped first, or its old tween would
      // fight the reset to the middle.
      engine::Tweens::Kill(spark);
      spark->SetAnchoredPosition({0, 0});
      spark->SetLocalScale({0.2f, 0.2f, 1});
      spark->SetLocalEulerAngles({0, 0, 0});
      engine::Color c = image->color();
      c.a = 1;
      image->SetColor(c);
      // The fade's getter and setter hold the image weakly, so they do not keep it alive and do
      // nothing once it is gone.
      std::weak_ptr<engine::Image> weakImage = image;
      auto seq = engine::Tweens::CreateSequence();
      // Flight and spin take 0.7 s while the size is reached at 0.3 s; the fade runs from 0.35 to
      // 0.75 s, and the appended callback then folds the sparkle back to its resting zero scale.
      seq->Append(engine::Tweens::AnchorPos(spark, {std::cos(angle) * dist, std::sin(angle) * dist}, 0.7f)
                      ->SetEase(engine::Ease::OutCubic));
      seq->Join(engine::Tweens::Scale(spark, size, 0.3f)->SetEase(engine::Ease::OutBack));
      seq->Join(engine::Tweens::LocalRotate(spark, {0, 0, 90.f}, 0.7f));
      seq->Insert(0.35f, engine::Tweens::To(
                             [weakImage] {
                               auto im = weakImage.lock();
                               return im ? im->color().a : 0.f;
                             },
                             [weakImage](float a) {
                               if (auto im = weakImage.lock()) {
                                 engine::Color col = im->color();
                                 col.a = a;
                                 im->SetColor(col);
                               }
                             },
                             0.f, 0.4f));
      seq->AppendCallback([spark] { spark->SetLocalScale({0, 0, 1}); });
      // The target lets Kill(spark) find the whole sequence at the next burst; the link ties it to
      // the object, which matters because the callback holds a raw pointer.
      seq->SetTarget(spark);
      seq->SetLink(spark->gameObject());
    }
    if (engine::Transform* gain = burst->Find("Gain")) {
      auto text = gain->gameObject()->GetComponent<engine::Text>();
      // Without a positive reward the gain text is left as it was, so no "+0s" floats up.
      if (text && seconds > 0) {
        engine::Tweens::Kill(gain);
        text->SetText(
            Orv_I18NLanguageUtil::GetI18nFormatString(std::string(GameTextKeys::SecondsGained), {seconds}));
        engine::Color c = text->color();
        c.a = 1;
        text->SetColor(c);
        gain->SetAnchoredPosition({0, 0});
        gain->SetLocalScale({0.4f, 0.4f, 1});
        std::weak_ptr<engine::Text> weakText = text;
        auto seq = engine::Tweens::CreateSequence();
        // The text pops to full size in 0.3 s and rises for 1.1 s; its fade runs from 0.7 to 1.1
        // s, so it vanishes just as the rise ends.
        seq->Append(engine::Tweens::Scale(gain, 1.f, 0.3f)->SetEase(engine::Ease::OutBack));
        seq->Join(engine::Tweens::AnchorPos(gain, {0, 150}, 1.1f)->SetEase(engine::Ease::OutQuad));
        seq->Insert(0.7f, engine::Tweens::To(
                              [weakText] {
                                auto t = weakText.lock();
                                return t ? t->color().a : 0.f;
                              },
                              [weakText](float a) {
                                if (auto t = weakText.lock()) {
                                  engine::Color col = t->color();
                                  col.a = a;
                                  t->SetColor(col);
                                }
                              },
                              0.f, 0.4f));
        seq->SetTarget(gain);
        seq->SetLink(gain->gameObject());
      }
    }
  }
  // The next board (generated right after this event) appears once the burst has opened.
  if (m_LayoutGroup && m_LayoutGroup->rectTransform()) {
    engine::Transform* board = m_LayoutGroup->rectTransform();
    // Ends a pop-in still running, then folds the board at once, so the change of cells goes
    // unseen. It waits 0.3 s and grows for 0.35 s, full at 0.65 s and thus within
    // kCelebrateSeconds.
    engine::Tweens::Kill(board);
    board->SetLocalScale({0, 0, 1});
    auto seq = engine::Tweens::CreateSequence();
    seq->AppendInterval(0.3f);
    seq->Append(engine::Tweens::Scale(board, 1.f, 0.35f)->SetEase(engine::Ease::OutBack));
    seq->SetTarget(board);
    seq->SetLink(board->gameObject());
  }
}
