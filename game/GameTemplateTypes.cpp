/*
 * Teaches the template instantiator to build two component types from JSON settings. Each callback
 * reads its settings node, adds the component to the owner and fills its fields. Faults go to
 * build.Error without stopping the callback, so the component is added even when its settings are
 * bad.
 */
#include "game/GameTemplateTypes.h"

#include "engine/content/Template.h"
#include "game/component/MC_I18NImage.h"
#include "game/component/MC_PressedSprite.h"

void RegisterGameTemplateTypes() {
  engine::TemplateInstantiator::Register(
      "MC_I18NImage",
      [](engine::GameObject& owner, const nlohmann::ordered_json& settings, engine::TemplateBuild& build) {
        std::vector<I18NImageData> entries;
        auto list = settings.find("I18NImageData");
        // A missing list is no error; the component then simply has no entries.
        if (list != settings.end() && !list->is_array())
          build.Error("MC_I18NImage: \"I18NImageData\" is not a list");
        if (list != settings.end() && list->is_array()) {
          for (size_t i = 0; i < list->size(); ++i) {
            const auto& e = (*list)[i];
            auto lan = e.find("Lan");
            // The type tests must come before get<int>, which throws on a string. For Lan values
            // 0, "x", 1 the second is reported as entry 1 and the others are kept in order.
            if (!e.is_object() || lan == e.end() || !lan->is_number_integer() || lan->get<int>() < 0 ||
                lan->get<int>() >= static_cast<int>(Orv_Runtime::Language::MaxNum)) {
              build.Error("MC_I18NImage: entry " + std::to_string(i) + " needs a \"Lan\" of 0 or 1");
              continue;
            }
            I18NImageData d;
            d.Lan = static_cast<Orv_Runtime::Language>(lan->get<int>());
            // A missing or non-string path is not reported; the entry stays with its default
            // SpritePath.
            if (auto p = e.find("SpritePath"); p != e.end() && p->is_string())
              d.SpritePath = p->get<std::string>();
            entries.push_back(std::move(d));
          }
        }
        // Added before the tree joins the world, so the entries are in place when it wakes.
        auto c = owner.AddComponent<MC_I18NImage>();
        c->I18NImageData = std::move(entries);
      });
  engine::TemplateInstantiator::Register(
      "MC_PressedSprite",
      [](engine::GameObject& owner, const nlohmann::ordered_json& settings, engine::TemplateBuild& build) {
        auto c = owner.AddComponent<MC_PressedSprite>();
        // A bad key leaves its own field untouched, and the other is still read.
        for (auto [key, field] :
             {std::pair{"NormalSprite", &c->NormalSprite}, std::pair{"PressedSprite", &c->PressedSprite}}) {
          auto it = settings.find(key);
          if (it == settings.end()) {
            build.Error(std::string("MC_PressedSprite: \"") + key + "\" is missing");
          } else if (!it->is_string()) {
            build.Error(std::string("MC_PressedSprite: \"") + key + "\" is not a sprite key");
          } else {
            *field = it->get<std::string>();
          }
        }
      });
}
