// The font file is an asset like the others: what stands in its place is refused at once.

#include <filesystem>
#include <fstream>

#include <SDL_ttf.h>

#include "FifoGuard.h"
#include "TestWorld.h"
#include "engine/app/Resources.h"
#include "engine/ui/FontCache.h"

namespace testing_support {
namespace {

// Points the asset root at an empty temporary folder, so each test decides what stands at the
// font's path.
class FontFile : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    std::filesystem::create_directories(dir_.path() / "fonts");
    engine::Resources::SetAssetRoot(dir_.path());
  }
  // The root is set by a static call rather than on the world, so it is put back by hand. The
  // folder itself goes later, with the fixture.
  void TearDown() override {
    engine::Resources::ResetAssetRoot();
    TestWorld::TearDown();
  }
  std::filesystem::path Bundled() const { return dir_.path() / "fonts" / "DejaVuSans.ttf"; }
  TempDir dir_;
};

TEST_F(FontFile, APipeOrADeviceInItsPlaceFailsAtOnceWithOneLine) {
  {
    FifoGuard pipe(Bundled());
    engine::FontCache fonts(/*available=*/true);
    EXPECT_EQ(fonts.Get(16), nullptr);
    EXPECT_EQ(fonts.Get(24), nullptr);
    EXPECT_FALSE(pipe.Release()) << "the font was waited for on the pipe";
    // Two sizes were asked for and both failed, yet only one line may be logged.
    ASSERT_EQ(log_.texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log_.Contains("not a regular file"));
  }
  std::filesystem::remove(Bundled());
  std::filesystem::create_symlink("/dev/zero", Bundled());
  // The pipe's error has the same words and would satisfy the check below by itself.
  log_.Clear();
  engine::FontCache fonts(/*available=*/true);
  EXPECT_EQ(fonts.Get(16), nullptr);
  EXPECT_TRUE(log_.Contains("not a regular file"));
}

TEST_F(FontFile, EverySizeOpensFromTheOneRead) {
  const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(system)) GTEST_SKIP() << "no DejaVu Sans on this machine";
  std::filesystem::copy_file(system, Bundled());
  ASSERT_EQ(TTF_Init(), 0);
  {
    // The inner block ends the cache before TTF_Quit, so nothing it holds outlives the library.
    engine::FontCache fonts(/*available=*/true);
    TTF_Font* small = fonts.Get(12);
    ASSERT_NE(small, nullptr);
    // What the file holds later does not matter: the bytes read first serve every size.
    std::filesystem::remove(Bundled());
    std::ofstream(Bundled()) << "not a font";
    TTF_Font* large = fonts.Get(40);
    ASSERT_NE(large, nullptr);
    // Compares the two heights to show that the second font has its own size and is not the first
    // handed out again.
    EXPECT_LT(TTF_FontHeight(small), TTF_FontHeight(large));
  }
  TTF_Quit();
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace testing_support
