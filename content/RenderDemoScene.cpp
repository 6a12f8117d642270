/*
 * Builds a fixed scene that exercises the renderer's pieces side by side: sprites in several
 * shapes, a line, particles, a trail and a canvas with text, buttons and a fill image.
 * Registration hands the scene registry a builder, which lays out the world first and the canvas
 * second. Neither half passes anything to the other. All positions, sizes and colours are
 * literals, so each run of the builder asks for the same layout.
 */
#include "content/RenderDemoScene.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;

// Leaves the shape to the caller, who sets it on the returned component. Callers pass shared
// materials, so several sprites can use one.
engine::SpriteRenderer& Sprite(const char* name, glm::vec3 at, engine::Material& material) {
  GameObject& go = GameObject::Create(name);
  go.transform().setPosition(at);
  auto& sprite = go.AddComponent<engine::SpriteRenderer>();
  sprite.setSharedMaterial(&material);
  return sprite;
}

// Everything in the world is placed at z 0, with the camera 10 units in front of it at z -10.
void BuildWorld() {
  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.transform().setPosition({0.f, 0.f, -10.f});
  cameraObject.AddComponent<engine::Camera>().setOrthographicSize(5.f);

  // Setting a colour on a shared material reaches whatever else uses it, so the demo colours
  // entries under names of its own.
  engine::Material& red = engine::Material::Shared("DemoRed");
  red.setColor({0.9f, 0.2f, 0.2f, 1.f});
  engine::Material& green = engine::Material::Shared("DemoGreen");
  green.setColor({0.2f, 0.8f, 0.3f, 1.f});
  engine::Material& ground = engine::Material::Shared("DemoGround");
  ground.setColor({0.35f, 0.25f, 0.15f, 1.f});

  // The heights make the shapes rest on the ground, whose top is at -4 + 0.5 = -3.5: the box
  // reaches down to -2.5 - 1, the ball to -2.8 - 0.7 and the capsule to -2.3 - 1.2, each -3.5.
  Sprite("Ground", {0.f, -4.f, 0.f}, ground).SetRect({16.f, 1.f});
  Sprite("Box", {-5.5f, -2.5f, 0.f}, red).SetRect({1.5f, 2.f});
  Sprite("Ball", {-3.f, -2.8f, 0.f}, green).SetCircle(1.4f);
  auto& capsule = Sprite("Capsule", {-1.f, -2.3f, 0.f}, red);
  capsule.SetCapsule({0.8f, 2.4f});
  // Set on the sprite and not on the red material, which the box uses too.
  capsule.setColor({0.6f, 0.6f, 1.f, 1.f});
  Sprite("Roof", {1.2f, -2.5f, 0.f}, green)
      .SetPolygon({{-0.9f, -0.8f}, {0.9f, -0.8f}, {0.f, 1.0f}});

  auto& bar = Sprite("Health bar", {-4.f, 3.8f, 0.f}, green);
  bar.SetRect({4.f, 0.4f});
  // Goes through the sprite's material() and not through green, which the ball and the roof also
  // use.
  bar.material().SetFloat("_Fill", 0.6f);

  GameObject& lineObject = GameObject::Create("Aim line");
  auto& line = lineObject.AddComponent<engine::LineRenderer>();
  line.SetPositions({{-6.f, 1.f, 0.f}, {-4.f, 2.2f, 0.f}, {-2.f, 2.6f, 0.f}, {0.f, 2.2f, 0.f}});
  line.startWidth = 0.15f;
  line.endWidth = 0.05f;
  line.startColor = Color::White();
  line.endColor = {1.f, 0.9f, 0.2f, 1.f};

  GameObject& sparks = GameObject::Create("Sparks");
  sparks.transform().setPosition({4.f, -3.4f, 0.f});
  auto& particles = sparks.AddComponent<engine::ParticleSystem>(200);
  particles.main.loop = true;
  particles.main.startSpeed = 4.f;
  particles.main.startLifetime = 1.2f;
  particles.main.startSize = 0.15f;
  particles.main.startColor = {1.f, 0.8f, 0.2f, 1.f};
  particles.main.gravityModifier = 0.3f;
  // 80 sparks a second living 1.2 seconds make about 96 alive at once, below the 200 given to the
  // constructor.
  particles.emission.rateOverTime = 80.f;
  particles.colorOverLifetime = true;
  // The end colour has alpha 0, so sparks fade out instead of vanishing at full strength.
  particles.endColor = {1.f, 0.2f, 0.1f, 0.f};

  GameObject& arrow = GameObject::Create("Arrow");
  arrow.transform().setPosition({2.f, 1.f, 0.f});
  auto& trail = arrow.AddComponent<engine::TrailRenderer>(32);
  trail.time = 3.f;
  trail.startWidth = 0.2f;
  trail.startColor = {0.6f, 0.9f, 1.f, 1.f};
  auto& head = arrow.AddComponent<engine::SpriteRenderer>();
  head.SetCircle(0.25f);
  // The trail needs the arrow to move: pre-fill a short arc of points as if it had flown.
  for (int i = 0; i < 12; ++i) {
    // Twelve steps carry x from 2 to 5.85, while y rises to about 1.8 at i = 5 and falls to about
    // 0.87. The arrow stays at the last point, so its head is drawn there and not at its first
    // position.
    float x = 2.f + 0.35f * static_cast<float>(i);
    arrow.transform().setPosition({x, 1.f + 0.8f * std::sin(static_cast<float>(i) * 0.3f), 0.f});
    // Advance comes after the move so that the last point is taken in as well. The steps add up to
    // 0.4 seconds, well within the trail's 3.
    trail.Advance(1.f / 30.f);
  }
}

