/*
 * Builds a new headless world for each test, steps it by whole frames and destroys it at teardown.
 * Beside the world come scratch folders with random names and paths into the fixture folder.
 */
#include "TestWorld.h"

#include <random>

#include "content/GameSounds.h"
#include "engine/app/Application.h"
#include "engine/core/Transform.h"

namespace testing_support {

void TestWorld::SetUp() {
  content::GameSounds::Register();  // the game's clips, as its start-up adds them
  engine::Application::SetHeadless(true);
  world_ = std::make_unique<engine::World>();
}

void TestWorld::TearDown() {
  world_.reset();
}

int TestWorld::CountRootsNamed(const std::string& name) {
  int n = 0;
  for (const auto& scene : world_->scenes())
    for (auto* root : scene->roots) n += root->gameObject().name() == name;
  return n;
}

void TestWorld::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) world_->Frame(dt);
}

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  // create_directory returns false when the folder is already there, so a name in use just draws
  // another number; other failures throw and end the loop.
  for (;;) {
    path_ = base / ("nockout-test-" + std::to_string(rd()));
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  // With an error code, a failed removal cannot throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path FixturePath(const std::string& relative) {
  return std::filesystem::path(NOCKOUT_TEST_FIXTURES) / relative;
}

}  // namespace testing_support
