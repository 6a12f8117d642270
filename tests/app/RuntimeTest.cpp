// The runtime's frame loops: quit signals, and which headless frames get drawn.

#include <gtest/gtest.h>

#include <signal.h>

#include <SDL.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <vector>

#include "TestWorld.h"
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneRegistry.h"

namespace {

// Sends itself `signal` during frame `frame`; another one when the quit handlers run, if asked.
class SignalSender final : public engine::Component {
 public:
  // Frames count from 1, because the counter goes up before it is compared. The default 0 for the
  // second signal means none is sent, as no real signal has that number.
  SignalSender(std::uint64_t frame, int signal, int onQuit = 0)
      : frame_(frame), signal_(signal), onQuit_(onQuit) {}
  int quits = 0;
  std::uint64_t framesSeen = 0;

 protected:
  // The signal arrives inside a frame: raise returns after the handler has run, so the rest of
  // this frame still follows. The test for equality sends it once, however many frames come after.
  void OnUpdate() override {
    ++framesSeen;
    if (framesSeen == frame_) raise(signal_);
  }
  // The count goes up before the raise, because the second signal may end the process here and
  // nothing after it would run.
  void OnApplicationQuit() override {
    ++quits;
    if (onQuit_) raise(onQuit_);
  }

 private:
  std::uint64_t frame_;
  int signal_, onQuit_;
};

// Set again each time the scene is built, so it points at the newest sender. The tests read it
// while the runtime that built the scene is still alive.
SignalSender* g_sender = nullptr;

// The builder runs later, when the runtime starts the scene, so it captures its arguments by
// value. Tests register the same name again with other values before each start.
void RegisterSignalScene(std::uint64_t frame, int signal, int onQuit = 0) {
  engine::SceneRegistry::Register("SignalScene", [=] {
    g_sender =
        &engine::GameObject::Create("sender").AddComponent<SignalSender>(frame, signal, onQuit);
  });
}

engine::RuntimeOptions Headless(const std::string& scene, bool drawLastFrame = false) {
  engine::RuntimeOptions options;
  options.headless = true;
  options.startScene = scene;
  options.drawLastFrame = drawLastFrame;
  return options;
}

TEST(QuitSignal, EndsTheFrameInProgressThenTheLoop) {
  // A test runner under nohup passes on an ignored SIGHUP, and the runtime leaves an ignored
  // signal ignored. Without this reset the window loop below would have nothing to end it.
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::signal(signal, SIG_DFL);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    for (bool window : {false, true}) {
      SCOPED_TRACE(testing::Message() << "signal " << signal << (window ? ", window loop" : ""));
      RegisterSignalScene(5, signal);
      engine::Runtime runtime(Headless("SignalScene"));
      ASSERT_TRUE(runtime.Start());
      // The window loop has no frame limit, so the quit request alone ends it. The limit of 1000
      // is far above 5, so stopping at 5 shows that the signal ended that loop too.
      if (window)
        runtime.RunUntilQuit();
      else
        runtime.RunFrames(1000, 1.f / 60.f);
      EXPECT_EQ(runtime.framesRun(), 5u);
      EXPECT_EQ(g_sender->framesSeen, 5u) << "the frame in progress ran to its end";
      EXPECT_TRUE(runtime.world().quitRequested());
      EXPECT_EQ(g_sender->quits, 0) << "the quit handlers run when the caller quits";
      runtime.Quit();
      EXPECT_EQ(g_sender->quits, 1);
    }
  }
}

// The disposition is set before the runtime starts, since it is what the runtime finds at start
// that counts. All 20 frames then run, although the signal is raised in frame 5.
TEST(QuitSignal, OneIgnoredWhenTheGameStartedStaysIgnored) {
  ::signal(SIGHUP, SIG_IGN);  // as nohup leaves it
  RegisterSignalScene(5, SIGHUP);
  engine::Runtime runtime(Headless("SignalScene"));
  ASSERT_TRUE(runtime.Start());
  EXPECT_EQ(runtime.RunFrames(20, 1.f / 60.f), 20u);
  EXPECT_FALSE(runtime.world().quitRequested());
}

// The body runs in a child process. SIGTERM in frame 3 ends the loop, then Quit calls the handler
// that raises SIGINT, and the expected status is 128 + 2 = 130. Reaching the final exit would give
// 0 and fail the test.
TEST(QuitSignalDeathTest, ASecondOneDuringTheQuitEndsTheProcessWithItsNumber) {
  EXPECT_EXIT(
      {
        RegisterSignalScene(3, SIGTERM, SIGINT);
        engine::Runtime runtime(Headless("SignalScene"));
        if (runtime.Start()) {
          runtime.RunFrames(1000, 1.f / 60.f);
          runtime.Quit();
        }
        std::exit(0);
      },
      testing::ExitedWithCode(128 + SIGINT), "");
}

