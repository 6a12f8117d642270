/*
 * Moves a loaded scene's roots under the scene manager, unloads the scene they came from, and
 * later shows or hides the result. OnStart registers with the manager and subscribes to its
 * all-loaded callback; OnScenesLoaded then chooses Show or Hide from loadType. The manager's
 * openingScenes list records what is open, and Show and Hide both consult it, so repeating either
 * call does nothing. OnDestroy undoes the subscription and the list entries, which are raw
 * pointers.
 */
#include "services/VoScene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "services/VoSceneManager.h"

namespace {

bool Contains(const std::vector<VoScene*>& list, const VoScene* scene) {
  return std::find(list.begin(), list.end(), scene) != list.end();
}

// A scene that is not in the list leaves it unchanged.
void Erase(std::vector<VoScene*>& list, const VoScene* scene) {
  list.erase(std::remove(list.begin(), list.end(), scene), list.end());
}

}  // namespace

VoScene::VoScene() {
  onSceneShowing.Add([] {}, "none");
  onSceneHiding.Add([] {}, "none");
}

void VoScene::SetActiveOne(bool active, engine::Transform* transform) {
  if (transform) transform->gameObject().SetActive(active);
}

void VoScene::SetParent(engine::Ref<engine::Transform>& slot, engine::Transform* parent) {
  if (engine::Transform* t = slot.get()) t->SetParent(parent);
}

void VoScene::ClearChild() {
  // An active child is active in the hierarchy (this root runs its first frame); destroying
  // it takes its subtree along. An inactive child's subtree is inactive too and stays.
  for (engine::Transform* child : transform().children())
    if (child->gameObject().activeSelf()) engine::Destroy(child->gameObject());
}

void VoScene::OnStart() {
  VoSceneManager* manager = VoSceneManager::instance.get();
  if (!manager) {
    engine::Log::Error("VoScene \"" + gameObject().name() +
                       "\" found no VoSceneManager; its scene stays as it is");
    return;
  }
  engine::DontDestroyOnLoad(gameObject());
  manager->loadedScenes.push_back(this);
  // Names are handed out in queue order: with "A" and "B" waiting, the first VoScene to start
  // takes "A" and the next takes "B".
  if (!manager->loadedScenesHandler.empty()) {
    loadedScene = manager->loadedScenesHandler.front();
    manager->loadedScenesHandler.pop_front();
  } else {
    engine::Log::Error("VoScene \"" + gameObject().name() +
                       "\" arrived while no scene load was waiting for it");
  }
  engine::Transform& managerRoot = manager->transform();
  transform().SetParent(manager->scenes ? manager->scenes.get() : &managerRoot);
  SetParent(world, manager->world ? manager->world.get() : &managerRoot);
  SetParent(canvas, &managerRoot);  // ordered under the manager's canvas once all are in
  ClearChild();
  // Comes after the root, world and canvas have been moved under the manager; without a name from
  // the queue there is nothing to unload.
  if (!loadedScene.empty()) engine::SceneManager::UnloadScene(loadedScene);
  engine::Ref<VoScene> self(this);
  loadedHandle_ = VoSceneManager::onScenesLoadedCallback.Add(
      [self] {
        if (VoScene* scene = self.get()) scene->OnScenesLoaded();
      },
      "VoScene(" + loadedScene + ")");
}

void VoScene::OnDestroy() {
  VoSceneManager::onScenesLoadedCallback.Remove(loadedHandle_);
  // The manager can be gone before its scenes are, so its lists are touched only while it exists.
  if (VoSceneManager* manager = VoSceneManager::instance.get()) {
    Erase(manager->loadedScenes, this);
    Erase(manager->openingScenes, this);
  }
}

void VoScene::OnScenesLoaded() {
  // Hide returns early for a scene that is not listed as open, so a scene that starts hidden is
  // listed first; otherwise its hiding handlers would not run.
  if (loadType == LoadType::Hide) {
    if (VoSceneManager* manager = VoSceneManager::instance.get())
      if (!Contains(manager->openingScenes, this)) manager->openingScenes.push_back(this);
    Hide();
  } else {
    Show();
  }
}

void VoScene::Show() {
  VoSceneManager* manager = VoSceneManager::instance.get();
  if (!manager || Contains(manager->openingScenes, this)) return;
  // Taken before the handlers run, so the log names those present at the call even if one of them
  // switches a controller on and that subscribes another.
  auto handlers = onSceneShowing.Snapshot();
  onSceneShowing();
  if (handlers)
    for (const auto& entry : *handlers) engine::Log::Info(loadedScene + ": " + entry.name);
  manager->openingScenes.push_back(this);
}

void VoScene::Hide() {
  VoSceneManager* manager = VoSceneManager::instance.get();
  if (!manager || !Contains(manager->openingScenes, this)) return;
  onSceneHiding();
  Erase(manager->openingScenes, this);
}
