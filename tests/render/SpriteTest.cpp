/*
 * Draws squares, bars and lines and reads pixels back to check materials, draw order, overlays and
 * screenshots. Materials are looked up by name, either from JSON files under a temporary asset
 * root or from code, and sprites share them until one asks for its own instance. Screenshots save
 * the last drawn frame, so a step comes before each save. The test of a full disk lowers a limit
 * of the whole process and therefore runs its save in a child.
 */
#include <csignal>
#include <fstream>

#include <sys/resource.h>

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "engine/app/AtomicFile.h"
#include "engine/app/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

namespace testing_support {
namespace {

using engine::Color;
using engine::Material;

// From here on in this process, a write past `bytes` fails with EFBIG instead of a signal.
void LimitFileSize(rlim_t bytes) {
  // The default action of SIGXFSZ ends the process; once it is ignored, the write returns an error
  // that the code under test can handle.
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit {};
  // The hard limit goes down too, and a process without privileges cannot raise it again, so call
  // this only in a process about to exit.
  limit.rlim_cur = limit.rlim_max = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

// A bar 8 units wide centred on the origin spans pixels 40..120.
TEST_F(RenderTest, FillPropertyDrawsPartOfTheBar) {
  auto& bar = Square({0.f, 0.f, 0.f}, Color::White(), {8.f, 1.f});
  bar.setColor(Color::Red());
  // A quarter of the bar's 80 pixels is 20, so the fill runs from 40 to 60: 58 is lit and 62 is
  // not.
  bar.material().SetFloat("_Fill", 0.25f);
  Step();
  EXPECT_EQ(Pixel(42, 45), kRed);
  EXPECT_EQ(Pixel(58, 45), kRed);
  EXPECT_EQ(Pixel(62, 45), kBlack);
  EXPECT_EQ(Pixel(100, 45), kBlack);

  // At zero even the leftmost part stays dark, and at one the fill reaches 118, just short of the
  // bar's end at 120.
  bar.material().SetFloat("_Fill", 0.f);
  EXPECT_EQ(PixelAfterFrame(42, 45), kBlack);
  bar.material().SetFloat("_Fill", 1.f);
  EXPECT_EQ(PixelAfterFrame(118, 45), kRed);
}

TEST_F(RenderTest, FadePropertyScalesAlpha) {
  auto& sprite = Square({0.f, 0.f, 0.f}, Color::White());
  // White at half alpha over the black background gives 255 * 0.5, about 128; the tolerance allows
  // for rounding.
  sprite.material().SetFloat("_Fade", 0.5f);
  engine::Color32 c = PixelAfterFrame(80, 45);
  EXPECT_NEAR(c.r, 128, 2);
}

TEST_F(RenderTest, DisabledRendererOrSwitchedOffObjectDrawsNothing) {
  auto& a = Square({-2.f, 0.f, 0.f}, Color::Red());
  auto& b = Square({2.f, 0.f, 0.f}, Color::Red());
  // Two separate switches are tried: one on the renderer alone, the other on the whole object.
  a.setEnabled(false);
  b.gameObject().SetActive(false);
  Step();
  EXPECT_EQ(Pixel(60, 45), kBlack);
  EXPECT_EQ(Pixel(100, 45), kBlack);
  a.setEnabled(true);
  EXPECT_EQ(PixelAfterFrame(60, 45), kRed);
}

TEST_F(RenderTest, ChangingASharedMaterialChangesEverySpriteUsingIt) {
  Material& team = Material::Shared("Team");
  EXPECT_EQ(&Material::Shared("Team"), &team);
  team.setColor(Color::Green());
  auto& a = Square({-2.f, 0.f, 0.f}, Color::White());
  auto& b = Square({2.f, 0.f, 0.f}, Color::White());
  a.setSharedMaterial(&team);
  b.setSharedMaterial(&team);
  // The colour changes after both sprites were given the material, so they must read it when drawn
  // and not keep a copy from the assignment.
  team.setColor(Color::Blue());
  Step();
  EXPECT_EQ(Pixel(60, 45), (engine::Color32{0, 0, 255, 255}));
  EXPECT_EQ(Pixel(100, 45), (engine::Color32{0, 0, 255, 255}));
  // An instance leaves the shared one alone.
  b.material().setColor(Color::Red());
  Step();
  // Asking for b's material gave b an instance of its own, so the red reaches b only, while a and
  // the shared material stay blue.
  EXPECT_EQ(Pixel(60, 45), (engine::Color32{0, 0, 255, 255}));
  EXPECT_EQ(Pixel(100, 45), kRed);
  EXPECT_EQ(team.color(), Color::Blue());
}

TEST_F(RenderTest, SharedMaterialIsReadFromItsAsset) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "resources" / "materials");
  // The stream is a temporary that closes at the end of this statement, so the whole file is on
  // disk before the material is asked for.
  std::ofstream(dir.path() / "resources" / "materials" / "Shield.json")
      << R"({"color": "#00ff0080", "floats": {"_Fade": 0.25}})";
  engine::Resources::SetAssetRoot(dir.path());
  Material& shield = Material::Shared("Shield");
  // The last two hex digits are the alpha: 80 is 128.
  EXPECT_EQ(engine::ToColor32(shield.color()), (engine::Color32{0, 255, 0, 128}));
  EXPECT_FLOAT_EQ(shield.GetFloat("_Fade"), 0.25f);
  EXPECT_EQ(Material::Shared("Plain").color(), Color::White());  // no asset: white, no error
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
}

// Asked for in the middle of play (a pool filling up), a broken material file is one error
// line and a usable material, never a failure that ends what asked for it.
TEST_F(RenderTest, ABrokenMaterialFileIsLoggedAndTheMaterialStillUsable) {
  TempDir dir;
  const std::filesystem::path folder = dir.path() / "resources" / "materials";
  std::filesystem::create_directories(folder);
  // Three ways to fail: 1e400 is too large even for a double, 1e39 fits a double but exceeds a
  // float's largest value of about 3.4e38, and a word is no number at all.
  std::ofstream(folder / "Huge.json") << R"({"color": "#00ff00", "floats": {"_Fade": 1e400}})";
  std::ofstream(folder / "Wide.json") << R"({"color": "#00ff00", "floats": {"_Fade": 1e39}})";
  std::ofstream(folder / "Worded.json") << R"({"floats": {"_Fade": "half"}})";
  engine::Resources::SetAssetRoot(dir.path());
  for (const char* name : {"Huge", "Wide", "Worded"}) {
    SCOPED_TRACE(name);
    // Clearing the log for each name makes the count of one error belong to this file alone.
    log_.Clear();
    // If the call throws, the pointer stays null and the assertion below stops the test before
    // anything reads through it.
    Material* material = nullptr;
    EXPECT_NO_THROW(material = &Material::Shared(name));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->name(), name);
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log_.Contains((folder / (std::string(name) + ".json")).string()));
  }
}

