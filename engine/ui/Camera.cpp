/*
 * Keeps the table of layer names and the list of enabled cameras, and converts between world and
 * screen coordinates. Both conversions rest on WorldUnitsPerScreenUnit, which turns a distance
 * into a scale, so a point projected and converted back agrees in either projection mode. The
 * camera list holds raw pointers, valid because OnDisable takes each camera out again.
 */
#include "engine/ui/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AppInfo.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::vector<std::string>& LayerNames() {
  static std::vector<std::string> names = [] {
    std::vector<std::string> n(32);
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
  const auto& n = LayerNames();
  // Free slots hold an empty name, so an empty query must be refused or it would match the first
  // free slot.
  for (int i = 0; i < 32; ++i)
    if (!name.empty() && n[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? LayerNames()[layer] : ""; }

// Default (0) and UI (5) together give 1 + 32 = 33.
int LayerMask::GetMask(std::initializer_list<std::string> names) {
  int mask = 0;
  for (const auto& n : names)
    if (const int l = NameToLayer(n); l >= 0) mask |= 1 << l;
  return mask;
}

bool LayerMask::Define(int layer, const std::string& name) {
  // A slot can be named once: built-in slots are out of range, and a name already in use anywhere
  // is refused, which keeps NameToLayer unambiguous.
  if (layer < 8 || layer > 31 || name.empty() || NameToLayer(name) >= 0 || !LayerNames()[layer].empty())
    return false;
  LayerNames()[layer] = name;
  return true;
}

namespace {
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> cams;
  return cams;
}
constexpr float kDegToRad = 3.14159265358979f / 180.f;
}  // namespace

void Camera::OnEnable() {
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
  std::stable_sort(r.begin(), r.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

void Camera::OnDisable() { std::erase(Registry(), this); }

const std::vector<Camera*>& Camera::allCameras() {
  auto& r = Registry();
  // Sorted again on each call because depth is a plain field that can change without notice. The
  // stable sort keeps cameras of equal depth in their present order. The reference is to the live
  // list, so enabling or disabling a camera while iterating over it changes it.
  std::stable_sort(r.begin(), r.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return r;
}

Camera* Camera::main() {
  for (Camera* c : Registry())
    if (c->gameObject() && c->gameObject()->CompareTag("MainCamera")) return c;
  return Registry().empty() ? nullptr : Registry().front();
}

float Camera::WorldUnitsPerScreenUnit(float distance) const {
  const float h = ScreenSize().y;
  if (orthographic) return 2 * orthographicSize / h;
  // The visible height at this distance, divided by the screen height. The lower bound on distance
  // keeps the result above zero for points at or behind the camera, since WorldToScreenMatrix
  // divides by it.
  return 2 * std::max(distance, 1e-4f) * std::tan(fieldOfView * 0.5f * kDegToRad) / h;
}

Affine2D Camera::WorldToScreenMatrix(float worldZ) const {
  const Vec3 cam = transform()->position();
  const Vec2 screen = ScreenSize();
  const float k = 1.f / WorldUnitsPerScreenUnit(worldZ - cam.z);
  // screen = (world - cam) * k + centre
  return {k, 0, 0, k, screen.x / 2 - cam.x * k, screen.y / 2 - cam.y * k};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const float dist = world.z - transform()->position().z;
  const Vec2 p = WorldToScreenMatrix(world.z).Apply({world.x, world.y});
  return {p.x, p.y, dist};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec3 cam = transform()->position();
  const Vec2 size = ScreenSize();
  const float u = WorldUnitsPerScreenUnit(screen.z);
  // Undoes WorldToScreenMatrix: offsets from the screen centre become world offsets from the
  // camera, and the distance is added to the camera's z.
  return {cam.x + (screen.x - size.x / 2) * u, cam.y + (screen.y - size.y / 2) * u, cam.z + screen.z};
}

}  // namespace engine
