#pragma once
// Two bases share this name, told apart by their template argument list:
//
//   VoSingleton<T>  the scene singleton: a component that publishes itself in the static
//                   `instance` when it is created. The last one created wins; nothing is
//                   cleared when it goes, and the weak `instance` then reads as empty.
//   VoSingleton<>   (that is, VoSingleton<void>) the non-generic base of configuration
//                   assets, under EditorSingleton<T>.

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/WorldLocal.h"

template <typename T = void>
class VoSingleton : public engine::Component {
 public:
  inline static engine::WorldLocalRef<T> instance;

 protected:
  // The creation step: a subclass that needs its own overrides this and calls it first.
  void OnCreate() override { instance = gameObject().template GetComponent<T>(); }
};

template <>
class VoSingleton<void> : public engine::DataAsset {
 public:
  ~VoSingleton() override = default;
  virtual void OnInitialized() = 0;

 protected:
  VoSingleton() = default;
};
