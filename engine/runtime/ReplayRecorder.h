#pragma once
// Records a run into a replay file (ReplayFile.h) as it plays: the header when it begins, then
// after every frame the frame's time (where it changed) and each input and lifecycle event the
// frame applied, whoever queued it (the platform, the bot, a test). Lines go to the file frame
// by frame, so a run that dies still leaves what it played up to there.
//
//   auto recorder = ReplayRecorder::Create("run.replay", error);   // before the run starts
//   recorder->Begin(header, runtime);                               // after Runtime::Start
//   ... run frames ...
//   recorder->Finish(error);                                        // the end line

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/ReplayFile.h"

namespace engine {

class Runtime;

class ReplayRecorder {
 public:
  // Creates the file at `path`, or empties the regular file there (a link to one is
  // followed); anything else is refused untouched. nullptr, with `error` set, when it cannot.
  static std::unique_ptr<ReplayRecorder> Create(const std::filesystem::path& path,
                                                std::string& error);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Writes the header and records every frame `runtime` runs from now on.
  void Begin(const ReplayHeader& header, Runtime& runtime);
  // Called by the runtime after each frame.
  void FrameDone(std::uint64_t frame, float dt);
  // Writes the end line, stops recording and closes the file; false, with `error` saying why,
  // when any write failed. Finish (or destroy) the recorder before its runtime.
  bool Finish(std::string& error);

 private:
  explicit ReplayRecorder(int fd) : fd_(fd) {}
  void Write(const std::string& bytes);
  void Detach();

  int fd_ = -1;
  Runtime* runtime_ = nullptr;
  std::string pending_;  // the events of the frame under way
  std::string lines_;    // what a frame writes
  float lastDt_ = -1.f;  // no frame time written yet
  std::string error_;    // the first write that failed
};

}  // namespace engine
