#pragma once
// The root component of a scene that the scene manager assembles. On its first frame it
// claims its scene's name, moves its world and UI roots under the manager, destroys what is
// left active below itself and unloads its now empty scene. Once every scene is in, it shows
// or hides itself by its loadType; showing and hiding only raise its events, to which the
// scene's controllers (VoBaseScene<T>) react.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class VoScene : public engine::Component {
 public:
  enum class LoadType : std::int32_t { Show = 0, Hide = 1 };

  VoScene();

  engine::Ref<engine::Transform> canvas;  // the scene's UI root; may be empty
  engine::Ref<engine::Transform> world;   // the scene's world root; may be empty
  std::int32_t canvasOrder = 0;           // higher ends up later among the UI roots
  LoadType loadType = LoadType::Hide;

  // The name of the scene this component came from.
  std::string loadedScene;

  // Each starts with a do-nothing handler, so neither is ever empty.
  engine::Event<void()> onSceneShowing;
  engine::Event<void()> onSceneHiding;

  // Nothing happens when it already shows (is among the manager's openingScenes).
  void Show();
  // Nothing happens when it does not show.
  void Hide();

  // Sets the active flag of the object of each given transform that is not empty.
  template <typename... Transforms>
  static void SetActive(bool active, const Transforms&... transforms) {
    (SetActiveOne(active, Get(transforms)), ...);
  }
  // Moves the slot's transform under `parent`; an empty slot is left alone.
  static void SetParent(engine::Ref<engine::Transform>& slot, engine::Transform* parent);

 protected:
  // Destroys every descendant that is active (the root itself and inactive subtrees stay).
  void ClearChild();

  void OnStart() override;
  void OnDestroy() override;

 private:
  static engine::Transform* Get(engine::Transform* t) { return t; }
  static engine::Transform* Get(const engine::Ref<engine::Transform>& t) { return t.get(); }
  static engine::Transform* Get(engine::Transform& t) { return &t; }
  static void SetActiveOne(bool active, engine::Transform* transform);
  void OnScenesLoaded();

  engine::EventHandle loadedHandle_;
};
