#pragma once
// The persistent manager: the first one created publishes itself and survives scene loads;
// any later one has its whole scene object destroyed, quietly.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"

template <typename T>
class VoManagerSingleton : public engine::Component {
 public:
  inline static engine::WorldLocalRef<T> instance;

 protected:
  // The creation step; subclasses override it, call it first, then start their service.
  void OnCreate() override {
    static_assert(std::is_base_of_v<engine::Component, T>);
    if (instance) {
      engine::Destroy(gameObject());
      return;
    }
    instance = gameObject().template GetComponent<T>();
    engine::DontDestroyOnLoad(gameObject());
  }
};
