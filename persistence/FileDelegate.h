#pragma once
// The lifecycle hub of the save-file layer: turns the application's pause, resume and quit
// notifications and the back key into static events, and remembers which save files this run
// opened. Made lazily (VoFile::Open calls Initialize) on an object that survives scene loads.
//
// Each event starts with a handler that does nothing, so none is ever empty. Subscribing and
// unsubscribing are atomic and may happen on any thread; handlers run in subscription order.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/WorldLocal.h"
#include "foundation/VoMonoSingleton.h"

class FileDelegate : public VoMonoSingleton<FileDelegate> {
 public:
  // `status`: true when the application is being paused, false when it resumes.
  struct OnPause : engine::Event<void(bool status)> {
    OnPause();
  };
  struct OnBack : engine::Event<void()> {
    OnBack();
  };
  struct OnQuit : engine::Event<void()> {
    OnQuit();
  };

  // Per world: a new world is a new run, whose records and handlers start over.
  inline static engine::WorldLocalEvent<void(bool), OnPause> onPause;
  inline static engine::WorldLocalEvent<void(), OnBack> onBack;
  inline static engine::WorldLocalEvent<void(), OnQuit> onQuit;

  // Full paths of the save files opened in this run, in the order first opened; no path twice.
  inline static engine::WorldLocal<std::vector<std::string>> openedFiles;

  // Creates the hub (logging its line) when there is none.
  static void Initialize();
  // Appends `path` to openedFiles; false when it is there already.
  static bool Register(const std::string& path);

 protected:
  void OnUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};
