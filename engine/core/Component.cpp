#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const {
  return gameObject_->transform();
}
const std::string& Component::name() const {
  return gameObject_->name();
}

void Component::setEnabled(bool enabled) {
  gameObject_->world().SetEnabled(*this, enabled);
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

}  // namespace engine
