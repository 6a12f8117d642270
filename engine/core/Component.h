#pragma once
// A behaviour attached to a scene object. The engine calls its hooks at fixed moments:
//
//   OnCreate      once, the first time its object is active in the hierarchy (at once when it
//                 is added to an active object; after the recipe when built by a recipe).
//   OnEnable      each time it becomes enabled on an active object (right after OnCreate the
//                 first time).
//   OnDisable     each time that stops: the component disabled, its object (or a parent)
//                 switched off, or before it is destroyed.
//   OnStart       once, before its first OnUpdate, in the first frame in which it is enabled.
//   OnUpdate      every frame while enabled and active, in creation order.
//   OnAnimate     after the frame's routines, for animation components (animators, clips).
//   OnLateUpdate  after animation, in creation order: for work that must see the frame's
//                 final poses (IK, aim targets, trails). Components opt in to these two.
//   OnTriggerEnter / OnCollisionEnter   after a physics step, with the other collider.
//   OnDestroy     when destroyed, if OnCreate ran.
//   OnApplicationPause / OnApplicationQuit   platform lifecycle, to enabled, active components.
//
// Switching the object off also stops every frame routine the component owns; disabling just
// the component does not (a component that wants that stops them in OnDisable).
// An exception thrown from a hook ends that hook only: it is logged and the frame goes on.
//
// Include engine/core/GameObject.h to use the lookups (GetComponent and friends).

#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class PhysicsWorld;
class World;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Runs the routine up to its first wait and returns a handle to stop it. The routine ends
  // when it returns, when stopped, or when this component or its object is destroyed or the
  // object is switched off. On a component that is not active and enabled nothing starts
  // (logged). A routine that ends its own owner (switches it off, destroys it) runs on to its
  // next wait and ends there; once the owner is destroyed it must not touch it.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  size_t runningRoutineCount() const;

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnAnimate() {}
  virtual void OnLateUpdate() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnCollisionEnter(Collider& /*other*/) {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class World;
  friend class RoutineScheduler;
  friend class PhysicsWorld;  // delivers the contact hooks after a step

  GameObject* gameObject_ = nullptr;
  std::uint64_t serial_ = 0;       // creation order
  std::size_t registryIndex_ = 0;  // place in the world's creation-order list
  bool enabled_ = true;            // the component's own switch
  bool created_ = false;           // OnCreate ran
  bool live_ = false;              // OnEnable ran and OnDisable has not since
  bool started_ = false;           // OnStart ran
  bool startQueued_ = false;       // waiting in the first-frame list
  bool deferred_ = false;          // built by a recipe that has not finished yet
  bool destroyRequested_ = false;  // Destroy called, applied at the end of the frame
  bool updates_ = true;            // OnUpdate is called (false for components that need no frame)
  bool animates_ = false;          // OnAnimate is called
  bool lateUpdates_ = false;       // OnLateUpdate is called
  std::uint32_t routineHead_ = kNoRoutine;  // first routine this component owns

 protected:
  // Components that never need OnUpdate (transforms, colliders) clear this in their
  // constructor so the frame does not visit them.
  void setReceivesUpdates(bool receives) { updates_ = receives; }
  // Animation components and late work opt in, from their constructor.
  void setReceivesAnimation(bool receives) { animates_ = receives; }
  void setReceivesLateUpdates(bool receives) { lateUpdates_ = receives; }
};

}  // namespace engine
