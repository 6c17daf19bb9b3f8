#pragma once
// Object templates ("prefabs") and scenes are JSON node trees:
//
//   { "name": "Panel", "tag": "Untagged", "active": true, "layer": 5,
//     "rect": { "anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5],
//               "anchoredPosition": [0,0], "sizeDelta": [0,0] },
//     "position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1],
//     "components": [ { "type": "Image", "sprite": "Common/Pack/Atlas/Stone.png" } ],
//     "children": [ { "name": "Icon", ... } ] }
//
// Every member is optional except "name". "rect" places UI objects, "position" others.
// Component types are registered by the layers that define them; a factory adds its
// component to the object and reads its settings. A scene file is a node whose children
// become the roots of the loaded scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace engine {

class TemplateAsset;

// State of one instantiation, handed to every component factory.
class TemplateBuild {
 public:
  TemplateBuild(std::string key) : m_Key(std::move(key)) {}
  const std::string& Key() const { return m_Key; }
  // "Root/Child/Node" of the node being built.
  const std::string& NodePath() const { return m_NodePath; }
  // A node of this template by its path below the template root ("" = the root); use it in
  // AfterBuild, when the whole tree exists.
  GameObject* Find(const std::string& path) const;
  // Runs once the whole tree is built, before it joins the world (links between nodes).
  void AfterBuild(std::function<void()> link) { m_Links.push_back(std::move(link)); }
  // Reports a problem of the template; the build goes on.
  void Error(const std::string& message);
  const std::vector<std::string>& Errors() const { return m_Errors; }

 private:
  friend class TemplateInstantiator;
  std::string m_Key;
  std::string m_NodePath;
  int m_Depth = 0;
  GameObject* m_Root = nullptr;
  std::vector<std::function<void()>> m_Links;
  std::vector<std::string> m_Errors;
};

class TemplateInstantiator {
 public:
  static constexpr int kMaxTemplateDepth = 64;

 public:
  using Factory =
      std::function<void(GameObject& owner, const nlohmann::ordered_json& settings, TemplateBuild& build)>;
  // Registers (or replaces) the factory of a component type name.
  static void Register(const std::string& typeName, Factory factory);
  static bool IsRegistered(const std::string& typeName);

  // Builds the template's tree under `parent` (a new root of the world when null). Problems
  // are logged with the template key and node path; the tree is still built. Null only
  // when the root node itself is malformed.
  static GameObjectPtr Instantiate(const TemplateAsset& asset, Transform* parent = nullptr);
  static GameObjectPtr Instantiate(const nlohmann::ordered_json& root, const std::string& key,
                                   Transform* parent, std::vector<std::string>* errors = nullptr);
  // Builds the tree outside the world (no callbacks until it is parented or added as root).
  static GameObjectPtr BuildDetached(const nlohmann::ordered_json& root, const std::string& key,
                                     std::vector<std::string>* errors = nullptr);

 private:
  static GameObjectPtr BuildNode(const nlohmann::ordered_json& node, Transform* parent, TemplateBuild& build);
};

}  // namespace engine
