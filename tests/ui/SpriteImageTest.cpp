// Images that show a named sprite: the layers stretched over the rect, mirrored with a turned
// widget, filled from the left as a whole; and sprites read from their assets, a missing or
// broken one said once.

#include <fstream>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/app/Resources.h"
#include "engine/ui/Sprite.h"

using namespace testing_support;

namespace {

// Red on the left half, a blue disc on the right.
const engine::Sprite& HalfAndDisc() {
  return engine::Sprite::Define("HalfAndDisc", nlohmann::json::parse(R"({"layers": [
        {"shape": "rect", "at": [0.25, 0.5], "size": [0.5, 1], "color": "#ff0000"},
        {"shape": "circle", "at": [0.75, 0.5], "size": [0.2, 0.2], "color": "#0000ff"}]})"));
}

class SpriteImage : public UiTest {
 protected:
  // A 200 x 100 image at the screen's bottom-left showing `sprite`.
  engine::Image& Show(const engine::Sprite& sprite) {
    engine::GameObject& go = Widget("picture", {0.f, 0.f}, {200.f, 100.f});
    auto& image = go.AddComponent<engine::Image>();
    image.setSprite(&sprite);
    return image;
  }
  // Screen pixels are counted from the top; the image spans rows 80..179.
  static constexpr int kMiddleRow = 130;
};

TEST_F(SpriteImage, DrawsItsLayersStretchedOverTheRect) {
  Show(HalfAndDisc());
  Step();
  EXPECT_EQ(Pixel(50, kMiddleRow), (engine::Color32{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(150, kMiddleRow), (engine::Color32{0, 0, 255, 255}));
  EXPECT_NE(Pixel(150, 85), (engine::Color32{0, 0, 255, 255}));  // outside the disc
  EXPECT_NE(Pixel(150, kMiddleRow + 40).b, 255);
}

TEST_F(SpriteImage, ATurnedWidgetShowsItMirrored) {
  engine::Image& image = Show(HalfAndDisc());
  // Turned about its middle, so it stays where it is.
  auto* rect = image.GetComponent<engine::RectTransform>();
  rect->pivot = {0.5f, 0.5f};
  rect->anchoredPosition = {100.f, 50.f};
  image.transform().setLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0.f, 1.f, 0.f)));
  Step();
  EXPECT_EQ(Pixel(150, kMiddleRow), (engine::Color32{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(50, kMiddleRow), (engine::Color32{0, 0, 255, 255}));
}

TEST_F(SpriteImage, AFilledPictureStopsAtOneLineAcrossItsLayers) {
  engine::Image& image = Show(HalfAndDisc());
  image.type = engine::Image::Type::Filled;
  image.setFillAmount(0.25f);  // half of the red, none of the disc
  Step();
  EXPECT_EQ(Pixel(30, kMiddleRow).r, 255);
  EXPECT_EQ(Pixel(70, kMiddleRow).r, 0);
  EXPECT_EQ(Pixel(150, kMiddleRow).b, 0);
}

TEST_F(SpriteImage, TheImageColourTintsEveryLayer) {
  engine::Image& image = Show(HalfAndDisc());
  image.setColor({0.f, 1.f, 1.f, 1.f});  // takes the red out
  Step();
  EXPECT_EQ(Pixel(50, kMiddleRow).r, 0);
  EXPECT_EQ(Pixel(150, kMiddleRow).b, 255);
}

TEST_F(SpriteImage, SpritesComeFromTheirAssetsAndAMissingOrBrokenOneIsSaidOnce) {
  TempDir assets;
  std::filesystem::create_directories(assets.path() / "resources" / "sprites");
  std::ofstream(assets.path() / "resources" / "sprites" / "Good.json")
      << R"({"layers": [{"shape": "capsule", "size": [1, 0.5], "color": "#00ff00"}]})";
  std::ofstream(assets.path() / "resources" / "sprites" / "Bad.json")
      << R"({"layers": [{"shape": "polygon", "points": [[0, 0], [1, 1]]}]})";
  engine::Resources::SetAssetRoot(assets.path());

  const engine::Sprite* good = engine::Sprite::Find("Good");
  ASSERT_NE(good, nullptr);
  ASSERT_EQ(good->layers.size(), 1u);
  EXPECT_EQ(good->layers[0].kind, engine::ShapeKind::Capsule);
  EXPECT_EQ(engine::Sprite::Find("Good"), good);  // read once
  for (const char* name : {"Bad", "Missing"}) {
    SCOPED_TRACE(name);
    log_.Clear();
    EXPECT_EQ(engine::Sprite::Find(name), nullptr);
    EXPECT_EQ(engine::Sprite::Find(name), nullptr);
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log_.Contains(name));
  }
  engine::Resources::ResetAssetRoot();
}

}  // namespace
