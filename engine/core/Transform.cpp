/*
 * Places the nodes of a tree in 2D and keeps the tree's links in step. Setters store local values
 * and call MarkDirty, which flags the whole subtree; LocalToWorld rebuilds the cached world matrix
 * and z when they are next read, asking the parent first. Local x and y hang on the parent's rect
 * through the anchors, so resizing an ancestor can also shift its descendants. Child lists own
 * their objects while the parent link is a raw pointer, so a node being moved must be held across
 * its removal.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Shared by all transforms and only counted up, so a transform never gets the same version twice.
uint64_t g_TransformVersion = 1;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return m_Children[index]->transform();
}

int Transform::GetSiblingIndex() const {
  if (!m_Parent) {
    auto& roots = World::Instance().Roots();
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i].get() == m_GameObject) return static_cast<int>(i);
    return 0;
  }
  auto& sib = m_Parent->m_Children;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == m_GameObject) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  if (!m_Parent) return;
  auto& sib = m_Parent->m_Children;
  auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == m_GameObject; });
  if (it == sib.end()) return;
  auto self = *it;
  sib.erase(it);
  // Clamped after the removal, so it counts the remaining siblings: with three children, 1 << 30
  // becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, self);
  m_Parent->MarkDirty();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "/a//b" finds the same as "a/b", and an empty path returns this
    // transform.
    if (part.empty()) continue;
    // The first live child of that name wins and there is no way back: if it lacks the next part,
    // a later namesake is not tried.
    const Transform* next = nullptr;
    for (auto& c : cur->m_Children)
      if (!c->IsDestroyed() && c->name() == part) {
        next = c->transform();
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

// Counts a transform as its own child; SetParent relies on that to refuse a transform as its own
// parent.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->m_Parent)
    if (t == other) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->m_Parent) t = t->m_Parent;
  return t;
}

Rect Transform::ParentRect() const { return m_Parent ? m_Parent->rect() : Rect{}; }

Vec2 Transform::AnchorReference() const {
  const Rect pr = ParentRect();
  // The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.25 give 0.25,
  // which in a parent rect from -50 to 50 is -25.
  const Vec2 anchor = m_AnchorMin + Vec2::Scale(m_AnchorMax - m_AnchorMin, m_Pivot);
  return pr.position() + Vec2::Scale(pr.size(), anchor);
}

Rect Transform::rect() const {
  const Rect pr = ParentRect();
  // A parent 200 wide, anchors 0.25 and 0.75 and a delta of 10 give 200 * 0.5 + 10 = 110.
  const Vec2 size = Vec2::Scale(pr.size(), m_AnchorMax - m_AnchorMin) + m_SizeDelta;
  return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

Vec3 Transform::localPosition() const {
  const Vec2 xy = AnchorReference() + m_AnchoredPosition;
  return {xy.x, xy.y, m_LocalZ};
}

void Transform::SetLocalPosition(Vec3 p) {
  m_AnchoredPosition = p.xy() - AnchorReference();
  m_LocalZ = p.z;
  MarkDirty();
}

void Transform::SetLocalEulerAngles(Vec3 e) {
  m_LocalEuler = e;
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  m_LocalScale = s;
  MarkDirty();
}

const Affine2D& Transform::LocalToWorld() const {
  if (m_Dirty) {
    const Vec3 lp = localPosition();
    const Affine2D local = Affine2D::TRS(lp.xy(), m_LocalEuler.z, {m_LocalScale.x, m_LocalScale.y});
    if (m_Parent) {
      // This call also refreshes the parent's m_WorldZ, so it must come before the next line reads
      // it.
      m_World = m_Parent->LocalToWorld() * local;
      m_WorldZ = m_Parent->m_WorldZ + lp.z;
    } else {
      m_World = local;
      m_WorldZ = lp.z;
    }
    m_Dirty = false;
  }
  return m_World;
}

Vec3 Transform::position() const {
  const Affine2D& w = LocalToWorld();
  return {w.tx, w.ty, m_WorldZ};
}

void Transform::SetPosition(Vec3 world) {
  Vec2 local = world.xy();
  float z = world.z;
  if (m_Parent) {
    local = m_Parent->InverseTransformPoint(world.xy());
    m_Parent->LocalToWorld();
    z = world.z - m_Parent->m_WorldZ;
  }
  SetLocalPosition({local.x, local.y, z});
}

Vec3 Transform::lossyScale() const {
  const Affine2D& w = LocalToWorld();
  float zs = m_LocalScale.z;
  for (Transform* p = m_Parent; p; p = p->m_Parent) zs *= p->m_LocalScale.z;
  const float sx = std::sqrt(w.a * w.a + w.b * w.b);
  // A mirrored matrix shows its sign in y, so a lone scale of (-1, 1) reads back as (1, -1).
  const float sy = (w.Determinant() < 0 ? -1.f : 1.f) * std::sqrt(w.c * w.c + w.d * w.d);
  return {sx, sy, zs};
}

Vec3 Transform::eulerAngles() const {
  Vec3 e = m_LocalEuler;
  for (Transform* p = m_Parent; p; p = p->m_Parent) e += p->m_LocalEuler;
  return e;
}

void Transform::SetAnchorMin(Vec2 v) {
  m_AnchorMin = v;
  MarkDirty();
}
void Transform::SetAnchorMax(Vec2 v) {
  m_AnchorMax = v;
  MarkDirty();
}
void Transform::SetAnchors(Vec2 min, Vec2 max) {
  m_AnchorMin = min;
  m_AnchorMax = max;
  MarkDirty();
}
void Transform::SetPivot(Vec2 v) {
  m_Pivot = v;
  MarkDirty();
}
void Transform::SetAnchoredPosition(Vec2 v) {
  m_AnchoredPosition = v;
  MarkDirty();
}
void Transform::SetSizeDelta(Vec2 v) {
  m_SizeDelta = v;
  MarkDirty();
}

// Solves the size formula of rect() for the delta: parent width 200, anchors 0 and 1 and a wanted
// size of 150 give -50.
void Transform::SetSizeWithCurrentAnchors(int axis, float size) {
  const Rect pr = ParentRect();
  if (axis == 0)
    m_SizeDelta.x = size - pr.width * (m_AnchorMax.x - m_AnchorMin.x);
  else
    m_SizeDelta.y = size - pr.height * (m_AnchorMax.y - m_AnchorMin.y);
  MarkDirty();
}

void Transform::GetWorldCorners(Vec3 out[4]) const {
  const Rect r = rect();
  const Affine2D& w = LocalToWorld();
  const Vec2 c[4] = {
      {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = w.Apply(c[i]);
    out[i] = {p.x, p.y, m_WorldZ};
  }
}

void Transform::MarkDirty() {
  m_Dirty = true;
  // Versions must move on for descendants too, so the walk goes on through children that are
  // already dirty.
  m_Version = ++g_TransformVersion;
  for (auto& c : m_Children) c->m_Transform.MarkDirty();
}

// Changes the list only; SetParent sets m_Parent and marks the subtree dirty.
void Transform::InsertChild(std::shared_ptr<GameObject> child, int index) {
  index = index < 0 ? childCount() : std::min(index, childCount());
  m_Children.insert(m_Children.begin() + index, std::move(child));
}

std::shared_ptr<GameObject> Transform::RemoveChild(GameObject* child) {
  auto it = std::find_if(m_Children.begin(), m_Children.end(), [&](auto& c) { return c.get() == child; });
  if (it == m_Children.end()) return nullptr;
  auto keep = *it;
  m_Children.erase(it);
  return keep;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_Parent) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // Read while the old parent is still linked; afterwards these would be computed from the new
  // one.
  const Vec3 worldPos = position();
  const Vec3 worldScale = lossyScale();
  const Vec3 worldEuler = eulerAngles();

  std::shared_ptr<GameObject> self;
  if (m_Parent) {
    self = m_Parent->RemoveChild(m_GameObject);
  } else if (m_GameObject->m_IsWorldRoot) {
    self = m_GameObject->shared_from_this();
    World::Instance().RemoveRoot(m_GameObject);
  } else {
    self = m_GameObject->shared_from_this();
  }
  m_Parent = parent;
  if (parent) {
    parent->InsertChild(self, -1);
  } else {
    World::Instance().AddRoot(self);
  }
  if (worldPositionStays) {
    Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
    Vec3 pe = parent ? parent->eulerAngles() : Vec3::Zero();
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    m_LocalScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    m_LocalEuler = worldEuler - pe;
    MarkDirty();
    // Converts through the new parent, so it has to follow the switch of m_Parent.
    SetPosition(worldPos);
  } else {
    MarkDirty();
  }
  m_GameObject->RefreshActive();
  for (auto& c : m_GameObject->m_Components)
    if (!c->IsDestroyed()) c->OnTransformParentChanged();
}

}  // namespace engine
