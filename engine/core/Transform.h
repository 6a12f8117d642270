#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the ordered list
// of its children. World values are computed on demand and cached until something above
// changes. Angles are in degrees; Euler angles turn about z, then x, then y.

#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class Space { Self, World };

class Transform final : public Component {
 public:
  Transform();

  // Local pose, relative to the parent.
  const glm::vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const glm::vec3& p);
  const glm::quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const glm::quat& r);
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalScale(const glm::vec3& s);
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);

  // World pose.
  glm::vec3 position() const;
  void setPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void setRotation(const glm::quat& r);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);

  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;  // rotation only

  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

  void Translate(const glm::vec3& delta, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  Transform& root();
  // Moves this transform under `parent` (nullptr: a root of its scene), as the last child.
  // With worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  // Room for `count` children in all, made now, so that taking them on later costs no heap
  // call (a surface that projectiles nail into, a hand slot).
  void ReserveChildren(size_t count) { children_.reserve(count); }
  Transform* GetChild(size_t index) const;
  // The first direct child of that name, or a path "a/b/c" of names.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  // Bumped whenever this transform's world pose may have changed; physics compares it.
  std::uint64_t worldVersion() const { return version_; }
  // Bumped whenever this transform gets another parent.
  std::uint64_t parentVersion() const { return parentVersion_; }
  // Bumped whenever this transform or one above it gets another parent.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

 private:
  friend class World;
  void MarkDirty();
  // Forgets the cached lossy scale here and below.
  void MarkScaleDirty();
  void MarkHierarchyChanged(std::uint64_t version);
  void Recompute() const;
  void DetachFromParent();
  std::vector<Transform*>& SiblingList();

  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  mutable glm::mat4 world_{1.f};
  mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
  mutable bool dirty_ = true;
  mutable std::uint64_t version_ = 1;
  std::uint64_t parentVersion_ = 0;
  std::uint64_t hierarchyVersion_ = 0;
  // lossyScale(), kept until a scale here or above or the parent changes; like the matrix, a
  // transform whose cache is stale has stale ones below it.
  mutable glm::vec3 lossyScale_{1.f};
  mutable bool scaleDirty_ = true;
};

// Rotation from Euler angles in degrees (z first, then x, then y) and back.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

// The engine's approximate comparisons.
bool Approximately(const glm::quat& a, const glm::quat& b);
bool Approximately(const glm::vec3& a, const glm::vec3& b);
bool Approximately(float a, float b);

}  // namespace engine
