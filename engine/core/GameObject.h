#pragma once
// A scene object: a name, a tag, a layer, its own active switch and the effective one under
// its parents, a transform and its components. The world owns every object; an object owns
// its components. Create objects with GameObject::Create and templates with Instantiate.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;
struct Scene;

class GameObject final : public Object {
 public:
  // A new active root object in the active scene of the current world.
  static GameObject& Create(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  World& world() const { return *world_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Switching off runs OnDisable of every live component below and stops their routines;
  // switching on runs OnCreate (first time) and OnEnable.
  void SetActive(bool active);

  bool destroyRequested() const { return destroyRequested_; }

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args);

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  void GetComponents(std::vector<T*>& out) const;
  // This object first, then its descendants depth first in child order.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  // This object first, then its parents upward.
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  std::uint64_t serial() const { return serial_; }

 private:
  friend class World;
  friend class Transform;
  GameObject(World& world, std::string name);
  Component& Attach(std::unique_ptr<Component> component);
  template <typename T, typename Visit>
  bool VisitInChildren(bool includeInactive, Visit& visit) const;

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool changingActive_ = false;
  bool destroyRequested_ = false;
  bool dying_ = false;  // DestroyImmediate has begun: no more hooks, memory freed soon
  std::uint64_t serial_ = 0;
  std::size_t registryIndex_ = 0;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  static_assert(!std::is_same_v<T, Transform>, "every object already has its transform");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  Attach(std::move(component));
  return ref;
}

template <typename T>
T* GameObject::GetComponent() const {
  if constexpr (std::is_same_v<T, Transform>) {
    return transform_;
  } else {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <typename T, typename Visit>
bool GameObject::VisitInChildren(bool includeInactive, Visit& visit) const {
  if (!includeInactive && !activeInHierarchy_) return false;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()))
      if (visit(t)) return true;
  for (Transform* child : transform_->children())
    if (child->gameObject().template VisitInChildren<T>(includeInactive, visit)) return true;
  return false;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  auto visit = [&](T* t) {
    found = t;
    return true;
  };
  VisitInChildren<T>(includeInactive, visit);
  return found;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  auto visit = [&](T* t) {
    out.push_back(t);
    return false;
  };
  VisitInChildren<T>(includeInactive, visit);
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    if (!includeInactive && !go.activeInHierarchy_) continue;
    if (auto* found = go.GetComponent<T>()) return found;
  }
  return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
