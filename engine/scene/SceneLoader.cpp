/*
 * Turns scene names into loaded or removed scenes in one world. Requests are queued with a shared
 * SceneOperation and carried out by EndOfFrame, while LoadNow runs the same Load at once with an
 * operation of its own. Load builds the new scene first and touches the old ones only after the
 * recipe has succeeded.
 */
#include "engine/scene/SceneLoader.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/SceneRegistry.h"

namespace engine {

bool World::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
  return Get<SceneLoader>().LoadNow(name, mode);
}

std::shared_ptr<SceneOperation> SceneLoader::RequestLoad(const std::string& name,
                                                         LoadSceneMode mode) {
  // The queue and the caller share the operation, so the caller can still read the result after
  // the queue entry is gone.
  auto op = std::make_shared<SceneOperation>();
  op->sceneName = name;
  pending_.push_back({name, mode, false, op});
  return op;
}

std::shared_ptr<SceneOperation> SceneLoader::RequestUnload(const std::string& name) {
  auto op = std::make_shared<SceneOperation>();
  op->sceneName = name;
  pending_.push_back({name, LoadSceneMode::Additive, true, op});
  return op;
}

bool SceneLoader::LoadNow(const std::string& name, LoadSceneMode mode) {
  // A recipe takes no arguments and Instantiate builds into World::Current(), so this world has to
  // be the current one while the recipe runs.
  CurrentScope scope(*world_);
  SceneOperation op;
  Load(name, mode, &op);
  world_->ApplyDestroys();
  return op.succeeded;
}

void SceneLoader::EndOfFrame() {
  std::vector<PendingLoad> loads;
  // Hooks run by these loads may request more. Those go into the emptied pending_, so the vector
  // being walked never changes.
  loads.swap(pending_);
  for (auto& load : loads) {
    if (load.unload)
      Unload(load.name, *load.op);
    else
      Load(load.name, load.mode, load.op.get());
    world_->ApplyDestroys();
  }
}

void SceneLoader::Load(const std::string& name, LoadSceneMode mode, SceneOperation* op) {
  World& world = *world_;
  const SceneRecipe* recipe = SceneRegistry::Find(name);
  // Set before any exit, so a failed load also reads as done; only succeeded tells the two apart.
  if (op) op->isDone = true;
  if (!recipe) {
    Log::Error("Scene \"" + name + "\" cannot be loaded: no scene has that name");
    return;
  }
  // The new scene is active while it is built and before the old ones go, so whatever their
  // hooks create lands in it.
  Scene* previousActive = &world.activeScene();
  Scene& scene = world.NewScene(name);
  world.SetActiveScene(scene);
  // Taken before the recipe runs, so that AbandonSince covers just what the recipe made.
  const std::size_t mark = world.objectMark();
  world.BeginBuild();
  std::string failure;
  try {
    (*recipe)();
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown exception";
  }
  if (!failure.empty()) {
    // The objects are dropped while the build is still open, so none of them wakes. The previous
    // scene becomes active again before the failed one is removed, so the active scene is never a
    // removed one.
    world.AbandonSince(mark);
    world.EndBuild();
    world.SetActiveScene(*previousActive);
    world.RemoveScene(scene);
    Log::Error("Scene \"" + name + "\" failed to load: " + failure);
    return;
  }
  if (mode == LoadSceneMode::Single) {
    previousActive = nullptr;
    // Collected first because RemoveScene changes the list being walked. All old scenes are
    // unloaded before the first is removed.
    std::vector<Scene*> old;
    for (const auto& s : world.scenes())
      if (!s->persistent && s.get() != &scene) old.push_back(s.get());
    for (Scene* s : old) world.UnloadScene(*s);
    for (Scene* s : old) world.RemoveScene(*s);
  }
  world.EndBuild();
  // Restored only after EndBuild, so that what the new scene's waking hooks create still lands in
  // the new scene.
  if (mode == LoadSceneMode::Additive && previousActive) world.SetActiveScene(*previousActive);
  if (op) op->succeeded = true;
}

void SceneLoader::Unload(const std::string& name, SceneOperation& op) {
  World& world = *world_;
  Scene* scene = world.FindScene(name);
  op.isDone = true;
  if (!scene) {
    Log::Error("Scene \"" + name + "\" cannot be unloaded: it is not loaded");
    return;
  }
  world.UnloadScene(*scene);
  world.RemoveScene(*scene);
  op.succeeded = true;
}

}  // namespace engine
