#pragma once
// A world with a small screen (160 x 90) and a camera at the origin showing 10 pixels per
// world unit, drawn offscreen so tests can read pixels back.

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace testing_support {

class RenderTest : public TestWorld {
 protected:
  static constexpr int kWidth = 160, kHeight = 90;

  void SetUp() override {
    TestWorld::SetUp();
    Resize(kWidth, kHeight);
    engine::GameObject& go = Make("Main Camera");
    go.setTag("MainCamera");
    go.transform().setPosition({0.f, 0.f, -10.f});
    camera_ = &go.AddComponent<engine::Camera>();
    camera_->setOrthographicSize(4.5f);
    camera_->setBackgroundColor(engine::Color::Black());
  }

  void Resize(int w, int h) {
    world().input().Queue(engine::InputEvent::Resize(w, h));
    world().input().BeginFrame();
  }

  engine::SpriteRenderer& Square(glm::vec3 at, engine::Color color, glm::vec2 size = {1.f, 1.f}) {
    engine::GameObject& go = Make("square");
    go.transform().setPosition(at);
    auto& sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite.SetRect(size);
    sprite.setColor(color);
    return sprite;
  }

  // Draws one frame and returns the pixel at (x, y), top-left origin.
  engine::Color32 PixelAfterFrame(int x, int y) {
    Step();
    return Pixel(x, y);
  }
  engine::Color32 Pixel(int x, int y) {
    return world().Get<engine::RenderSystem>().ReadPixel(x, y);
  }

  static constexpr engine::Color32 kRed{255, 0, 0, 255};
  static constexpr engine::Color32 kBlack{0, 0, 0, 255};

  engine::Camera* camera_ = nullptr;
};

}  // namespace testing_support
