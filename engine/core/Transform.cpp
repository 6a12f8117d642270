/*
 * Computes world poses from local ones through a tree of transforms. Setters change local values
 * and mark the transform and everything below it stale; getters recompute on demand, parents
 * first, and cache. The matrix and the lossy scale have separate stale flags, so moving an object
 * leaves its scale cache alone. World setters turn their argument into a local value through the
 * parent. SetParent relinks the tree and then has the World settle which components are active, so
 * it can run hooks.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform::Transform() {
  setReceivesUpdates(false);
}

// The early return rests on Recompute refreshing a parent before its child, so a clean transform
// has clean ones above it.
void Transform::MarkDirty() {
  if (dirty_) return;  // a dirty transform's descendants are dirty already
  dirty_ = true;
  ++version_;
  for (Transform* child : children_) child->MarkDirty();
}

// Unlike MarkDirty this walks the whole subtree each time, as no flag tells whether those below
// carry the new number.
void Transform::MarkHierarchyChanged(std::uint64_t version) {
  hierarchyVersion_ = version;
  for (Transform* child : children_) child->MarkHierarchyChanged(version);
}

void Transform::MarkScaleDirty() {
  if (scaleDirty_) return;  // those below are stale already
  scaleDirty_ = true;
  for (Transform* child : children_) child->MarkScaleDirty();
}

void Transform::Recompute() const {
  if (!dirty_) return;
  // Translation * rotation * scale, and the parent's matrix times that, written out for affine
  // matrices: the same sums in the same order as the full 4x4 products, without the terms
  // that are zero.
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  const glm::vec4 x(r[0] * localScale_.x, 0.f);
  const glm::vec4 y(r[1] * localScale_.y, 0.f);
  const glm::vec4 z(r[2] * localScale_.z, 0.f);
  if (parent_) {
    parent_->Recompute();
    const glm::mat4& p = parent_->world_;
    world_[0] = p[0] * x.x + p[1] * x.y + p[2] * x.z;
    world_[1] = p[0] * y.x + p[1] * y.y + p[2] * y.z;
    world_[2] = p[0] * z.x + p[1] * z.y + p[2] * z.z;
    // Without rotation, a parent at x = 10 with scale 2 puts a local x of 1 at 2 * 1 + 10 = 12.
    world_[3] = p[0] * localPosition_.x + p[1] * localPosition_.y + p[2] * localPosition_.z + p[3];
    // Kept apart from the matrix, whose axes carry scale as well.
    worldRotation_ = parent_->worldRotation_ * localRotation_;
  } else {
    world_[0] = x;
    world_[1] = y;
    world_[2] = z;
    world_[3] = glm::vec4(localPosition_, 1.f);
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

void Transform::setLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  dirty_ = false;  // force the walk: children may be clean
  MarkDirty();
}

void Transform::setLocalRotation(const glm::quat& r) {
  // mat3_cast expects a unit quaternion, and rounding from repeated Rotate calls would otherwise
  // build up.
  localRotation_ = glm::normalize(r);
  // Clearing the flag first also makes version_ rise on each set, even if nobody read the pose
  // since the last one.
  dirty_ = false;
  MarkDirty();
}

void Transform::setLocalScale(const glm::vec3& s) {
  localScale_ = s;
  dirty_ = false;
  MarkDirty();
  scaleDirty_ = false;  // force the walk, as above
  MarkScaleDirty();
}

glm::vec3 Transform::localEulerAngles() const {
  return QuatToEuler(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
  setLocalRotation(EulerToQuat(degrees));
}

const glm::mat4& Transform::localToWorldMatrix() const {
  Recompute();
  return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
  return glm::vec3(localToWorldMatrix()[3]);
}

// The parent's inverse matrix takes the point into its space: under a parent at x = 10 with scale
// 2, a world x of 14 is stored as 2.
void Transform::setPosition(const glm::vec3& p) {
  if (parent_)
    setLocalPosition(glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.f)));
  else
    setLocalPosition(p);
}

glm::quat Transform::rotation() const {
  Recompute();
  return worldRotation_;
}

void Transform::setRotation(const glm::quat& r) {
  if (parent_)
    setLocalRotation(glm::inverse(parent_->rotation()) * r);
  else
    setLocalRotation(r);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  setPosition(p);
  setRotation(r);
}

glm::vec3 Transform::eulerAngles() const {
  return QuatToEuler(rotation());
}
void Transform::setEulerAngles(const glm::vec3& degrees) {
  setRotation(EulerToQuat(degrees));
}

// Multiplies scales axis by axis up the chain and ignores rotation, so below a rotated parent with
// uneven scale it is only approximate.
glm::vec3 Transform::lossyScale() const {
  if (scaleDirty_) {
    lossyScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
    scaleDirty_ = false;
  }
  return lossyScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
  return rotation() * local;
}

// In Self space delta is turned by the world rotation but not scaled, so a delta of length 1 moves
// one world unit.
void Transform::Translate(const glm::vec3& delta, Space space) {
  if (space == Space::Self)
    setPosition(position() + rotation() * delta);
  else
    setPosition(position() + delta);
}

// The side of the product picks the axes: q on the right turns about the transform's own axes, q
// on the left about the world's.
void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  glm::quat q = EulerToQuat(eulerDegrees);
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// A root is listed by its scene instead of a parent. The result depends on parent_ and the scene,
// so fetch it before changing either.
std::vector<Transform*>& Transform::SiblingList() {
  if (parent_) return parent_->children_;
  return gameObject().world().RootsOf(gameObject().scene());
}

void Transform::DetachFromParent() {
  auto& siblings = SiblingList();
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Checked before anything changes, so a refused call leaves the tree as it was.
  if (parent == this || (parent && parent->IsChildOf(*this)))
    throw std::invalid_argument("SetParent would make " + name() + " its own ancestor");
  glm::vec3 worldPos{};
  glm::quat worldRot{};
  glm::vec3 worldScale{};
  // Read before the relinking, because these values still come from the old parent.
  if (worldPositionStays) {
    worldPos = position();
    worldRot = rotation();
    worldScale = lossyScale();
  }
  if (parent_ == parent) {
    SetAsLastSibling();
  } else {
    DetachFromParent();
    World& world = gameObject().world();
    if (parent) {
      parent_ = parent;
      parent->children_.push_back(this);
      world.MoveToScene(gameObject(), parent->gameObject().scene());
    } else {
      world.RootsOf(gameObject().scene()).push_back(this);
    }
    dirty_ = false;
    MarkDirty();
    scaleDirty_ = false;
    MarkScaleDirty();
    // Versions that no transform has had, so a value seen once is never seen again.
    static std::uint64_t lastVersion = 0;
    parentVersion_ = ++lastVersion;
    MarkHierarchyChanged(parentVersion_);
    world.RefreshHierarchy(gameObject());
  }
  if (worldPositionStays) {
    glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.f);
    // A world scale of 6 under a parent scale of 2 becomes a local 3. Under a zero axis no local
    // value can give the world scale back, so the world value itself is stored.
    auto safeDiv = [](float a, float b) { return b == 0.f ? a : a / b; };
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
    scaleDirty_ = false;
    MarkScaleDirty();
    // These setters also mark the matrix stale, which covers the scale written directly above.
    setRotation(worldRot);
    setPosition(worldPos);
  }
}

Transform* Transform::GetChild(size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

// Takes the first child of each name and does not go back: if only the second of two children "a"
// has a "b", "a/b" finds nothing. An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : at->children_)
      if (child->gameObject().name() == name) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

// Gives the length of the list if this transform is not in it.
size_t Transform::GetSiblingIndex() const {
  auto& siblings = const_cast<Transform*>(this)->SiblingList();
  return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(size_t index) {
  auto& siblings = SiblingList();
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  siblings.erase(it);
  // Clamped after the removal, so any index that is too large means the last place;
  // SetAsLastSibling relies on this.
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(std::numeric_limits<size_t>::max());
}
void Transform::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

glm::quat EulerToQuat(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  // z first, then x, then y: q = qy * qx * qz.
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
  float y = 0.f, x = 0.f, z = 0.f;
  // The order Y, X, Z matches the product in EulerToQuat. The angles may differ from those that
  // went in and still give the same rotation.
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
  auto wrap = [](float radians) {
    float d = glm::degrees(radians);
    // Brings the angle into [0, 360): -90 becomes 270, and 359.99995, a full turn but for
    // rounding, becomes 0.
    d = std::fmod(d, 360.f);
    if (d < 0.f) d += 360.f;
    if (d >= 360.f - 1e-4f) d = 0.f;
    return d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

// q and -q are the same rotation, hence the absolute value. The limit admits a difference of about
// 0.16 degrees.
bool Approximately(const glm::quat& a, const glm::quat& b) {
  return std::abs(glm::dot(a, b)) > 1.f - 1e-6f;
}

bool Approximately(const glm::vec3& a, const glm::vec3& b) {
  // The distance is squared, so the limit is 1e-5 in length.
  glm::vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

// The tolerance grows with the values, 0.001 at 1000, and has a floor of about 9.5e-7 near zero.
bool Approximately(float a, float b) {
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                                    std::numeric_limits<float>::epsilon() * 8.f);
}

}  // namespace engine
