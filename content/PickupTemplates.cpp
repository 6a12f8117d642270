#include "content/PickupTemplates.h"

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/ContentHelpers.h"
#include "content/EffectLook.h"
#include "content/Layers.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Template.h"
#include "pickups/Bomb.h"
#include "pickups/PSuperArrow.h"
#include "pickups/PowerUpKinds.h"
#include "pickups/RotateObject.h"

namespace content {

const char* const kPickupPoolKeys[10] = {
    "SmallCoin", "MediumCoin", "LargeCoin", "PArrow",      "PShield",
    "Ice",       "Bomb",       "PEffect",   "PSuperArrow", "SArrowExplosion"};

const std::string_view kSinglePlayerDrops[11] = {
    SmallCoin::kClassName,  SmallCoin::kClassName, SmallCoin::kClassName, MediumCoin::kClassName,
    MediumCoin::kClassName, LargeCoin::kClassName, PArrow::kClassName,    PArrow::kClassName,
    PShield::kClassName,    Ice::kClassName,       Bomb::kClassName};
const std::string_view kTwoPlayerDrops[8] = {
    PArrow::kClassName, PArrow::kClassName, PShield::kClassName, PShield::kClassName,
    Ice::kClassName,    Ice::kClassName,    Bomb::kClassName,    Bomb::kClassName};

namespace {

using engine::GameObject;
using engine::SpriteRenderer;

SpriteRenderer& Shape(GameObject& parent, const char* name, glm::vec3 at, const char* material) {
  SpriteRenderer& sprite = SpriteChild(&parent, name, at, material);
  sprite.setSortingOrder(kOrderPickup);
  return sprite;
}

// A child turned by `degrees` about z, to hang rotated shapes on.
GameObject& Turned(GameObject& parent, const char* name, glm::vec3 at, float degrees) {
  GameObject& go = Child(&parent, name, at);
  go.transform().setLocalEulerAngles({0.f, 0.f, degrees});
  return go;
}

void Spin(GameObject& go, float speedRotaion) {
  go.AddComponent<RotateObject>().setSpeedRotaion(speedRotaion);
}

// A power-up's root: a trigger disc on a kinematic body, moved by its transform. Everything it
// shows hangs below, so a spinning part never turns the way it falls.
template <typename Kind>
Kind& PowerUpRoot(GameObject& go, float diameter, float fallSpeed) {
  go.AddComponent<engine::Rigidbody>().setIsKinematic(true);
  go.AddComponent<engine::CircleCollider>(diameter * 0.5f).setIsTrigger(true);
  Kind& powerUp = go.AddComponent<Kind>();
  powerUp.fallSpeed = fallSpeed;
  return powerUp;
}

// The coins: gold discs of three sizes with a rim and a shine; the medium one has an inner
// ring, the large one a slowly turning star.
struct CoinLook {
  float diameter = 0.4f;
  float fallSpeed = 1.f;
  bool ring = false;
  bool star = false;
};

constexpr CoinLook kSmallCoinLook{.diameter = 0.34f, .fallSpeed = 1.2f};
constexpr CoinLook kMediumCoinLook{.diameter = 0.46f, .fallSpeed = 1.05f, .ring = true};
constexpr CoinLook kLargeCoinLook{.diameter = 0.6f, .fallSpeed = 0.9f, .star = true};

void CoinFace(GameObject& go, const CoinLook& look) {
  const float d = look.diameter;
  Shape(go, "Rim", {}, "CoinRim").SetCircle(d);
  Shape(go, "Face", {}, "Coin").SetCircle(d * 0.82f);
  if (look.ring) {
    Shape(go, "Ring", {}, "CoinRim").SetCircle(d * 0.5f);
    Shape(go, "Inner", {}, "Coin").SetCircle(d * 0.38f);
  }
  if (look.star) {
    // Two triangles make a six-pointed star.
    GameObject& star = Child(&go, "Star", {});
    Spin(star, 6.f);
    const float r = d * 0.3f;
    for (float sign : {1.f, -1.f})
      Shape(star, "Point", {}, "CoinRim")
          .SetPolygon(
              {{0.f, sign * r}, {-0.866f * r, -sign * 0.5f * r}, {0.866f * r, -sign * 0.5f * r}});
  }
  Shape(go, "Shine", {-d * 0.2f, d * 0.2f, 0.f}, "CoinShine").SetCircle(d * 0.16f);
}

template <typename Kind>
GameObject& BuildCoin(const char* name, const CoinLook& look) {
  GameObject& go = GameObject::Create(name);
  CoinFace(go, look);
  PowerUpRoot<Kind>(go, look.diameter, look.fallSpeed);
  return go;
}

// The kinds that are not money float in a pale bubble, so they read against the sky.
constexpr float kBubble = 0.72f;

void Bubble(GameObject& go) {
  Shape(go, "Bubble", {}, "Bubble").SetCircle(kBubble);
  Shape(go, "Shine", {-kBubble * 0.22f, kBubble * 0.24f, 0.f}, "BubbleShine")
      .SetCapsule({0.14f, 0.07f});
}

// Three small arrows fanned out and tied with a band.
GameObject& BuildPArrow() {
  GameObject& go = GameObject::Create("PArrow");
  Bubble(go);
  GameObject& bundle = Turned(go, "Bundle", {}, 45.f);
  for (float degrees : {-18.f, 0.f, 18.f}) {
    GameObject& arrow = Turned(bundle, "Arrow", {}, degrees);
    Shape(arrow, "Shaft", {}, "ArrowShaft").SetCapsule({0.5f, 0.035f});
    Shape(arrow, "Head", {0.25f, 0.f, 0.f}, "ArrowHead")
        .SetPolygon({{0.09f, 0.f}, {-0.03f, 0.05f}, {-0.03f, -0.05f}});
    Shape(arrow, "Fletching", {-0.21f, 0.f, 0.f}, "Fletching")
        .SetPolygon({{0.05f, 0.f}, {-0.06f, 0.045f}, {-0.06f, -0.045f}});
  }
  Shape(bundle, "Band", {-0.04f, 0.f, 0.f}, "BundleBand").SetRect({0.05f, 0.2f});
  PowerUpRoot<PArrow>(go, kBubble, 1.1f);
  return go;
}

// A blue shield with a light rim.
GameObject& BuildPShield() {
  GameObject& go = GameObject::Create("PShield");
  Bubble(go);
  auto emblem = [](float s) {
    return std::vector<glm::vec2>{
        {-s, s}, {s, s}, {s, -0.15f * s}, {0.f, -1.25f * s}, {-s, -0.15f * s}};
  };
  Shape(go, "Rim", {0.f, 0.02f, 0.f}, "ShieldEmblemRim").SetPolygon(emblem(0.2f));
  Shape(go, "Emblem", {0.f, 0.02f, 0.f}, "ShieldEmblem").SetPolygon(emblem(0.155f));
  Shape(go, "Stripe", {0.f, 0.03f, 0.f}, "ShieldEmblemRim").SetRect({0.035f, 0.26f});
  PowerUpRoot<PShield>(go, kBubble, 1.f);
  return go;
}

// A slowly turning six-sided crystal with a bright core.
GameObject& BuildIce() {
  GameObject& go = GameObject::Create("Ice");
  Bubble(go);
  GameObject& crystal = Child(&go, "Crystal", {});
  Spin(crystal, 5.f);
  std::vector<glm::vec2> hexagon;
  for (int i = 0; i < 6; ++i) {
    const float a = glm::radians(30.f + 60.f * static_cast<float>(i));
    hexagon.emplace_back(0.24f * std::cos(a), 0.24f * std::sin(a));
  }
  Shape(crystal, "Hexagon", {}, "IceCrystal").SetPolygon(hexagon);
  Shape(crystal, "Core", {}, "IceCore")
      .SetPolygon({{0.f, 0.15f}, {-0.08f, 0.f}, {0.f, -0.15f}, {0.08f, 0.f}});
  PowerUpRoot<Ice>(go, kBubble, 1.f);
  return go;
}

// A black bomb with a fuse and a spinning spark; when a bottle sets it off it is switched on
// and off within the blast, so only a falling one is ever seen.
GameObject& BuildBomb() {
  constexpr float kSize = 0.44f;
  GameObject& go = GameObject::Create("Bomb");
  Shape(go, "Body", {}, "Bomb").SetCircle(kSize);
  Shape(go, "Shine", {-0.08f, 0.08f, 0.f}, "BombShine").SetCircle(0.09f);
  Shape(go, "Cap", {0.1f, 0.19f, 0.f}, "BombShine").SetRect({0.12f, 0.07f});
  Shape(go, "Fuse", {0.14f, 0.26f, 0.f}, "FloorEdge").SetRect({0.035f, 0.1f});
  GameObject& spark = Child(&go, "Spark", {0.14f, 0.33f, 0.f});
  Spin(spark, 20.f);
  for (float degrees : {0.f, 90.f})
    Shape(Turned(spark, "Ray", {}, degrees), "Ray", {}, "Spark")
        .SetPolygon({{0.f, 0.09f}, {-0.025f, 0.f}, {0.f, -0.09f}, {0.025f, 0.f}});
  Bomb& bomb = PowerUpRoot<Bomb>(go, kSize + 0.1f, 1.f);
  bomb.radius = 1.5f;
  return go;
}

// A golden arrow with a glowing ribbon behind it.
GameObject& BuildSuperArrow() {
  constexpr float kLength = 0.9f;
  GameObject& go = GameObject::Create("PSuperArrow");
  go.AddComponent<engine::Rigidbody>().setIsKinematic(true);
  go.AddComponent<engine::CapsuleCollider>(glm::vec2(kLength, 0.12f),
                                           engine::CapsuleDirection::Horizontal)
      .setIsTrigger(true);
  GameObject& trail = Child(&go, "Trail", {-kLength * 0.5f, 0.f, 0.f});
  auto& ribbon = trail.AddComponent<engine::TrailRenderer>(48);
  ribbon.time = 0.45f;
  ribbon.minVertexDistance = 0.08f;
  ribbon.startWidth = 0.16f;
  ribbon.endWidth = 0.f;
  ribbon.startColor = {1.f, 0.82f, 0.3f, 0.9f};
  ribbon.endColor = {1.f, 0.3f, 0.65f, 0.f};
  ribbon.setSortingOrder(kOrderPickup);
  Shape(go, "Shaft", {}, "SuperArrowShaft").SetCapsule({kLength, 0.07f});
  Shape(go, "Head", {kLength * 0.5f, 0.f, 0.f}, "SuperArrowHead")
      .SetPolygon({{0.18f, 0.f}, {-0.05f, 0.1f}, {-0.05f, -0.1f}});
  Shape(go, "Fletching", {-kLength * 0.5f + 0.1f, 0.f, 0.f}, "SuperArrowFletching")
      .SetPolygon({{0.07f, 0.f},
                   {0.12f, 0.07f},
                   {-0.1f, 0.09f},
                   {-0.12f, 0.f},
                   {-0.1f, -0.09f},
                   {0.12f, -0.07f}});
  go.AddComponent<PSuperArrow>();
  return go;
}

// Effects nobody stops: each plays as it is lent and goes back to its pool when its last
// particle has died.
GameObject& BuildSelfEndingEffect(const char* name, const EffectLook& look) {
  GameObject& go = GameObject::Create(name);
  engine::ParticleSystem& effect = AddEffectParticles(go, look);
  effect.main.playOnAwake = true;
  effect.main.stopAction = engine::ParticleStopAction::Disable;
  return go;
}

// Gold and white sparkles that rise and fade where a power-up was caught.
constexpr EffectLook kCatchFlash{.duration = 0.25f,
                                 .burst = 22,
                                 .rate = 16.f,
                                 .lifetime = 0.55f,
                                 .speed = 2.2f,
                                 .size = 0.11f,
                                 .color = {1.f, 0.95f, 0.6f, 1.f},
                                 .endColor = kFadeOut,
                                 .gravity = -0.05f,
                                 .coneAngle = 180.f,
                                 .endSize = 0.4f};
// A burst of orange and pink where a homing arrow's time ends.
constexpr EffectLook kSuperArrowBurst{.duration = 0.3f,
                                      .burst = 40,
                                      .rate = 20.f,
                                      .lifetime = 0.5f,
                                      .speed = 3.8f,
                                      .size = 0.16f,
                                      .color = {1.f, 0.6f, 0.2f, 1.f},
                                      .endColor = {1.f, 0.4f, 0.9f, 0.f},
                                      .gravity = 0.1f,
                                      .coneAngle = 180.f,
                                      .endSize = 1.6f};

}  // namespace

void RegisterPickupTemplates() {
  using engine::TemplateRegistry;
  TemplateRegistry::Register("SmallCoin", []() -> GameObject& {
    return BuildCoin<SmallCoin>("SmallCoin", kSmallCoinLook);
  });
  TemplateRegistry::Register("MediumCoin", []() -> GameObject& {
    return BuildCoin<MediumCoin>("MediumCoin", kMediumCoinLook);
  });
  TemplateRegistry::Register("LargeCoin", []() -> GameObject& {
    return BuildCoin<LargeCoin>("LargeCoin", kLargeCoinLook);
  });
  TemplateRegistry::Register("PArrow", BuildPArrow);
  TemplateRegistry::Register("PShield", BuildPShield);
  TemplateRegistry::Register("Ice", BuildIce);
  TemplateRegistry::Register("Bomb", BuildBomb);
  TemplateRegistry::Register("PSuperArrow", BuildSuperArrow);
  TemplateRegistry::Register(
      "PEffect", []() -> GameObject& { return BuildSelfEndingEffect("PEffect", kCatchFlash); });
  TemplateRegistry::Register("SArrowExplosion", []() -> GameObject& {
    return BuildSelfEndingEffect("SArrowExplosion", kSuperArrowBurst);
  });
}

}  // namespace content
