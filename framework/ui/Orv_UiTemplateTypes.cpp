/*
 * Teaches the template instantiator to build this layer's components from JSON. Each registered
 * callback adds its component to the owner first and then copies settings over the component's
 * defaults. A missing key keeps the default, while a malformed value is reported to the
 * TemplateBuild and leaves the component in place. The registered strings are the names templates
 * use, so renaming one breaks the templates that mention it.
 */
#include "framework/ui/Orv_UiTemplateTypes.h"

#include <string>

#include "engine/content/Template.h"
#include "framework/ui/Orv_I18NTextmesh.h"
#include "framework/ui/Orv_SortOrderSet.h"
#include "framework/ui/Orv_UIAnimator.h"
#include "framework/ui/Orv_UIEmptyComponent.h"
#include "framework/ui/Orv_UIPointClick.h"
#include "framework/ui/Orv_ViewHelpers.h"

namespace Orv_Runtime {

namespace {
using json = nlohmann::ordered_json;
using engine::TemplateBuild;

// Copies one optional setting into out. The conversion finishes before the assignment, so a value
// that throws leaves out untouched: "id": "3" is a string, so an int that was 1 stays 1 and an
// error naming the type and key is recorded. Numbers convert among themselves without an error, so
// 2.7 read into an int becomes 2.
template <class T>
void Read(const json& s, const char* key, T& out, TemplateBuild& build, const char* type) {
  // On JSON that is not an object, find returns end(), so such a section counts as having no
  // settings.
  auto it = s.find(key);
  if (it == s.end()) return;
  try {
    out = it->get<T>();
  } catch (const std::exception&) {
    build.Error(std::string(type) + ": \"" + key + "\" has the wrong type");
  }
}

// Reads an optional vector as a whole. Length and all three elements are checked before anything
// is written, so [1, 2] or [1, "a", 3] reports an error and never leaves a half-updated vector.
void ReadVec3(const json& s, const char* key, engine::Vec3& out, TemplateBuild& build, const char* type) {
  auto it = s.find(key);
  if (it == s.end()) return;
  if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
      !(*it)[2].is_number()) {
    build.Error(std::string(type) + ": \"" + key + "\" must be [x, y, z]");
    return;
  }
  out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// For components without template settings. The JSON is ignored, so keys written there have no
// effect and raise no error.
template <class T>
void Plain(const char* type) {
  engine::TemplateInstantiator::Register(
      type, [](engine::GameObject& owner, const json&, TemplateBuild&) { owner.AddComponent<T>(); });
}
}  // namespace

void Orv_RegisterUiTemplateTypes() {
  using engine::TemplateInstantiator;
  TemplateInstantiator::Register("Orv_I18NTextmesh",
                                 [](engine::GameObject& owner, const json& s, TemplateBuild& b) {
                                   auto c = owner.AddComponent<Orv_I18NTextmesh>();
                                   Read(s, "I18NKey", c->I18NKey, b, "Orv_I18NTextmesh");
                                 });
  TemplateInstantiator::Register("Orv_UIEmptyImage",
                                 [](engine::GameObject& owner, const json& s, TemplateBuild& b) {
                                   auto c = owner.AddComponent<Orv_UIEmptyImage>();
                                   Read(s, "raycastTarget", c->raycastTarget, b, "Orv_UIEmptyImage");
                                 });
  TemplateInstantiator::Register("Orv_SortOrderSet",
                                 [](engine::GameObject& owner, const json& s, TemplateBuild& b) {
                                   auto c = owner.AddComponent<Orv_SortOrderSet>();
                                   Read(s, "DirSet", c->DirSet, b, "Orv_SortOrderSet");
                                   Read(s, "UISortOrder", c->m_UISortOrder, b, "Orv_SortOrderSet");
                                   Read(s, "RenderSortOrder", c->m_RenderSortOrder, b, "Orv_SortOrderSet");
                                 });
  TemplateInstantiator::Register(
      "Orv_PolygonCollider2D", [](engine::GameObject& owner, const json& s, TemplateBuild& b) {
        auto c = owner.AddComponent<Orv_PolygonCollider2D>();
        auto it = s.find("points");
        // The collider stays even without points. OverlapPoint then answers false everywhere, so
        // an Orv_PolygonClick on the same object takes no hits.
        if (it == s.end()) return;
        if (!it->is_array()) return b.Error("Orv_PolygonCollider2D: \"points\" must be a list of [x, y]");
        for (auto& p : *it) {
          if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            return b.Error("Orv_PolygonCollider2D: \"points\" must be a list of [x, y]");
          // Points are appended in file order, and that order defines the polygon's edges. The
          // last point joins back to the first, so the outline need not repeat it.
          c->points.push_back({p[0].get<float>(), p[1].get<float>()});
        }
      });
  TemplateInstantiator::Register("Orv_DynamicTmp",
                                 [](engine::GameObject& owner, const json& s, TemplateBuild& b) {
                                   auto c = owner.AddComponent<Orv_DynamicTmp>();
                                   Read(s, "Strength", c->Strength, b, "Orv_DynamicTmp");
                                   Read(s, "Space", c->Space, b, "Orv_DynamicTmp");
                                   Read(s, "Frequently", c->Frequently, b, "Orv_DynamicTmp");
                                 });
  TemplateInstantiator::Register(
      "Orv_RotateSelf", [](engine::GameObject& owner, const json& s, TemplateBuild& b) {
        // Without a Speed the component keeps its default of 5 degrees per second about y.
        ReadVec3(s, "Speed", owner.AddComponent<Orv_RotateSelf>()->Speed, b, "Orv_RotateSelf");
      });
  TemplateInstantiator::Register(
      "RectMaskItem3D", [](engine::GameObject& owner, const json& s, TemplateBuild& b) {
        auto c = owner.AddComponent<RectMaskItem3D>();
        // These locals repeat the defaults of RectMaskItem3D, because the fields are private and
        // must be set through SetId and SetType. Both setters return early on an unchanged value,
        // so a template without settings causes no Refresh here; Start does the first one.
        int id = 1;
        std::string type = "Always";
        Read(s, "id", id, b, "RectMaskItem3D");
        Read(s, "type", type, b, "RectMaskItem3D");
        c->SetId(id);
        // Equal is the only value that needs a call, since Always is already the component's
        // state. An unknown word is reported and the item stays unclipped. With id 2 and type
        // Equal, SetId stores 2 and refreshes, then SetType stores Equal and refreshes again.
        if (type == "Equal")
          c->SetType(MaskType::Equal);
        else if (type != "Always")
          b.Error("RectMaskItem3D: \"type\" is not Always or Equal: \"" + type + "\"");
      });
  TemplateInstantiator::Register("RectMask3D",
                                 [](engine::GameObject& owner, const json& s, TemplateBuild& b) {
                                   auto c = owner.AddComponent<RectMask3D>();
                                   int id = 1;
                                   Read(s, "ID", id, b, "RectMask3D");
                                   // Going through SetID rather than a field lets an id other than
                                   // 1 refresh the mask quad at once.
                                   c->SetID(id);
                                 });
  Plain<Orv_UICanvasRaycastFilter>("Orv_UICanvasRaycastFilter");
  Plain<Orv_PolygonClick>("Orv_PolygonClick");
  Plain<RectMask2DClipProxy>("RectMask2DClipProxy");
  Plain<Orv_Adapt3DCameraTo2DViewScaleAndPos>("Orv_Adapt3DCameraTo2DViewScaleAndPos");
  Plain<Orv_UIPointClick>("Orv_UIPointClick");
  Plain<Orv_UIDrag>("Orv_UIDrag");
  Plain<Orv_UIAnimator>("Orv_UIAnimator");
}

}  // namespace Orv_Runtime