void BuildUi() {
  GameObject& canvasObject = GameObject::Create("Canvas");
  canvasObject.AddComponent<engine::Canvas>();

  GameObject& label = GameObject::Create("Title");
  label.transform().SetParent(&canvasObject.transform(), false);
  label.AddComponent<engine::RectTransform>().Place({0.5f, 1.f}, {0.f, -60.f}, {800.f, 80.f});
  auto& text = label.AddComponent<engine::Text>();
  text.setText("Nockout render demo");
  text.fontSize = 48.f;

  GameObject& button = GameObject::Create("Play button");
  button.transform().SetParent(&canvasObject.transform(), false);
  // This button and the locked one share an anchor and are offset by -170 and -270, so their 80
  // high boxes leave a gap of 20.
  button.AddComponent<engine::RectTransform>().Place({1.f, 1.f}, {-150.f, -170.f}, {240.f, 80.f});
  button.AddComponent<engine::Image>().setColor({0.2f, 0.5f, 0.9f, 1.f});
  button.AddComponent<engine::Button>();
  GameObject& caption = GameObject::Create("Caption");
  caption.transform().SetParent(&button.transform(), false);
  // Stretched over its parent, the caption needs no size of its own when the button's changes.
  caption.AddComponent<engine::RectTransform>().Stretch();
  caption.AddComponent<engine::Text>().setText("PLAY");

  GameObject& locked = GameObject::Create("Locked button");
  locked.transform().SetParent(&canvasObject.transform(), false);
  locked.AddComponent<engine::RectTransform>().Place({1.f, 1.f}, {-150.f, -270.f}, {240.f, 80.f});
  // Same colour as the play button, so a difference in look between the two comes from the
  // interactable flag.
  locked.AddComponent<engine::Image>().setColor({0.2f, 0.5f, 0.9f, 1.f});
  locked.AddComponent<engine::Button>().setInteractable(false);
  GameObject& lockedCaption = GameObject::Create("Caption");
  lockedCaption.transform().SetParent(&locked.transform(), false);
  lockedCaption.AddComponent<engine::RectTransform>().Stretch();
  lockedCaption.AddComponent<engine::Text>().setText("SHOP");

  GameObject& fill = GameObject::Create("Progress");
  fill.transform().SetParent(&canvasObject.transform(), false);
  fill.AddComponent<engine::RectTransform>().Place({0.5f, 0.f}, {0.f, 40.f}, {600.f, 24.f});
  auto& image = fill.AddComponent<engine::Image>();
  image.type = engine::Image::Type::Filled;
  image.setFillAmount(0.35f);
  image.setColor({1.f, 0.85f, 0.2f, 1.f});
}

}  // namespace

void RegisterRenderDemoScene() {
  engine::SceneRegistry::Register("RenderDemo", [] {
    BuildWorld();
    BuildUi();
  });
}

}  // namespace content
