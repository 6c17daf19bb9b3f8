#pragma once
// A material: a named renderer effect (its shader) and its float, int and texture
// properties. The renderer knows these effects:
//   default  - plain tinted textured drawing
//   gray     - desaturated (shader name contains "Gray" or "Grey")
//   ramp     - transition mask: a pixel shows while the "_Ramp" texture's red value is below
//              "_Blend" (0 = nothing, 1.1 = everything); shader name contains "Ramp" or
//              "Transition"
//   stencil  - writes its screen rectangle as stencil region "_ID" and draws nothing
//              (shader name contains "StencilMask" or "Mask3D")
// Any material with the int "_StencilComp" = 3 (equal) draws only inside the stencil region
// of its "_ID"; 8 (always) draws unclipped.
#include <map>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

enum class MaterialEffect { Default, Gray, Ramp, StencilWrite };

inline constexpr int kStencilCompAlways = 8;
inline constexpr int kStencilCompEqual = 3;

class Material {
 public:
  explicit Material(std::string shader = "UI/Default");
  static std::shared_ptr<Material> Create(std::string shader = "UI/Default");
  // An independent copy (a private instance for one renderer).
  std::shared_ptr<Material> Copy() const;

  const std::string& name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  const std::string& shader() const { return m_Shader; }
  void SetShader(std::string shader);
  MaterialEffect effect() const { return m_Effect; }
  static MaterialEffect EffectOf(const std::string& shader);

  void SetFloat(const std::string& prop, float v);
  float GetFloat(const std::string& prop, float fallback = 0) const;
  void SetInt(const std::string& prop, int v);
  int GetInt(const std::string& prop, int fallback = 0) const;
  void SetTexture(const std::string& prop, TexturePtr tex);
  TexturePtr GetTexture(const std::string& prop) const;
  bool HasProperty(const std::string& prop) const;
  TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }

  const std::map<std::string, float>& Floats() const { return m_Floats; }
  const std::map<std::string, int>& Ints() const { return m_Ints; }
  const std::map<std::string, TexturePtr>& Textures() const { return m_Textures; }

  // Bumped on every change; effect caches key on it.
  uint64_t Version() const { return m_Version; }

 private:
  std::string m_Name;
  std::string m_Shader;
  MaterialEffect m_Effect = MaterialEffect::Default;
  std::map<std::string, float> m_Floats;
  std::map<std::string, int> m_Ints;
  std::map<std::string, TexturePtr> m_Textures;
  uint64_t m_Version = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
