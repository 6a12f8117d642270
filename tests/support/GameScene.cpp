/*
 * Prepares a world with the game's content registered and turns a click on a widget into mouse
 * input. Input goes through the world's queue and is taken up by frames, so a click needs one
 * frame for the press and another for the release.
 */
#include "GameScene.h"

#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/app/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace testing_support {

void GameSceneTest::SetUp() {
  TestWorld::SetUp();
  engine::Resources::ResetAssetRoot();
  engine::Application::SetPersistentDataPath(dir_.path());
  content::RegisterAll();
  world().input().Queue(engine::InputEvent::Resize(1280, 720));
  // Takes up the resize now, so the screen size is set before a test builds its first scene.
  world().input().BeginFrame();
}

void GameSceneTest::Click(const engine::Component& widget) {
  const auto* rect = widget.GetComponent<engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  const engine::Canvas* canvas = rect->canvas();
  ASSERT_NE(canvas, nullptr);
  // Canvas units times the scale factor give screen pixels: a centre at (100, 50) with factor 2 is
  // clicked at (200, 100).
  const glm::vec2 at = rect->canvasRect().center() * canvas->scaleFactor();
  world().input().Queue(engine::InputEvent::MouseDown(at));
  Step();
  world().input().Queue(engine::InputEvent::MouseUp(at));
  Step();
}

engine::Text& AddTestLabel(engine::GameObject& parent, const std::string& text) {
  engine::GameObject& go = engine::GameObject::Create("label");
  go.transform().SetParent(&parent.transform(), false);
  go.AddComponent<engine::RectTransform>();
  auto& label = go.AddComponent<engine::Text>();
  label.setText(text);
  return label;
}

}  // namespace testing_support