// The child reports 0 only when the quit handler ran exactly once, so a failed start, a skipped
// handler or a repeated one gives 1. Death by the signal itself is no normal exit and fails as
// well.
TEST(QuitSignalDeathTest, ARepeatedTerminationOrHangUpDuringTheQuitChangesNothing) {
  for (int second : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(second));
    EXPECT_EXIT(
        {
          RegisterSignalScene(3, SIGTERM, second);
          engine::Runtime runtime(Headless("SignalScene"));
          if (runtime.Start()) {
            runtime.RunFrames(1000, 1.f / 60.f);
            runtime.Quit();
          }
          std::exit(g_sender && g_sender->quits == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
  }
}

class HeadlessDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    content::RegisterAll();
    engine::Application::SetPersistentDataPath(data_.path());
  }

  // The pixels of the last frame of `frames` frames of `scene`, drawn every frame or only last.
  std::vector<Uint8> LastFrame(const std::string& scene, std::uint64_t frames, bool drawEvery) {
    // The last frame is asked for in both modes, so the one difference between the two runs is
    // whether the earlier frames are drawn.
    engine::Runtime runtime(Headless(scene, /*drawLastFrame=*/true));
    if (!runtime.Start()) return {};
    auto& render = runtime.world().Get<engine::RenderSystem>();
    if (drawEvery) render.setDrawing(true);
    runtime.RunFrames(frames, 1.f / 60.f);
    EXPECT_EQ(render.framesDrawn(), drawEvery ? frames : 1u);
    const SDL_Surface* surface = render.surface();
    if (!surface) return {};
    const auto* pixels = static_cast<const Uint8*>(surface->pixels);
    // The pixels are copied because the surface belongs to the runtime, which ends with this
    // method. A row takes pitch bytes, which may include padding, and the cast keeps the product
    // from overflowing an int.
    return std::vector<Uint8>(pixels,
                              pixels + static_cast<std::ptrdiff_t>(surface->pitch) * surface->h);
  }

  testing_support::TempDir data_;
};

TEST_F(HeadlessDrawing, OnlyTheFrameAskedForIsDrawn) {
  for (bool drawLastFrame : {false, true}) {
    SCOPED_TRACE(drawLastFrame ? "last frame asked for" : "no frame asked for");
    engine::Runtime runtime(Headless("RenderDemo", drawLastFrame));
    ASSERT_TRUE(runtime.Start());
    runtime.RunFrames(20, 1.f / 60.f);
    const auto& render = runtime.world().Get<engine::RenderSystem>();
    EXPECT_EQ(render.framesDrawn(), drawLastFrame ? 1u : 0u);
    EXPECT_EQ(render.lastDrawnFrame(), drawLastFrame ? 20u : 0u);
  }
}

TEST_F(HeadlessDrawing, TheLastFrameLooksAsWhenEveryFrameIsDrawn) {
  for (auto [scene, frames] :
       {std::pair{"RenderDemo", 40}, std::pair{"SinglePlayer", 300}, std::pair{"AdsDemo", 90}}) {
    SCOPED_TRACE(scene);
    const std::vector<Uint8> every = LastFrame(scene, frames, true);
    const std::vector<Uint8> last = LastFrame(scene, frames, false);
    // Two runs that failed would both return nothing and compare equal, so an empty picture has to
    // fail first.
    ASSERT_FALSE(every.empty());
    EXPECT_TRUE(every == last);
  }
}

// The run asks for 100 frames but the signal makes frame 4 the last, which is known only once that
// frame is under way. Choosing the frame to draw from the count alone would leave nothing for the
// screenshot.
TEST_F(HeadlessDrawing, ARunCutShortDrawsItsLastFrameForTheScreenshot) {
  RegisterSignalScene(4, SIGTERM);
  engine::Runtime runtime(Headless("SignalScene", /*drawLastFrame=*/true));
  ASSERT_TRUE(runtime.Start());
  runtime.RunFrames(100, 1.f / 60.f);
  ASSERT_EQ(runtime.framesRun(), 4u);
  std::string error;
  const std::filesystem::path picture = data_.path() / "cut-short.png";
  EXPECT_TRUE(runtime.SaveScreenshot(picture.string(), error)) << error;
  EXPECT_TRUE(std::filesystem::exists(picture));
  EXPECT_EQ(runtime.world().Get<engine::RenderSystem>().lastDrawnFrame(), 4u);
}

}  // namespace
