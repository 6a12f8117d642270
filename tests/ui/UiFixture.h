#pragma once
// A 320 x 180 screen with a canvas whose reference resolution is the same size (one canvas
// unit per pixel), drawn offscreen.

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace testing_support {

class UiTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Resize(320, 180);
    engine::GameObject& go = Make("Canvas");
    canvas_ = &go.AddComponent<engine::Canvas>();
    canvas_->referenceResolution = {320.f, 180.f};
  }

  void Resize(int w, int h) {
    world().input().Queue(engine::InputEvent::Resize(w, h));
    world().input().BeginFrame();
  }

  // A widget under `parent` (the canvas when null), anchored at the parent's bottom-left.
  engine::GameObject& Widget(const std::string& name, glm::vec2 min, glm::vec2 size,
                             engine::GameObject* parent = nullptr) {
    engine::GameObject& go = Make(name);
    go.transform().SetParent(parent ? &parent->transform() : &canvas_->transform(), false);
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.f, 0.f};
    rt.pivot = {0.f, 0.f};
    rt.anchoredPosition = min;
    rt.sizeDelta = size;
    return go;
  }

  engine::Button& MakeButton(const std::string& name, glm::vec2 min, glm::vec2 size, int& clicks,
                             engine::GameObject* parent = nullptr) {
    engine::GameObject& go = Widget(name, min, size, parent);
    go.AddComponent<engine::Image>();
    auto& button = go.AddComponent<engine::Button>();
    button.onClick.Add([&clicks] { ++clicks; });
    return button;
  }

  // A mouse press and release at a screen point (bottom-left origin), a frame each.
  void Click(glm::vec2 p) {
    world().input().Queue(engine::InputEvent::MouseDown(p));
    Step();
    world().input().Queue(engine::InputEvent::MouseUp(p));
    Step();
  }

  engine::Color32 Pixel(int x, int y) {
    return world().Get<engine::RenderSystem>().ReadPixel(x, y);
  }

  engine::Canvas* canvas_ = nullptr;
};

}  // namespace testing_support