TEST_F(RenderTest, AMaterialWithoutAnAssetIsNamedInOneWarning) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "resources" / "materials");
  engine::Resources::SetAssetRoot(dir.path());
  auto& sprite = Square({0.f, 0.f, 0.f}, Color::White());
  // The same name is asked for in three frames, as code that sets its material on each frame would
  // do; the warning must not repeat.
  for (int frame = 0; frame < 3; ++frame) {
    sprite.setSharedMaterial(&Material::Shared("Skin"));
    Step();
  }
  EXPECT_EQ(log_.texts(engine::LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(log_.Contains("'Skin'"));
  EXPECT_TRUE(log_.Contains((dir.path() / "resources" / "materials" / "Skin.json").string()));
  // One defined in code needs no asset.
  Material::DefineShared(nlohmann::json{{"name", "Coded"}, {"color", "#ff0000"}});
  // The count is still the one warning about Skin, so defining a material in code added none.
  EXPECT_EQ(log_.texts(engine::LogLevel::Warning).size(), 1u);
}

TEST_F(RenderTest, SortingLayerThenOrderThenDepthDecideWhatIsOnTop) {
  struct Case {
    int layerA, orderA;
    float zA;
    int layerB, orderB;
    float zB;
    bool aOnTop;
  };
  // Each row sets the earlier keys equal so that the next one decides, except the first, where
  // layer 1 with order 0 must beat layer 0 with order 5. The last row swaps the depths, so a
  // result that always favours a cannot pass.
  const Case cases[] = {
      {1, 0, 0.f, 0, 5, 0.f, true},   // layer beats order
      {0, 2, 0.f, 0, 1, 0.f, true},   // order
      {0, 0, -1.f, 0, 0, 1.f, true},  // nearer (smaller z) on top
      {0, 0, 1.f, 0, 0, -1.f, false},
  };
  auto& a = Square({0.f, 0.f, 0.f}, Color::Red());
  auto& b = Square({0.f, 0.f, 0.f}, Color::Blue());
  // The two sprites are reused, so each pass sets all three keys on both; one left out would carry
  // over from the row before. They cover the same pixels, and red at 255 means a is on top.
  for (const Case& c : cases) {
    a.setSortingLayer(c.layerA);
    a.setSortingOrder(c.orderA);
    a.transform().setPosition({0.f, 0.f, c.zA});
    b.setSortingLayer(c.layerB);
    b.setSortingOrder(c.orderB);
    b.transform().setPosition({0.f, 0.f, c.zB});
    EXPECT_EQ(PixelAfterFrame(80, 45).r == 255, c.aOnTop)
        << c.layerA << " " << c.orderA << " " << c.zA;
  }
}

TEST_F(RenderTest, LineStripRunsFromStartToEndColour) {
  engine::GameObject& go = Make("line");
  auto& line = go.AddComponent<engine::LineRenderer>();
  line.SetPositions({{-6.f, 0.f, 0.f}, {6.f, 0.f, 0.f}});
  line.startWidth = line.endWidth = 0.4f;
  line.startColor = Color::Red();
  line.endColor = Color::Blue();
  Step();
  // The line spans pixels 20 to 140, so these two points lie 2 px inside its ends, where the blend
  // is still almost pure red or blue.
  EXPECT_GT(Pixel(22, 45).r, 240);
  EXPECT_GT(Pixel(138, 45).b, 240);
  EXPECT_EQ(Pixel(80, 40), kBlack);  // 5 px off the line, width 4 px
  // Local space follows the object.
  line.useWorldSpace = false;
  // Two units up moves the line from row 45 to row 25. Its middle is half red and half blue, so
  // red is near 128 there, hence the bound of 100.
  go.transform().setPosition({0.f, 2.f, 0.f});
  EXPECT_EQ(PixelAfterFrame(80, 45), kBlack);
  EXPECT_GT(Pixel(80, 25).r, 100);
}

TEST_F(RenderTest, ScreenshotSavesTheLastFrame) {
  Square({2.f, 1.f, 0.f}, Color::Red());
  Step();
  TempDir dir;
  const std::string path = (dir.path() / "frame.png").string();
  std::string error;
  ASSERT_TRUE(world().Get<engine::RenderSystem>().SaveScreenshot(path, error)) << error;
  // The picture is read back with SDL_image, so the file has to be one that a separate decoder
  // accepts. The surface belongs to the caller and is freed below.
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, kWidth);
  EXPECT_EQ(png->h, kHeight);
  SDL_FreeSurface(png);

  // The parent folders do not exist, so the save has to fail and give a reason.
  EXPECT_FALSE(world().Get<engine::RenderSystem>().SaveScreenshot(
      (dir.path() / "no" / "such" / "x.png").string(), error));
  EXPECT_FALSE(error.empty());
}

