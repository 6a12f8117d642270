/*
 * Builds the fight's projectiles and hit effects as game objects in code, with no scene or asset
 * file behind them. RegisterFightTemplates hands the registry one builder function per name, so
 * what is registered is a recipe and not a finished object. A projectile builder draws its shapes,
 * adds a collider, then calls Projectile for the body and weapon component and Trail for the
 * smoke. An effect builder pairs one of the EffectLook constants with the component type that
 * gives the effect its behaviour. The sizes here are shared between drawing, collider and trail,
 * so a change to one usually needs a look at the others.
 */
#include "content/FightTemplates.h"

#include "content/ContentHelpers.h"
#include "content/EffectLook.h"
#include "content/Layers.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "match/GameConfig.h"
#include "pickups/Blood.h"
#include "weapons/Weapon.h"

namespace content {

// Each string has to equal a name registered in RegisterFightTemplates, letter for letter, odd
// spellings included. The size 8 is repeated in the header's declaration, so a new key changes
// both places as well as the registration.
const char* const kFightPoolKeys[8] = {"Arrow",    "Tenis", "Generade", "Blood",
                                       "HeadShot", "Death", "PickUp",   "Explosion"};

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::SpriteRenderer;

// Launch speeds at full power, in units per second. Under the engine's gravity (9.81) an arrow
// at 16 carries about 26 units at 45 degrees: a full drag crosses the whole arena, and a level
// shot from one team's area reaches the other's with a gentle lift.
constexpr float kArrowForce = 16.f, kTenisForce = 14.f, kBottleForce = 13.f;
// The shaft, the collider and the places of head, fletching and trail follow from this length: the
// head sits at 0.4, the fletching at -0.4 + 0.09 = -0.31 and the trail at -0.4. Thicknesses and
// outlines are fixed numbers and do not scale with it.
constexpr float kArrowLength = 0.8f;

// Puts the renderer on the object itself, where Part makes a child. It sets no shape: the caller
// chains SetCapsule or SetCircle on the returned reference.
SpriteRenderer& Sprite(GameObject& go, const char* material, int order = kOrderHeld) {
  auto& sprite = go.AddComponent<SpriteRenderer>();
  sprite.setSharedMaterial(&engine::Material::Shared(material));
  sprite.setSortingOrder(order);
  return sprite;
}

// The order is the same one Sprite uses by default, so a part sorts in the same band as the body
// it belongs to.
SpriteRenderer& Part(GameObject& parent, const char* name, glm::vec3 at, const char* material) {
  auto& sprite = SpriteChild(&parent, name, at, material);
  sprite.setSortingOrder(kOrderHeld);
  return sprite;
}

// The smoke a flying projectile leaves: off until the projectile is fired.
void Trail(GameObject& projectile, glm::vec3 at, Color color, float size) {
  GameObject& go = Child(&projectile, "Trail", at);
  auto& trail = go.AddComponent<ParticleSystem>(48);
  trail.main.loop = true;
  trail.main.playOnAwake = false;
  trail.main.startLifetime = 0.35f;
  trail.main.startSpeed = 0.15f;
  trail.main.startSize = size;
  trail.main.startColor = color;
  // With 45 particles a second living 0.35 s each, about 16 are alive at a time behind a flying
  // projectile.
  trail.emission.rateOverTime = 45.f;
  trail.shape.angle = 180.f;
  trail.colorOverLifetime = true;
  // The end colour is white at zero alpha, so a tinted trail such as the bottle's orange pales
  // while it fades.
  trail.endColor = {1.f, 1.f, 1.f, 0.f};
  trail.endSizeScale = 1.8f;
  trail.setSortingOrder(kOrderBody);
}

// A projectile's root: tagged as a weapon (shields reflect it), with a dynamic body that
// stays still until it is fired.
template <typename Kind>
Kind& Projectile(GameObject& go, float force, bool nailable, int layer) {
  // The config may be null, and the projectile is then built without the weapon tag. The tag is
  // read once, when the builder runs, so the config has to be in place by then for shields to
  // recognise the projectile.
  const GameConfig* config = GameConfig::instance();
  go.setTag(config ? config->tag.weaponTag : std::string());
  go.setLayer(layer);
  auto& body = go.AddComponent<engine::Rigidbody>();
  // With gravity on, a waiting projectile would start to fall at the first physics step.
  body.setUseGravity(false);
  // Kind is the concrete weapon type, and returning it lets a builder go on to set fields that
  // only that type has, as BuildTenis does with disableDelay.
  Kind& weapon = go.AddComponent<Kind>();
  weapon.force = force;
  weapon.isNailable = nailable;
  weapon.startScalar = glm::vec3(1.f);
  return weapon;
}

// The arrow lies along its local x axis with the tip toward +x. The drawn tip ends at 0.4 + 0.12 =
// 0.52, a little past the collider's end at 0.4.
GameObject& BuildArrow() {
  GameObject& go = GameObject::Create("Arrow");
  Sprite(go, "ArrowShaft").SetCapsule({kArrowLength, 0.045f});
  Part(go, "Head", {kArrowLength * 0.5f, 0.f, 0.f}, "ArrowHead")
      .SetPolygon({{0.12f, 0.f}, {-0.04f, 0.065f}, {-0.04f, -0.065f}});
  Part(go, "Fletching", {-kArrowLength * 0.5f + 0.09f, 0.f, 0.f}, "Fletching")
      .SetPolygon({{0.06f, 0.f},
                   {0.1f, 0.05f},
                   {-0.08f, 0.07f},
                   {-0.1f, 0.f},
                   {-0.08f, -0.07f},
                   {0.1f, -0.05f}});
  // A trigger reports what it touches without pushing it, so a hit does not shove the target
  // through the collider. At 0.08 it is thicker than the drawn 0.045 shaft, which makes a graze
  // count.
  go.AddComponent<engine::CapsuleCollider>(glm::vec2(kArrowLength, 0.08f),
                                           engine::CapsuleDirection::Horizontal)
      .setIsTrigger(true);
  // Of the three projectiles only the arrow is nailable.
  Projectile<Arrow>(go, kArrowForce, true, kProjectileLayer);
  Trail(go, {-kArrowLength * 0.5f, 0.f, 0.f}, {1.f, 1.f, 1.f, 0.55f}, 0.07f);
  return go;
}

// Unlike the arrow and the bottle, the ball keeps a solid collider, because a trigger would pass
// through things instead of bouncing. It also goes on its own layer.
GameObject& BuildTenis() {
  constexpr float kSize = 0.22f;
  GameObject& go = GameObject::Create("Tenis");
  Sprite(go, "TennisBall").SetCircle(kSize);
  // The seam is 0.22 * 0.7 = 0.154 tall, so it stays within the ball's outline.
  Part(go, "Seam", {0.f, 0.f, 0.f}, "BowString").SetCapsule({0.03f, kSize * 0.7f});
  // A capsule as long as it is wide is a disc; the ball bounces lively.
  auto& collider = go.AddComponent<engine::CapsuleCollider>(glm::vec2(kSize, kSize));
  collider.setBounciness(0.75f);
  collider.setFriction(0.3f);
  Projectile<Tenis>(go, kTenisForce, false, kBallLayer).disableDelay = 3.f;
  // A ball has no tail end, so its smoke starts at the centre.
  Trail(go, {}, {0.9f, 1.f, 0.6f, 0.4f}, 0.08f);
  return go;
}

// The bottle also points toward +x, neck first. Its collider spans -0.17 to 0.17, while the neck
// is drawn from 0.12 to 0.22, so the outer part of the neck lies beyond it.
GameObject& BuildGenerade() {
  GameObject& go = GameObject::Create("Generade");
  Sprite(go, "Bottle").SetCapsule({0.28f, 0.13f});
  Part(go, "Neck", {0.17f, 0.f, 0.f}, "BottleNeck").SetRect({0.1f, 0.06f});
  go.AddComponent<engine::CapsuleCollider>(glm::vec2(0.34f, 0.13f),
                                           engine::CapsuleDirection::Horizontal)
      .setIsTrigger(true);
  Projectile<Generade>(go, kBottleForce, false, kProjectileLayer);
  Trail(go, {-0.14f, 0.f, 0.f}, {1.f, 0.65f, 0.2f, 0.6f}, 0.06f);
  return go;
}

// The effects share this builder and differ only in name, look and component type.
template <typename Kind>
GameObject& BuildEffect(const char* name, const EffectLook& look) {
  GameObject& go = GameObject::Create(name);
  AddEffectParticles(go, look);  // Active plays it where it is needed
  go.AddComponent<Kind>();
  return go;
}

// With a rate of 0 the whole spray is the opening burst, and its droplets are gone after 0.45 s,
// just inside the 0.5 s duration. Positive gravity makes them fall.
constexpr EffectLook kBlood{.duration = 0.5f,
                            .burst = 16,
                            .rate = 0.f,
                            .lifetime = 0.45f,
                            .speed = 2.6f,
                            .size = 0.09f,
                            .color = {0.72f, 0.05f, 0.06f, 1.f},
                            .endColor = kFadeOut,
                            .gravity = 0.6f,
                            .coneAngle = 70.f,
                            .endSize = 0.8f};
// Brighter and wider than a body hit, fading through yellow.
constexpr EffectLook kHeadShot{.duration = 0.8f,
                               .burst = 30,
                               .rate = 12.f,
                               .lifetime = 0.6f,
                               .speed = 3.4f,
                               .size = 0.12f,
                               .color = {0.95f, 0.18f, 0.1f, 1.f},
                               .endColor = {1.f, 0.9f, 0.3f, 0.f},
                               .gravity = 0.4f,
                               .coneAngle = 180.f,
                               .endSize = 0.6f};
// A pale puff that rises and spreads.
constexpr EffectLook kDeath{.duration = 1.f,
                            .burst = 24,
                            .rate = 18.f,
                            .lifetime = 0.9f,
                            .speed = 1.2f,
                            .size = 0.3f,
                            .color = {0.96f, 0.96f, 1.f, 0.8f},
                            .endColor = kFadeOut,
                            .gravity = -0.15f,
                            .coneAngle = 35.f,
                            .endSize = 2.2f};
// The stream adds about 7 sparkles (10 a second for 0.7 s) to the burst's 18. One born at the very
// end lives until about 1.3 s, well past the duration. Negative gravity makes them float up.
constexpr EffectLook kPickUp{.duration = 0.7f,
                             .burst = 18,
                             .rate = 10.f,
                             .lifetime = 0.6f,
                             .speed = 1.8f,
                             .size = 0.1f,
                             .color = {1.f, 0.84f, 0.2f, 1.f},
                             .endColor = kFadeOut,
                             .gravity = -0.1f,
                             .coneAngle = 40.f,
                             .endSize = 0.5f};
// Orange fire turning to grey smoke, in every direction.
// The burst flies out as a shell; the stream after it fills the middle with fire.
constexpr EffectLook kExplosion{.duration = 0.35f,
                                .burst = 34,
                                .rate = 80.f,
                                .lifetime = 0.5f,
                                .speed = 4.f,
                                .size = 0.26f,
                                .color = {1.f, 0.55f, 0.1f, 1.f},
                                .endColor = {0.35f, 0.35f, 0.35f, 0.f},
                                .gravity = 0.f,
                                .coneAngle = 180.f,
                                .endSize = 2.f};

}  // namespace

