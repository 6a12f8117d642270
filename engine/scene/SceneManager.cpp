/*
 * Static shorthand for the current world's scenes, looked up anew on each call. Loads and unloads
 * are only queued here; the returned operation is filled in when SceneLoader reaches it.
 */
#include "engine/scene/SceneManager.h"

namespace engine {

std::shared_ptr<SceneOperation> SceneManager::LoadScene(const std::string& name,
                                                        LoadSceneMode mode) {
  return World::Current().Get<SceneLoader>().RequestLoad(name, mode);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadScene(const std::string& name) {
  return World::Current().Get<SceneLoader>().RequestUnload(name);
}

Scene& SceneManager::GetActiveScene() {
  return World::Current().activeScene();
}

// Leaves out persistent scenes, the same ones a Single load keeps.
int SceneManager::sceneCount() {
  int count = 0;
  for (const auto& scene : World::Current().scenes())
    if (!scene->persistent) ++count;
  return count;
}

}  // namespace engine
