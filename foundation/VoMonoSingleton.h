#pragma once
// The lazily created manager: nobody places it in a scene; the first read of `instance()`
// makes a scene object named after the class, which survives scene loads.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "foundation/VoString.h"

template <typename T>
class VoMonoSingleton : public engine::Component {
 public:
  inline static engine::WorldLocalRef<T> _instance;

  static T& instance() {
    if (!_instance) {
      engine::GameObject& object = engine::GameObject::Create(std::string(engine::TypeName<T>()));
      _instance = &object.AddComponent<T>();
      engine::DontDestroyOnLoad(object);
    }
    return *_instance.get();
  }

  // Creates the instance if there is none, logging "<name> Initialized!" in red; otherwise
  // does nothing.
  static void Initialize() {
    if (_instance) return;
    instance();
    engine::Log::Info(VoString::color(VoString::format("{0} Initialized!", engine::TypeName<T>()),
                                      engine::Color::Red()));
  }
};
