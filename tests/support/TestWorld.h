#pragma once
// A world for tests: headless, seeded, stepped with a fixed frame time; the log is captured.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace testing_support {

constexpr float kFrame = 1.f / 60.f;

class TestWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `frames` frames of `dt` seconds.
  void Step(int frames = 1, float dt = kFrame);

  engine::World& world() { return *world_; }
  // How many root objects of every loaded scene carry this name.
  int CountRootsNamed(const std::string& name);
  engine::GameObject& Make(const std::string& name = "object") {
    return engine::GameObject::Create(name);
  }

  engine::LogCapture log_;
  Journal journal_;  // outlives the world, so hooks run at teardown can still write to it
  std::unique_ptr<engine::World> world_;
};

// A fresh empty folder under the system's temporary folder, removed when it goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The folder of shared test files.
std::filesystem::path FixturePath(const std::string& relative);

}  // namespace testing_support
