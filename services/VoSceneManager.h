#pragma once
// Assembles the application from separately authored scenes. On its first frame it loads
// every scene named in voScenes, one at a time, alongside those already loaded; each brings
// a VoScene at its root, which hands its content over to the manager. When all are in, the
// UI roots are ordered by canvasOrder under `canvas`, onSceneLoaded and then
// onScenesLoadedCallback are raised, and each scene shows or hides itself by its loadType.
//
// Declaring scenes (content recipes):
//   auto& m = GameObject::Create("Scenes").AddComponent<VoSceneManager>();
//   m.voScenes = {"Hud", "Shop"}; m.world = ...; m.canvas = ...; m.scenes = ...;
//   SceneRegistry::Register("Hud", [] {
//     auto& root = GameObject::Create("Hud").AddComponent<VoScene>();
//     root.world = &GameObject::Create("HudWorld").transform();
//     root.canvas = &GameObject::Create("HudCanvas").transform();
//     root.canvasOrder = 1; root.loadType = VoScene::LoadType::Show;
//   });

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldLocal.h"
#include "foundation/VoManagerSingleton.h"
#include "services/VoScene.h"

class VoSceneManager : public VoManagerSingleton<VoSceneManager> {
 public:
  std::vector<std::string> voScenes;      // scenes to load, in load order
  engine::Ref<engine::Transform> canvas;  // final parent of every scene's UI root
  engine::Ref<engine::Transform> world;   // parent of every scene's world root
  engine::Ref<engine::Transform> scenes;  // parent of every VoScene root

  // Scenes whose load has started and whose VoScene has not yet claimed its name.
  std::deque<std::string> loadedScenesHandler;
  // Every scene that has arrived: in arrival order, then in canvasOrder order.
  std::vector<VoScene*> loadedScenes;
  // The scenes now shown.
  std::vector<VoScene*> openingScenes;

  // Raised once each, at the end of loading; each starts with a handler that logs.
  struct OnSceneLoaded : engine::Event<void()> {
    OnSceneLoaded();
  };
  struct OnScenesLoadedCallback : engine::Event<void()> {
    OnScenesLoadedCallback();
  };
  inline static engine::WorldLocalEvent<void(), OnSceneLoaded> onSceneLoaded;
  inline static engine::WorldLocalEvent<void(), OnScenesLoadedCallback> onScenesLoadedCallback;

  // The first loaded scene of that name. Unknown: logs "Scene not found, <name>" and throws
  // std::out_of_range.
  VoScene& operator[](const std::string& name);
  // Throws std::out_of_range outside 0 .. loadedScenes.size() - 1.
  VoScene& operator[](int index);

  [[deprecated("call Show() on the scene")]] void Load(const std::string& scene);
  [[deprecated("call Hide() on the scene")]] void Unload(const std::string& scene);

 protected:
  void OnStart() override;

 private:
  engine::Routine LoadingScenes();
  VoScene* Find(const std::string& name) const;
};
