/*
 * Forwards enabling, hook changes and routines to the world of the component's object, and keeps
 * the component's event subscriptions in a linked list headed by listening_. Keep appends to that
 * list, PauseListening and ResumeListening walk it as the component leaves and goes live, and the
 * destructor drops what remains. live_ decides whether a change acts at once or is only recorded.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() {
  // A component is switched off before it goes, so these are taken back already; what is
  // left is their memory.
  while (event_detail::KeptSubscription* kept = listening_) {
    // Step past the node first: Drop frees it, and its next with it.
    listening_ = kept->next;
    kept->Drop();
  }
}

Transform& Component::transform() const {
  return gameObject_->transform();
}
const std::string& Component::name() const {
  return gameObject_->name();
}

void Component::setEnabled(bool enabled) {
  gameObject_->world().SetEnabled(*this, enabled);
}

void Component::setReceivesUpdates(bool receives) {
  updates_ = receives;
  // In a constructor live_ is false and gameObject_ still null, so only the flag is stored.
  if (live_) gameObject_->world().RefreshHooks(*this);
}

void Component::setReceivesAnimation(bool receives) {
  animates_ = receives;
  if (live_) gameObject_->world().RefreshHooks(*this);
}

void Component::setReceivesLateUpdates(bool receives) {
  lateUpdates_ = receives;
  if (live_) gameObject_->world().RefreshHooks(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return gameObject_->world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  gameObject_->world().routines().Stop(handle);
}

void Component::StopAllRoutines() {
  gameObject_->world().routines().StopAll(*this);
}

size_t Component::runningRoutineCount() const {
  return gameObject_->world().routines().CountOwnedBy(*this);
}

ListenHandle Component::Keep(event_detail::KeptSubscription& kept) {
  // One counter for all components, so another component's handle matches nothing here; ids start
  // at 1, leaving 0 for the empty handle.
  static std::uint64_t nextId = 0;
  kept.id = ++nextId;
  // At the end, so subscriptions made again keep the order they were first made in.
  event_detail::KeptSubscription** tail = &listening_;
  while (*tail) tail = &(*tail)->next;
  *tail = &kept;
  kept.next = nullptr;
  if (live_) kept.Subscribe();
  return {kept.id};
}

void Component::RefuseListen() const {
  Log::Warning("Not listening: " + name() + " is not active and enabled");
}

void Component::StopListening(ListenHandle handle) {
  if (!handle) return;
  for (event_detail::KeptSubscription** at = &listening_; *at; at = &(*at)->next) {
    if ((*at)->id != handle.id) continue;
    event_detail::KeptSubscription* kept = *at;
    *at = kept->next;
    kept->Drop();
    return;
  }
}

void Component::ResumeListening() {
  // Each one subscribed again joins the end of its event's handler list.
  for (event_detail::KeptSubscription* kept = listening_; kept; kept = kept->next)
    kept->Subscribe();
}

void Component::PauseListening() {
  // With A and C kept and B not, A.next is rewritten from B to C and `at` stays there, so C is
  // visited next.
  for (event_detail::KeptSubscription** at = &listening_; *at;) {
    event_detail::KeptSubscription* kept = *at;
    if (kept->again) {
      kept->Unsubscribe();
      at = &kept->next;
    } else {
      *at = kept->next;
      kept->Drop();
    }
  }
}

}  // namespace engine
