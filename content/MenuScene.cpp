#include "content/MenuScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

using engine::GameObject;

GameObject& Widget(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 at,
                   glm::vec2 size) {
  GameObject& go = GameObject::Create(name);
  go.transform().SetParent(&parent.transform(), false);
  go.AddComponent<engine::RectTransform>().Place(anchor, at, size);
  return go;
}

// A button that loads a scene when pressed.
void SceneButton(GameObject& canvas, const char* caption, float y, const std::string& scene) {
  GameObject& button = Widget(canvas, caption, {0.5f, 0.5f}, {0.f, y}, {420.f, 96.f});
  button.AddComponent<engine::Image>().setColor({0.95f, 0.6f, 0.2f, 1.f});
  button.AddComponent<engine::Button>().onClick.Add(
      [scene] { engine::SceneManager::LoadScene(scene); });
  GameObject& label = GameObject::Create("Caption");
  label.transform().SetParent(&button.transform(), false);
  label.AddComponent<engine::RectTransform>().Stretch();
  auto& text = label.AddComponent<engine::Text>();
  text.setText(caption);
  text.fontSize = 40.f;
}

}  // namespace

void RegisterMenuScene() {
  engine::SceneRegistry::Register("Menu", [] {
    // The start screen: the title and the two ways to play. The shop, quests, settings and
    // ranks join it as their parts of the game arrive.
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({0.f, 0.f, -10.f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.setOrthographicSize(5.f);
    camera.setBackgroundColor({0.16f, 0.2f, 0.3f, 1.f});

    GameObject& canvas = GameObject::Create("Menu");
    canvas.AddComponent<engine::Canvas>();
    auto& title = Widget(canvas, "Title", {0.5f, 1.f}, {0.f, -150.f}, {900.f, 140.f})
                      .AddComponent<engine::Text>();
    title.setText("NOCKOUT");
    title.fontSize = 110.f;
    SceneButton(canvas, "Single player", 0.f, "SinglePlayer");
    SceneButton(canvas, "Two players", -130.f, "TwoPlayer");
  });
}

}  // namespace content
