#pragma once
// Base of everything a canvas draws. A graphic builds its mesh in its rect transform's
// local space (OnPopulateMesh) only when something it depends on changed; the screen
// vertices are recomputed only when its transform or canvas placement moved. Unchanged
// graphics therefore cost a copy of their vertices into the frame's batch.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ClipRect.h"
#include "engine/render/Material.h"
#include "engine/render/ScreenVertex.h"
#include "engine/render/Texture.h"

namespace engine {

class Canvas;
class DrawBatcher;
class Camera;

// Local-space vertex: position in the rect's space (y up), uv with v from the texture top.
struct UIVertex {
  Vec2 position;
  Color color;
  Vec2 uv;
};

class VertexHelper {
 public:
  void Clear() {
    m_Verts.clear();
    m_Indices.clear();
  }
  int AddVert(Vec2 p, Color c, Vec2 uv) {
    m_Verts.push_back({p, c, uv});
    return static_cast<int>(m_Verts.size()) - 1;
  }
  void AddTriangle(int a, int b, int c) { m_Indices.insert(m_Indices.end(), {a, b, c}); }
  // Corners in order bottom-left, top-left, top-right, bottom-right.
  void AddQuad(const UIVertex q[4]);
  int currentVertCount() const { return static_cast<int>(m_Verts.size()); }
  std::vector<UIVertex>& verts() { return m_Verts; }
  const std::vector<UIVertex>& verts() const { return m_Verts; }
  const std::vector<int>& indices() const { return m_Indices; }

 private:
  std::vector<UIVertex> m_Verts;
  std::vector<int> m_Indices;
};

// Components that veto pointer hits on their object and everything below it.
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vec2 screenPoint, Camera* eventCamera) = 0;
};

class Graphic : public Component {
 public:
  Graphic() = default;
  Graphic(const Graphic& o);

  Color color() const { return m_Color; }
  void SetColor(Color c);
  // Null: the default material.
  const MaterialPtr& material() const { return m_Material; }
  void SetMaterial(MaterialPtr m);
  bool raycastTarget = true;
  // A picture for this graphic is on its way (it draws nothing, or a placeholder, until
  // then): a screen that shows it waits for it (DrawHold.h).
  bool awaitingPicture() const { return m_AwaitingPicture; }
  void SetAwaitingPicture(bool on) { m_AwaitingPicture = on; }

  // The texture the mesh's uvs refer to; null draws white.
  virtual TexturePtr mainTexture() const { return nullptr; }
  // Nearest canvas above (or on) this object.
  Canvas* canvas() const;
  // Draw index within its canvas group in the last frame (-1: not drawn).
  int depth() const { return m_Depth; }

  void SetVerticesDirty() { ++m_MeshVersion; }
  // The local mesh's vertices were edited in place (Mesh().verts()): redo the screen copy.
  void SetVerticesModified() { ++m_ScreenMeshVersion; }
  void SetAllDirty() { ++m_MeshVersion; }
  // Tint from selectables, multiplied with the colour at draw time.
  Color canvasRendererColor() const { return m_RendererColor; }
  void CrossFadeColor(Color target, float duration = 0, bool ignoreTimeScale = true, bool useAlpha = true);

  // The point in screen space hits this graphic (rect, then raycast filters up the tree).
  virtual bool Raycast(Vec2 screenPoint, Camera* eventCamera);
  // Same test with the canvas placement already known (the hit pass knows it): the camera
  // maps world to screen, null for overlay canvases.
  bool RaycastVia(Vec2 screenPoint, Camera* eventCamera);
  // Screen point -> this rect's local space; false when the transform is degenerate.
  bool ScreenToLocal(Vec2 screenPoint, Vec2& local) const;

  // The local mesh, rebuilt if stale (per-character vertex access for texts uses this).
  VertexHelper& Mesh();
  // Local-to-screen (y up) for the current frame.
  Affine2D LocalToScreen() const;
  // Screen-space bounds of the last emitted vertices.
  const Rect& screenBounds() const { return m_ScreenBounds; }
  bool culled() const { return m_Culled; }

  // Draw-pass entry: transforms (when stale) and hands the vertices to the renderer.
  void Emit(DrawBatcher& r, const ClipRect& clip, float screenHeight);
  // Draw-pass bookkeeping.
  void SetDepth(int d) { m_Depth = d; }
  // Computes screen bounds without drawing (hit tests and culling).
  void UpdateScreenVertices(float screenHeight);

  bool WantsUpdate() const override { return false; }

 protected:
  virtual void OnPopulateMesh(VertexHelper& vh);
  // Mesh inputs a subclass cannot signal (rect size): compared every frame.
  virtual uint64_t MeshInputsKey() const;
  // Called when the local mesh was regenerated; texts use it to re-apply vertex edits.
  virtual void OnMeshRebuilt() {}
  void ForceRebuild() { ++m_MeshVersion; }

  Color m_Color = Color::White();
  MaterialPtr m_Material;
  Color m_RendererColor = Color::White();
  bool m_Culled = false;
  bool m_AwaitingPicture = false;

 private:
  VertexHelper m_Local;
  std::vector<ScreenVertex> m_Screen;
  uint64_t m_MeshVersion = 1;
  uint64_t m_BuiltMeshVersion = 0;
  uint64_t m_BuiltInputsKey = 0;
  uint64_t m_ScreenMeshVersion = 1;
  uint64_t m_ScreenBuiltFor = 0;
  Affine2D m_ScreenMatrix{0, 0, 0, 0, 0, 0};
  Color m_ScreenTint{-1, -1, -1, -1};
  Rect m_ScreenBounds;
  int m_Depth = -1;
};

// A graphic that rectangular masks can clip.
class MaskableGraphic : public Graphic {
 public:
  bool maskable = true;
  // Clip rectangle in screen space; validRect false = unclipped.
  virtual void SetClipRect(Rect clipRect, bool validRect);
  // Hides the graphic when it lies wholly outside a valid clip rectangle.
  virtual void Cull(Rect clipRect, bool validRect);
  bool HasClip() const { return m_ValidClip; }
  const Rect& clipRect() const { return m_ClipRect; }

 protected:
  Rect m_ClipRect;
  bool m_ValidClip = false;
};

}  // namespace engine
