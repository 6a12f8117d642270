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
//                 While the application is paused no other hook runs (see World.h).
//
// Switching the object off also stops every frame routine the component owns; disabling just
// the component does not (a component that wants that stops them in OnDisable).
// A subscription made with Listen is the component's too: it holds while the component is
// active and enabled, and is taken back as that ends (before OnDisable), whatever ends it.
// An exception thrown from a hook ends that hook only: it is logged and the frame goes on.
//
// Include engine/core/GameObject.h to use the lookups (GetComponent and friends).

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class PhysicsWorld;
class World;

// Whether a subscription made with Listen is made again each time its component is switched
// on after being switched off.
enum class Resubscribe : std::uint8_t {
  Never,     // taken back for good when switched off: listen again in OnEnable
  OnEnable,  // made again before every OnEnable: listen once (OnCreate, say)
};

// Names one of a component's subscriptions; stale once the subscription is dropped.
struct ListenHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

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

  // Subscribes `handler` to `event` while this component is active and enabled; the engine
  // takes the subscription back when the component, its object or a parent is switched off,
  // and when it is destroyed. With Resubscribe::OnEnable it is made again before every later
  // OnEnable, and may be made while the component is off (it then waits for OnEnable). With
  // Resubscribe::Never it lasts until the next switch-off, and a component that is not
  // active and enabled gets none (logged). A world-local event means the current world's.
  // Costs no heap call once the event is warm, for a handler the event keeps inline (Event.h).
  template <typename R, typename... A, typename Handler>
  ListenHandle Listen(Event<R(A...)>& event, Handler&& handler,
                      Resubscribe again = Resubscribe::Never);
  template <typename LocalEvent, typename Handler>
  requires requires(LocalEvent& e) {
    typename LocalEvent::EventType;
    e.get();
  }
  ListenHandle Listen(LocalEvent& event, Handler&& handler,
                      Resubscribe again = Resubscribe::Never) {
    return Listen(event.get(), std::forward<Handler>(handler), again);
  }
  // Drops one subscription now; nothing when it is already gone.
  void StopListening(ListenHandle handle);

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

  // Listen's half that needs no template: records the subscription, subscribing it when live.
  ListenHandle Keep(event_detail::KeptSubscription& kept);
  void RefuseListen() const;
  // Called by the world as the component goes live and as it leaves.
  void ResumeListening();
  void PauseListening();

  GameObject* gameObject_ = nullptr;
  std::uint64_t serial_ = 0;         // creation order
  std::size_t registryIndex_ = 0;    // place in the world's creation-order list
  bool enabled_ = true;              // the component's own switch
  bool created_ = false;             // OnCreate ran
  bool live_ = false;                // OnEnable ran and OnDisable has not since
  bool started_ = false;             // OnStart ran
  bool startQueued_ = false;         // waiting in the first-frame list
  bool deferred_ = false;            // built by a recipe that has not finished yet
  bool destroyRequested_ = false;    // Destroy called, applied at the end of the frame
  bool updates_ = true;              // OnUpdate is called (false for components that need no frame)
  bool animates_ = false;            // OnAnimate is called
  bool lateUpdates_ = false;         // OnLateUpdate is called
  bool updatesWhilePaused_ = false;  // OnUpdate is called while the application is paused
  std::uint32_t routineHead_ = kNoRoutine;               // first routine this component owns
  event_detail::KeptSubscription* listening_ = nullptr;  // Listen's subscriptions, in order

 protected:
  // Components that never need OnUpdate (transforms, colliders) clear this in their
  // constructor so the frame does not visit them.
  void setReceivesUpdates(bool receives);
  // Animation components and late work opt in, from their constructor.
  void setReceivesAnimation(bool receives);
  void setReceivesLateUpdates(bool receives);
  // What stands in for a person in front of the game (a headless run's player) goes on
  // updating while the application is paused, when nothing else of the game does; it reads
  // Time::unscaledDeltaTime then.
  void setUpdatesWhilePaused(bool updates) { updatesWhilePaused_ = updates; }
};

template <typename R, typename... A, typename Handler>
ListenHandle Component::Listen(Event<R(A...)>& event, Handler&& handler, Resubscribe again) {
  if (again == Resubscribe::Never && !live_) {
    RefuseListen();
    return {};
  }
  using EventHandler = typename Event<R(A...)>::Handler;
  return Keep(
      *event.Keep(EventHandler(std::forward<Handler>(handler)), again == Resubscribe::OnEnable));
}

}  // namespace engine
