/*
 * Scene object code that needs no template: an object checks its own layer, while creation,
 * activation and bringing a component into play are handed to the world.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
  components_.reserve(4);
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) {
  return World::Current().CreateObject(std::move(name));
}

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Warning(name_ + ": layer " + std::to_string(layer) + " is outside 0..31");
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  world_->SetActive(*this, active);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  components_.push_back(std::move(component));
  // The component already sits in the list here, so the world, and whatever it calls, can find it
  // on the object.
  world_->AttachComponent(*this, ref);
  return ref;
}

}  // namespace engine