TEST_F(RenderTest, AScreenshotIsNeverWrittenIntoAnythingButARegularFile) {
  Square({2.f, 1.f, 0.f}, Color::Red());
  Step();
  TempDir dir;
  // Writes to /dev/full fail for lack of space, so the error text matters: it shows that the
  // target was refused for its kind and not because a write failed.
  std::filesystem::create_symlink("/dev/full", dir.path() / "full.png");
  std::filesystem::create_directories(dir.path() / "folder.png");
  for (const char* name : {"full.png", "folder.png"}) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(
        world().Get<engine::RenderSystem>().SaveScreenshot((dir.path() / name).string(), error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  }
  // A finished file renamed over the path would have replaced the link, so finding it still there
  // shows that the refusal left the target alone.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "full.png"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder.png"));
}

// A disk that fills up part-way (the size limit fails write() as ENOSPC would, for root too):
// the run says so and leaves no half-written picture.
TEST_F(RenderTest, AScreenshotOnAFullDiskFailsAndLeavesNothing) {
  Square({2.f, 1.f, 0.f}, Color::Red());
  Step();
  TempDir dir;
  const std::filesystem::path path = dir.path() / "frame.png";
  auto& render = world().Get<engine::RenderSystem>();
  // The block runs in a child process, which keeps the size limit and the ignored signal out of
  // the other tests. A PNG's signature and header chunk alone take 8 + 25 = 33 bytes, so no
  // picture fits in 32. The exit code is 0 only if the save failed, gave an error and left neither
  // the picture nor a temporary file.
  EXPECT_EXIT(
      {
        LimitFileSize(32);
        std::string error;
        const bool saved = render.SaveScreenshot(path.string(), error);
        const bool nothing =
            !std::filesystem::exists(path) && engine::AtomicFile::TemporaryFilesFor(path).empty();
        std::_Exit(!saved && nothing && !error.empty() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(RenderTest, OverlaysDrawAfterTheWorldInOrder) {
  // At 200 x 100 pixels the square covers the whole screen, so a pixel that is not red must come
  // from an overlay.
  Square({0.f, 0.f, 0.f}, Color::Red(), {20.f, 10.f});
  auto& render = world().Get<engine::RenderSystem>();
  // The overlay with the higher order is added first, so blue on top shows that the order number
  // decides and not the order of adding.
  auto blue = render.AddOverlay(
      [](engine::RenderContext& c) {
        c.FillRect(0, 0, 10, 10, {0, 0, 255, 255});
      },
      1);
  render.AddOverlay([](engine::RenderContext& c) { c.FillRect(0, 0, 5, 5, {0, 255, 0, 255}); }, 0);
  Step();
  EXPECT_EQ(Pixel(2, 2), (engine::Color32{0, 0, 255, 255}));  // order 1 over order 0
  EXPECT_EQ(Pixel(20, 20), kRed);
  // Removal goes by the handle AddOverlay returned. It uncovers the green overlay, and a second
  // removal with the same handle finds nothing and returns false.
  EXPECT_TRUE(render.RemoveOverlay(blue));
  EXPECT_EQ(PixelAfterFrame(2, 2), (engine::Color32{0, 255, 0, 255}));
  EXPECT_FALSE(render.RemoveOverlay(blue));
}

}  // namespace
}  // namespace testing_support
