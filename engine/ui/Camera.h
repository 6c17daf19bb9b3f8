#pragma once
// A camera: looks along +z from its transform's position. Screen space is the rendered
// picture in design units with (0,0) at the bottom-left, y up (the SDL target is the same
// size, y down). Orthographic: orthographicSize is half the view height in world units.
// Perspective: fieldOfView is the vertical angle.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Screen.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Object layers by name: the built-in ones ("Default" 0, "TransparentFX" 1,
// "Ignore Raycast" 2, "Water" 4, "UI" 5) and any a project adds.
class LayerMask {
 public:
  static int NameToLayer(const std::string& name);  // -1 when unknown
  static std::string LayerToName(int layer);
  // A culling mask with the bits of the named layers (unknown names are skipped).
  static int GetMask(std::initializer_list<std::string> names);
  // Registers a project layer (8..31); false when the slot or the name is taken.
  static bool Define(int layer, const std::string& name);
};

class Camera : public Cloneable<Camera> {
 public:
  bool orthographic = true;
  float orthographicSize = 5;
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  int cullingMask = -1;  // bit per object layer

  bool WantsUpdate() const override { return false; }

  // x, y in screen units; z = distance in front of the camera along its axis.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // World units per screen unit at a distance (orthographic: the same everywhere).
  float WorldUnitsPerScreenUnit(float distance) const;
  // World (x, y) at world depth z -> screen (x, y): affine for flat content at that depth.
  Affine2D WorldToScreenMatrix(float worldZ) const;
  bool SeesLayer(int layer) const { return (cullingMask & (1 << (layer & 31))) != 0; }

  // The enabled camera tagged "MainCamera", else the first enabled camera.
  static Camera* main();
  // Enabled cameras in active objects, by depth.
  static const std::vector<Camera*>& allCameras();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