// The projectile builders take no arguments and are passed as they are. BuildEffect needs a name
// and a look, so a lambda without captures supplies them.
void RegisterFightTemplates() {
  using engine::TemplateRegistry;
  TemplateRegistry::Register("Arrow", BuildArrow);
  TemplateRegistry::Register("Tenis", BuildTenis);
  TemplateRegistry::Register("Generade", BuildGenerade);
  // The explicit return type matters: without it the lambda would return a GameObject by value
  // instead of a reference to the one just built. The name is written twice, as registry key and
  // as object name, and the two have to stay equal.
  TemplateRegistry::Register("Blood",
                             []() -> GameObject& { return BuildEffect<Blood>("Blood", kBlood); });
  TemplateRegistry::Register(
      "HeadShot", []() -> GameObject& { return BuildEffect<HeadShot>("HeadShot", kHeadShot); });
  TemplateRegistry::Register("Death",
                             []() -> GameObject& { return BuildEffect<Death>("Death", kDeath); });
  TemplateRegistry::Register(
      "PickUp", []() -> GameObject& { return BuildEffect<PickUp>("PickUp", kPickUp); });
  TemplateRegistry::Register(
      "Explosion", []() -> GameObject& { return BuildEffect<Explosion>("Explosion", kExplosion); });
}

}  // namespace content
