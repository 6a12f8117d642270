#pragma once
// The controller of one scene assembled by the scene manager: it switches its own object on
// when the scene shows and off when it hides, and runs Subscription() once every scene is in.
// Each enable subscribes again; nothing unsubscribes (a destroyed controller is skipped).

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "foundation/VoSingleton.h"
#include "services/VoScene.h"
#include "services/VoSceneManager.h"

template <typename T>
class VoBaseScene : public VoSingleton<T> {
 public:
  engine::Ref<VoScene> scene;

  // One-time set-up once every scene is loaded.
  virtual void Subscription() {}

 protected:
  void OnEnable() override {
    const std::string name(engine::TypeName<T>());
    engine::Ref<engine::GameObject> self(&this->gameObject());
    if (VoScene* s = scene.get()) {
      s->onSceneShowing.Add(
          [self] {
            if (self) self->SetActive(true);
          },
          name + ".Show");
      s->onSceneHiding.Add(
          [self] {
            if (self) self->SetActive(false);
          },
          name + ".Hide");
    }
    engine::Ref<VoBaseScene> controller(this);
    VoSceneManager::onSceneLoaded.Add(
        [controller] {
          if (VoBaseScene* c = controller.get()) c->Subscription();
        },
        name + ".Subscription");
  }
};
