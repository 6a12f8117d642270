// A run recorded as it plays replays to the same match: a window's run, with a person's input
// and frame times that wander, replayed headless by the game ends with the same summary and
// pose hash, and leaves the player's save alone.

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "app/Summary.h"
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/runtime/InputScript.h"
#include "engine/runtime/Platform.h"
#include "engine/runtime/ReplayRecorder.h"
#include "engine/runtime/Runtime.h"
#include "persistence/GameData.h"

namespace {

namespace fs = std::filesystem;
using engine::InputEvent;

// Stands in for a window: not headless, so every frame is drawn and sound is made, as in a
// window, but it brings no input of its own.
class ScriptedWindow final : public engine::Platform {
 public:
  bool headless() const override { return false; }
  void PollEvents(engine::World&) override {}
};

// Ten seconds of a person at a window: frames whose length wanders between 12 and 24 ms,
// drags with the mouse that fire at the computer, a window resized and the game sent to the
// background and back.
engine::InputScript PersonAtAWindow() {
  constexpr std::uint64_t kFrames = 600;
  engine::InputScript script;
  engine::RandomGenerator random(5);
  for (std::uint64_t frame = 1; frame <= kFrames; ++frame) {
    script.SetFrameTime(frame, random.Range(0.012f, 0.024f));
    const std::uint64_t drag = frame % 80;  // one drag every 80 frames, from frame 40 on
    if (frame >= 40 && drag == 40) script.Add(frame, InputEvent::MouseDown({760.f, 430.f}));
    if (frame >= 40 && drag > 40 && drag < 70) {
      const float k = static_cast<float>(drag - 40) / 30.f;
      script.Add(frame, InputEvent::MouseMove({760.f - 220.f * k, 430.f - 140.f * k}));
    }
    if (frame >= 40 && drag == 70) script.Add(frame, InputEvent::MouseUp({540.f, 290.f}));
    if (frame == 300) script.Add(frame, InputEvent::Resize(1366, 768));
    if (frame == 350) script.Add(frame, engine::World::AppEvent::Pause);
    if (frame == 380) script.Add(frame, engine::World::AppEvent::Resume);
  }
  script.setFrames(kFrames);
  return script;
}

struct Output {
  int status = -1;
  std::string lastLine;
};

Output RunGame(const std::string& arguments, const fs::path& dataFolder) {
  setenv("NOCKOUT_DATA_DIR", dataFolder.c_str(), 1);
  Output out;
  FILE* pipe = popen((std::string(NOCKOUT_BINARY) + " " + arguments + " 2>&1").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  std::string line;
  while (fgets(buffer, sizeof buffer, pipe)) {
    line += buffer;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      if (!line.empty()) out.lastLine = line;
      line.clear();
    }
  }
  const int status = pclose(pipe);
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

// The summary without what says how this run ran rather than what it played.
nlohmann::ordered_json Played(nlohmann::ordered_json summary) {
  summary.erase("headless");
  summary.erase("saved");
  return summary;
}

TEST(Replay, AWindowRunWithAPersonsInputReplaysHeadlessToTheSameSummary) {
  content::RegisterAll();
  testing_support::TempDir work;
  const fs::path file = work.path() / "window.replay";
  engine::Application::SetPersistentDataPath(work.path() / "window-save");

  nlohmann::ordered_json recorded;
  {
    engine::RuntimeOptions options;
    options.startScene = "SinglePlayer";
    options.seed = 11;
    options.platform = [] { return std::make_unique<ScriptedWindow>(); };
    // As the game does: the progress record opens before the first scene.
    options.prepareWorld = [](engine::World&) { GameData::instance(); };
    engine::Runtime runtime(options);
    ASSERT_TRUE(runtime.Start());
    std::string error;
    std::unique_ptr<engine::ReplayRecorder> recorder = engine::ReplayRecorder::Create(file, error);
    ASSERT_TRUE(recorder) << error;
    engine::ReplayHeader header;
    header.seed = 11;
    header.scene = "SinglePlayer";
    recorder->Begin(header, runtime);
    EXPECT_EQ(runtime.RunScript(PersonAtAWindow()), 600u);
    runtime.Quit();
    ASSERT_TRUE(recorder->Finish(error)) << error;
    recorded = app::SummaryOf(runtime, 11, false);
  }
  EXPECT_FALSE(recorded["headless"].get<bool>());

  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\nplayer person\n"), std::string::npos) << text.substr(0, 400);
  EXPECT_NE(text.find(" mouse-down 0 760 430\n"), std::string::npos);
  EXPECT_NE(text.find(" resize 1366 768\n"), std::string::npos);
  EXPECT_NE(text.find("\n350 pause\n"), std::string::npos);
  EXPECT_NE(text.find("\nend 600\n"), std::string::npos);

  const fs::path save = work.path() / "replay-save";
  fs::create_directories(save);
  const Output replay = RunGame("--replay '" + file.string() + "' --headless --quiet", save);
  ASSERT_EQ(replay.status, 0) << replay.lastLine;
  const nlohmann::ordered_json replayed = nlohmann::ordered_json::parse(replay.lastLine);
  EXPECT_TRUE(replayed["headless"].get<bool>());
  EXPECT_EQ(Played(replayed).dump(), Played(recorded).dump());
  // The replay played on a record of its own: the player's save folder is as it was.
  EXPECT_TRUE(fs::is_empty(save));

  // The person's drags are what made that match: without them it ends elsewhere.
  std::string handsOff;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.find(" mouse-") == std::string::npos) handsOff += line + "\n";
  const fs::path still = work.path() / "hands-off.replay";
  std::ofstream(still) << handsOff;
  const Output idle = RunGame("--replay '" + still.string() + "' --headless --quiet", save);
  ASSERT_EQ(idle.status, 0) << idle.lastLine;
  EXPECT_NE(nlohmann::ordered_json::parse(idle.lastLine)["poseHash"], replayed["poseHash"]);
}

}  // namespace
