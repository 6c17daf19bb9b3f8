/*
 * Builds GameObject trees from JSON nodes. Instantiate calls BuildDetached, which walks the tree
 * depth first through BuildNode, runs the links that factories queued and logs the collected
 * errors; after that the tree joins the world. BuildNode looks up component types in a registry of
 * factories, so a type has to be registered before a template that uses it is built. One
 * TemplateBuild travels through the whole walk and carries the current node path, the depth, the
 * root, the links and the errors.
 */
#include "engine/content/Template.h"

#include <map>

#include "base/Guard.h"
#include "engine/content/Assets.h"
#include "engine/core/Console.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// A function-local static is created on first use, so Register also works from another file's
// static initializer.
std::map<std::string, TemplateInstantiator::Factory>& Registry() {
  static std::map<std::string, TemplateInstantiator::Factory> r;
  return r;
}

// A missing field returns false silently; a malformed one also reports an error. On failure `out`
// may be partly written: [1, 2, "x"] stores two numbers before returning false, so callers use it
// only on true.
bool ReadVec(const nlohmann::ordered_json& node, const char* field, size_t n, float* out,
             TemplateBuild& build) {
  auto it = node.find(field);
  if (it == node.end()) return false;
  if (!it->is_array() || it->size() != n) {
    build.Error(std::string("\"") + field + "\" must be an array of " + std::to_string(n) + " numbers");
    return false;
  }
  for (size_t i = 0; i < n; ++i) {
    if (!(*it)[i].is_number()) {
      build.Error(std::string("\"") + field + "\" must be an array of " + std::to_string(n) + " numbers");
      return false;
    }
    out[i] = (*it)[i].get<float>();
  }
  return true;
}

}  // namespace

