/*
 * Lets a test check the order of component hooks and act from inside one. Each hook writes its
 * entry first and then runs the callback of its kind, if set, so whatever the callback sets off is
 * journalled after the hook itself. Recorders sharing one journal show their order relative to
 * each other.
 */
#pragma once
// A component that writes each hook it receives into a shared journal, e.g. "a.enable".

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  Recorder(Journal& j, std::string l) : journal(&j), label(std::move(l)) {}
  // Not owned: the journal must outlive the recorder, whose "destroy" entry may come as late as
  // the end of the world. Null turns the notes off, but the callbacks still run.
  Journal* journal = nullptr;
  std::string label = "r";
  std::function<void(Recorder&)> onCreate, onEnable, onDisable, onStart, onUpdate;

  void Note(const std::string& what) {
    if (journal) journal->push_back(label + "." + what);
  }

 protected:
  void OnCreate() override {
    Note("create");
    if (onCreate) onCreate(*this);
  }
  void OnEnable() override {
    Note("enable");
    if (onEnable) onEnable(*this);
  }
  void OnDisable() override {
    Note("disable");
    if (onDisable) onDisable(*this);
  }
  void OnStart() override {
    Note("start");
    if (onStart) onStart(*this);
  }
  void OnUpdate() override {
    Note("update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDestroy() override { Note("destroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { Note("quit"); }
};

inline Recorder& AddRecorder(engine::GameObject& go, Journal& journal, std::string label) {
  return go.AddComponent<Recorder>(journal, std::move(label));
}

}  // namespace testing_support
