#pragma once
// Position, rotation, scale and place in the hierarchy of one GameObject. Every transform
// can act as a rect transform (anchors, pivot, anchored position, size): UI objects use
// those, others leave the defaults (zero-size rect, anchors at the centre).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : m_GameObject(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return m_GameObject; }

  // Hierarchy
  Transform* parent() const { return m_Parent; }
  // worldPositionStays keeps the world position (and, roughly, scale and rotation).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(m_Children.size()); }
  Transform* GetChild(int index) const;
  const std::vector<std::shared_ptr<GameObject>>& Children() const { return m_Children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // "a/b/c" below this transform; null when any step is missing. Inactive children count.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;
  Transform* root();

  // Local space
  Vec3 localPosition() const;
  void SetLocalPosition(Vec3 p);
  Vec3 localEulerAngles() const { return m_LocalEuler; }
  void SetLocalEulerAngles(Vec3 e);
  Vec3 localScale() const { return m_LocalScale; }
  void SetLocalScale(Vec3 s);

  // World space (2D affine; z accumulates through the parents)
  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const;
  const Affine2D& LocalToWorld() const;
  Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }

  // Rect transform
  Vec2 anchorMin() const { return m_AnchorMin; }
  Vec2 anchorMax() const { return m_AnchorMax; }
  Vec2 pivot() const { return m_Pivot; }
  Vec2 anchoredPosition() const { return m_AnchoredPosition; }
  Vec2 sizeDelta() const { return m_SizeDelta; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  // Sets the size along one axis (0 = x, 1 = y) for the current anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // The rectangle in local space: origin at the pivot.
  Rect rect() const;
  // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec3 out[4]) const;

  // Bumped on every change of this transform or an ancestor; drawers cache on it.
  uint64_t Version() const { return m_Version; }

 private:
  friend class GameObject;
  Rect ParentRect() const;
  Vec2 AnchorReference() const;
  void MarkDirty();
  void InsertChild(std::shared_ptr<GameObject> child, int index);
  std::shared_ptr<GameObject> RemoveChild(GameObject* child);

  GameObject* m_GameObject;
  Transform* m_Parent = nullptr;
  std::vector<std::shared_ptr<GameObject>> m_Children;

  // Local x/y are always the anchor reference point in the parent's rect plus the anchored
  // position; with a zero-size parent rect (plain objects) that is the anchored position.
  float m_LocalZ = 0;
  Vec3 m_LocalEuler;
  Vec3 m_LocalScale = Vec3::One();

  Vec2 m_AnchorMin{0.5f, 0.5f};
  Vec2 m_AnchorMax{0.5f, 0.5f};
  Vec2 m_Pivot{0.5f, 0.5f};
  Vec2 m_AnchoredPosition;
  Vec2 m_SizeDelta;

  mutable Affine2D m_World;
  mutable float m_WorldZ = 0;
  mutable bool m_Dirty = true;
  uint64_t m_Version = 1;
};

using RectTransform = Transform;

}  // namespace engine
