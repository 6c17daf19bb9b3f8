/*
 * Keeps a shader name with float, int and texture properties, and derives an effect from that
 * name. The constructor and SetShader both go through EffectOf, so name and effect stay in step.
 * m_Version rises with changes; setting a number to the value it already has leaves it alone,
 * while SetShader and SetTexture raise it on each call.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {
bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
}  // namespace

// Members are initialised in declaration order, so m_Name must be declared before m_Shader, which
// is moved into, and m_Effect after both.
Material::Material(std::string shader)
    : m_Name(shader), m_Shader(std::move(shader)), m_Effect(EffectOf(m_Shader)) {}

std::shared_ptr<Material> Material::Create(std::string shader) {
  return std::make_shared<Material>(std::move(shader));
}

std::shared_ptr<Material> Material::Copy() const {
  auto m = std::make_shared<Material>(*this);
  m->m_Version = 1;
  return m;
}

// The first match wins and case matters: "GrayRamp" gives Gray, "gray" gives Default.
MaterialEffect Material::EffectOf(const std::string& s) {
  if (Has(s, "StencilMask") || Has(s, "Mask3D")) return MaterialEffect::StencilWrite;
  if (Has(s, "Gray") || Has(s, "Grey")) return MaterialEffect::Gray;
  if (Has(s, "Ramp") || Has(s, "Transition")) return MaterialEffect::Ramp;
  return MaterialEffect::Default;
}

void Material::SetShader(std::string shader) {
  m_Shader = std::move(shader);
  m_Effect = EffectOf(m_Shader);
  ++m_Version;
}

void Material::SetFloat(const std::string& p, float v) {
  auto it = m_Floats.find(p);
  if (it != m_Floats.end() && it->second == v) return;
  m_Floats[p] = v;
  ++m_Version;
}
// Looks only among the floats: a value stored with SetInt under this name gives the fallback.
float Material::GetFloat(const std::string& p, float fallback) const {
  auto it = m_Floats.find(p);
  return it == m_Floats.end() ? fallback : it->second;
}
void Material::SetInt(const std::string& p, int v) {
  auto it = m_Ints.find(p);
  if (it != m_Ints.end() && it->second == v) return;
  m_Ints[p] = v;
  ++m_Version;
}
int Material::GetInt(const std::string& p, int fallback) const {
  auto it = m_Ints.find(p);
  return it == m_Ints.end() ? fallback : it->second;
}
void Material::SetTexture(const std::string& p, TexturePtr t) {
  m_Textures[p] = std::move(t);
  ++m_Version;
}
TexturePtr Material::GetTexture(const std::string& p) const {
  auto it = m_Textures.find(p);
  return it == m_Textures.end() ? nullptr : it->second;
}
bool Material::HasProperty(const std::string& p) const {
  return m_Floats.count(p) || m_Ints.count(p) || m_Textures.count(p);
}

}  // namespace engine
