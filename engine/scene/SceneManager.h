#pragma once
// Loading and unloading scenes by name in the current world. A load or unload asked for
// during a frame takes effect after that frame, so handlers of the current frame still find
// the old scene's objects in place.

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

class SceneManager {
 public:
  static std::shared_ptr<SceneOperation> LoadScene(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<SceneOperation> UnloadScene(const std::string& name);
  static Scene& GetActiveScene();
  static int sceneCount();
};

}  // namespace engine
