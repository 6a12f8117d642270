#pragma once
// Builds scenes from their recipes (SceneRegistry) into a world and unloads them: at once, or
// at the end of the frame that asked, so handlers of that frame still find the old scene's
// objects in place. One per world, made on first use.
//
// A recipe runs inside a build with the new scene active, so every root it makes lands there
// and nothing of it wakes before it is done. One that fails (throws) leaves the loaded scenes
// as they were; a single load unloads the old scenes only once the new one is built, and only
// then does the new one wake.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/core/World.h"

namespace engine {

// The progress of a requested scene load or unload.
struct SceneOperation {
  std::string sceneName;
  bool isDone = false;
  bool succeeded = false;
};

class SceneLoader final : public Subsystem {
 public:
  SubsystemOrder order() const override { return SubsystemOrder::Scenes; }

  std::shared_ptr<SceneOperation> RequestLoad(const std::string& name, LoadSceneMode mode);
  std::shared_ptr<SceneOperation> RequestUnload(const std::string& name);
  // False when no recipe has that name or the recipe failed.
  bool LoadNow(const std::string& name, LoadSceneMode mode);

  // The requested loads, in order; loads asked for meanwhile wait for the next frame.
  void EndOfFrame() override;

 private:
  struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    bool unload;
    std::shared_ptr<SceneOperation> op;
  };

  void Load(const std::string& name, LoadSceneMode mode, SceneOperation* op);
  void Unload(const std::string& name, SceneOperation& op);

  std::vector<PendingLoad> pending_;
};

}  // namespace engine