GameObject* TemplateBuild::Find(const std::string& path) const {
  if (!m_Root) return nullptr;
  if (path.empty()) return m_Root;
  Transform* t = m_Root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

void TemplateBuild::Error(const std::string& message) {
  m_Errors.push_back("template \"" + m_Key + "\", node \"" + m_NodePath + "\": " + message);
}

void TemplateInstantiator::Register(const std::string& typeName, Factory factory) {
  Registry()[typeName] = std::move(factory);
}
bool TemplateInstantiator::IsRegistered(const std::string& typeName) {
  return Registry().count(typeName) > 0;
}

GameObjectPtr TemplateInstantiator::BuildNode(const nlohmann::ordered_json& node, Transform* parent,
                                              TemplateBuild& build) {
  const std::string outerPath = build.m_NodePath;
  // Deeper trees than any screen needs would only exhaust the stack here and in every
  // walk of the scene graph later.
  if (build.m_Depth >= kMaxTemplateDepth) {
    // The root enters at depth 0, so 64 nested levels pass and the 65th is refused. The path still
    // names the parent here, as in the two checks below.
    build.Error("nodes nest deeper than " + std::to_string(kMaxTemplateDepth) + " levels");
    return nullptr;
  }
  // The destructor takes the level back on every return path, so siblings do not add up as depth.
  struct DepthScope {
    int& depth;
    explicit DepthScope(int& d) : depth(d) { ++depth; }
    ~DepthScope() { --depth; }
  } depthScope(build.m_Depth);
  if (!node.is_object()) {
    build.Error("a node must be a JSON object");
    return nullptr;
  }
  auto nameIt = node.find("name");
  if (nameIt == node.end() || !nameIt->is_string()) {
    build.Error("a node needs a \"name\" string");
    return nullptr;
  }
  const std::string name = nameIt->get<std::string>();
  build.m_NodePath = outerPath.empty() ? name : outerPath + "/" + name;
  GameObjectPtr go = parent ? GameObject::Create(name, parent) : GameObject::CreateDetached(name);
  // The first node created is the template root, since a parent is created before its children.
  if (!build.m_Root) build.m_Root = go.get();
  if (auto it = node.find("tag"); it != node.end()) {
    if (it->is_string())
      go->SetTag(it->get<std::string>());
    else
      build.Error("\"tag\" must be a string");
  }
  if (auto it = node.find("layer"); it != node.end()) {
    if (it->is_number_integer())
      go->SetLayer(it->get<int>());
    else
      build.Error("\"layer\" must be an integer");
  }
  Transform* t = go->transform();
  float v[3];
  if (auto it = node.find("rect"); it != node.end()) {
    if (!it->is_object()) {
      build.Error("\"rect\" must be an object");
    } else {
      const auto& r = *it;
      if (ReadVec(r, "anchorMin", 2, v, build)) t->SetAnchorMin({v[0], v[1]});
      if (ReadVec(r, "anchorMax", 2, v, build)) t->SetAnchorMax({v[0], v[1]});
      if (ReadVec(r, "pivot", 2, v, build)) t->SetPivot({v[0], v[1]});
      if (ReadVec(r, "sizeDelta", 2, v, build)) t->SetSizeDelta({v[0], v[1]});
      if (ReadVec(r, "anchoredPosition", 2, v, build)) t->SetAnchoredPosition({v[0], v[1]});
    }
  }
  if (ReadVec(node, "position", 3, v, build)) t->SetLocalPosition({v[0], v[1], v[2]});
  if (ReadVec(node, "rotation", 3, v, build)) t->SetLocalEulerAngles({v[0], v[1], v[2]});
  if (ReadVec(node, "scale", 3, v, build)) t->SetLocalScale({v[0], v[1], v[2]});
  // Factories run before this node's children exist, so links to those belong in AfterBuild.
  if (auto it = node.find("components"); it != node.end()) {
    if (!it->is_array()) {
      build.Error("\"components\" must be an array");
    } else {
      for (const auto& c : *it) {
        auto type = c.is_object() ? c.find("type") : c.end();
        if (!c.is_object() || type == c.end() || !type->is_string()) {
          build.Error("a component needs a \"type\" string");
          continue;
        }
        auto f = Registry().find(type->get<std::string>());
        if (f == Registry().end()) {
          build.Error("unknown component type \"" + type->get<std::string>() + "\"");
          continue;
        }
        // A failure the guard reports becomes a template error, and the loop goes on to the next
        // component.
        base::GuardedCall([&] { f->second(*go, c, build); },
                          [&](const std::string& why, bool) {
                            build.Error("component \"" + type->get<std::string>() + "\": " + why);
                          });
      }
    }
  }
  // A malformed child is left out with its subtree, while its siblings are still built.
  if (auto it = node.find("children"); it != node.end()) {
    if (!it->is_array())
      build.Error("\"children\" must be an array");
    else
      for (const auto& child : *it) BuildNode(child, t, build);
  }
  // Deactivate last, so that children are built under an active parent.
  if (auto it = node.find("active"); it != node.end()) {
    if (it->is_boolean())
      go->SetActive(it->get<bool>());
    else
      build.Error("\"active\" must be true or false");
  }
  // Without this, the sibling after "Root/Panel" would be reported as "Root/Panel/Icon" instead of
  // "Root/Icon". The early returns above leave the path unchanged and need no restore.
  build.m_NodePath = outerPath;
  return go;
}

GameObjectPtr TemplateInstantiator::BuildDetached(const nlohmann::ordered_json& root, const std::string& key,
                                                  std::vector<std::string>* errors) {
  TemplateBuild build(key);
  GameObjectPtr go = BuildNode(root, nullptr, build);
  // Links run in the order they were queued, and not at all when the root is malformed. The node
  // path is empty again by now, so their errors name node "".
  if (go)
    for (auto& link : build.m_Links) {
      base::GuardedCall(link, [&](const std::string& why, bool) { build.Error("linking: " + why); });
    }
  for (const auto& e : build.Errors()) Console::Error(e);
  // Replaces the caller's list, also when the root could not be built.
  if (errors) *errors = build.Errors();
  return go;
}

GameObjectPtr TemplateInstantiator::Instantiate(const nlohmann::ordered_json& root, const std::string& key,
                                                Transform* parent, std::vector<std::string>* errors) {
  GameObjectPtr go = BuildDetached(root, key, errors);
  if (!go) return nullptr;
  if (parent)
    go->transform()->SetParent(parent, false);
  else
    World::Instance().AddRoot(go);
  return go;
}

GameObjectPtr TemplateInstantiator::Instantiate(const TemplateAsset& asset, Transform* parent) {
  return Instantiate(asset.Root(), asset.Key(), parent);
}

}  // namespace engine
