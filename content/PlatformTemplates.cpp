#include "content/PlatformTemplates.h"

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/ContentHelpers.h"
#include "content/Layers.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TwoBoneIK.h"
#include "engine/scene/Template.h"
#include "fighters/BodyPath.h"
#include "fighters/Drawer.h"
#include "fighters/Ground.h"
#include "fighters/Human.h"
#include "fighters/IKRecovery.h"
#include "fighters/Shield.h"
#include "match/GameConfig.h"
#include "match/HumanGroup.h"
#include "weapons/LauncherKinds.h"

namespace content {
namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Transform;

// Proportions of the stick fighter, in world units; its feet are at the fighter's origin.
constexpr float kHip = 0.62f, kKnee = 0.33f, kNeck = 1.17f, kShoulder = 1.1f, kHead = 1.39f;
constexpr float kHeadSize = 0.34f, kLimb = 0.09f, kTorsoWidth = 0.12f;
constexpr float kUpperArm = 0.3f, kForearm = 0.28f;        // the bow arm
constexpr float kBackUpper = 0.27f, kBackForearm = 0.26f;  // the draw arm
// Colliders are a little wider than the lines, so a hit that looks like one counts.
constexpr float kLimbHit = 0.13f;

// Damage per hit of each part; the head's 100 makes every head hit a kill. Two hits on the
// torso or the arms kill, while a leg takes seven or more: a shot that comes in low, as the
// computer's tend to, only wears a fighter down.
constexpr int kHeadDamage = BodyPath::headDamage;
constexpr int kTorsoDamage = 80, kUpperArmDamage = 55, kForearmDamage = 55;
constexpr int kThighDamage = 15, kShinDamage = 10;
// How heavy the parts are, per square unit. A killing hit pushes the part with the arrow's
// velocity x game.defaultForce x BodyPath::applyForce (about 96000 for a full shot) for one
// step; this weight turns that into a knock of a few units a second instead of a throw at the
// physics' speed limit.
constexpr float kPartDensity = 4000.f;
// How far a projectile nailed into a part or a surface is pulled back out of it.
constexpr float kPartHitOffset = 0.22f, kSurfaceHitOffset = 0.25f;

// The bow, in the frame of the hand holding it (x along the forearm): an arc from tip to tip
// bulging forward, and the arrows' nock on the string.
constexpr float kBowRadius = 0.3f, kBowHeight = 0.38f, kBowTipAngle = 70.f;
constexpr float kArrowHalf = 0.4f;  // arrows are 0.8 long, centred on their object
// The slots of a launcher: a small fan, the first load in the middle. Five, as bow.maxArrow in
// GameConfig.json caps a load; the two are authored together.
constexpr float kFan[] = {0.f, 5.f, -5.f, 10.f, -10.f};
constexpr float kThrowFan[] = {0.f, 15.f, -15.f, 30.f, -30.f};

// Where the aim target rests (out of reach: the bow arm stretches level) and below which the
// aim never sinks, under the aim pivot.
constexpr glm::vec3 kAimRest{1.6f, 0.f, 0.f}, kAimMin{0.15f, -0.55f, 0.f};

std::string ConfigTag(std::string GameConfig::Tags::*field) {
  const GameConfig* config = GameConfig::instance();
  return config ? config->tag.*field : std::string();
}

glm::vec2 Polar(float degrees, float radius) {
  const float a = glm::radians(degrees);
  return {radius * std::cos(a), radius * std::sin(a)};
}

// A line drawing of the body (a capsule sprite) from `from` to `to`, points of `parent`'s
// frame; the object sits at the middle with its y axis along the limb.
GameObject& Limb(GameObject& parent, const char* name, glm::vec2 from, glm::vec2 to,
                 float width = kLimb) {
  const glm::vec2 d = to - from;
  auto& sprite = SpriteChild(&parent, name, glm::vec3((from + to) * 0.5f, 0.f), "HumanBody");
  sprite.SetCapsule({width, glm::length(d) + width});
  sprite.setSortingOrder(kOrderBody);
  sprite.transform().setLocalEulerAngles({0.f, 0.f, -glm::degrees(std::atan2(d.x, d.y))});
  return sprite.gameObject();
}

// Makes `go` (a sprite with its solid collider) a body part: tagged, on the body layer, with
// its own kinematic body.
BodyPath& Part(GameObject& go, Human& human, int dameTake) {
  go.setTag(ConfigTag(&GameConfig::Tags::bodyTag));
  go.setLayer(kBodyLayer);
  go.GetComponent<engine::Collider>()->setDensity(kPartDensity);
  go.AddComponent<engine::Rigidbody>().setIsKinematic(true);
  auto& part = go.AddComponent<BodyPath>();
  part.dameTake = dameTake;
  part.hitOffsetValue = kPartHitOffset;
  human.body.push_back(&part);
  human.renderPaths.push_back(go.GetComponent<SpriteRenderer>());
  return part;
}

BodyPath& LimbPart(GameObject& parent, Human& human, const char* name, glm::vec2 from, glm::vec2 to,
                   int dameTake, float width = kLimb) {
  GameObject& go = Limb(parent, name, from, to, width);
  const float length = glm::length(to - from);
  go.AddComponent<engine::CapsuleCollider>(glm::vec2(kLimbHit, length + kLimbHit));
  return Part(go, human, dameTake);
}

// A two-bone arm from the aim pivot: shoulder and elbow joints, a hand at the end, the upper
// arm and forearm as parts hung on their joints. The solvers that pose it sit on the
// launchers' markers, so only the launcher in use drives the arm. What the hand holds hangs on
// the grip: the hand's place and frame, but on the forearm part, so a dead fighter's launcher
// falls with his forearm instead of staying in the air.
struct Arm {
  Transform* shoulder = nullptr;
  Transform* elbow = nullptr;
  GameObject* hand = nullptr;
  GameObject* grip = nullptr;
};

Arm BuildArm(GameObject& controller, Human& human, const char* side, float upper, float lower) {
  const std::string name(side);
  GameObject& shoulder = Child(&controller, name + " shoulder", {});
  GameObject& elbow = Child(&shoulder, name + " elbow", {upper, 0.f, 0.f});
  GameObject& hand = Child(&elbow, name + " hand", {lower, 0.f, 0.f});
  LimbPart(shoulder, human, (name + " upper arm").c_str(), {0.f, 0.f}, {upper, 0.f},
           kUpperArmDamage);
  BodyPath& forearm =
      LimbPart(elbow, human, (name + " forearm").c_str(), {0.f, 0.f}, {lower, 0.f}, kForearmDamage);
  // The forearm's y axis runs along it from its middle.
  GameObject& grip = Child(&forearm.gameObject(), name + " grip", {0.f, lower * 0.5f, 0.f});
  grip.transform().setLocalEulerAngles({0.f, 0.f, 90.f});
  return {&shoulder.transform(), &elbow.transform(), &hand, &grip};
}

engine::TwoBoneIK& Solver(GameObject& on, const Arm& arm, Transform& target, bool bendPositive) {
  auto& ik = on.AddComponent<engine::TwoBoneIK>();
  ik.upper = &*arm.shoulder;
  ik.lower = &*arm.elbow;
  ik.end = &arm.hand->transform();
  ik.target = &target;
  ik.bendPositive = bendPositive;
  return ik;
}

// The markers of one launcher: the aim target under the pivot (carrying the bow arm's
// solver) and the draw target in the launcher's pull frame (carrying the draw arm's solver).
// The bow arm solves first, so the draw arm reaches for where the string is this frame.
void Markers(Equipment& launcher, GameObject& controller, GameObject& pull, Transform& aimMin,
             const Arm& front, const Arm& back, const char* name, float rest) {
  GameObject& direction = Child(&controller, std::string(name) + " aim", kAimRest);
  Solver(direction, front, direction.transform(), true);
  GameObject& power = Child(&pull, std::string(name) + " draw", {rest, 0.f, 0.f});
  Solver(power, back, power.transform(), false);
  launcher.ikDirection = &direction.transform();
  launcher.ikPower = &power.transform();
  launcher.ikMin = &aimMin;
}

// The frame the draw target moves in: its +x points back along the forearm, toward the
// archer, so a larger local x is a longer draw.
GameObject& PullFrame(GameObject& launcher) {
  GameObject& pull = Child(&launcher, "Pull", {});
  pull.transform().setLocalEulerAngles({0.f, 0.f, 180.f});
  return pull;
}

void Slots(Equipment& launcher, GameObject& parent, glm::vec2 pivot, float reach,
           const float (&fan)[5]) {
  for (float degrees : fan) {
    GameObject& slot = Child(&parent, "Slot", glm::vec3(pivot + Polar(degrees, reach), 0.f));
    slot.transform().setLocalEulerAngles({0.f, 0.f, degrees});
    // Room for the projectile it will hold, made with the copy rather than at its first load.
    slot.transform().ReserveChildren(1);
    launcher.equipableSlots.push_back(&slot.transform());
  }
  launcher.currentEquipments.reserve(launcher.equipableSlots.size());
}

engine::LineRenderer& Line(GameObject& go, float width, const char* material) {
  auto& line = go.AddComponent<engine::LineRenderer>();
  line.useWorldSpace = false;
  line.startWidth = line.endWidth = width;
  line.startColor = line.endColor = engine::Material::Shared(material).color();
  line.setSortingOrder(kOrderHeld);
  return line;
}

Bow& BuildBow(GameObject& hand, GameObject& controller, Transform& aimMin, Human& human,
              const Arm& front, const Arm& back) {
  GameObject& go = Child(&hand, "Bow", {});
  auto& bow = go.AddComponent<Bow>();
  bow.weaponHolder = &human;
  std::vector<glm::vec3> arc;
  for (int i = 0; i <= 10; ++i) {
    const float a = -kBowTipAngle + 2.f * kBowTipAngle * static_cast<float>(i) / 10.f;
    glm::vec2 p = Polar(a, 1.f);
    arc.emplace_back(kBowRadius * p.x - (kBowRadius - 0.08f), kBowHeight * p.y, 0.f);
  }
  Line(go, 0.055f, "Bow").SetPositions(arc);

  // The strings and the nock share the pull frame, where the bow's tips are mirrored.
  GameObject& pull = PullFrame(go);
  const glm::vec3 upTip = -arc.back(), downTip = -arc.front();
  const float nock = upTip.x;
  GameObject& up = Child(&pull, "String up", upTip);
  GameObject& down = Child(&pull, "String down", downTip);
  bow.up = &Line(up, 0.014f, "BowString");
  bow.down = &Line(down, 0.014f, "BowString");
  bow.up->SetPositions({{}, glm::vec3(nock, 0.f, 0.f) - upTip});
  bow.down->SetPositions({{}, glm::vec3(nock, 0.f, 0.f) - downTip});
  Markers(bow, controller, pull, aimMin, front, back, "Bow", nock);
  // Each arrow sits with its nock on the string.
  Slots(bow, go, {-nock, 0.f}, kArrowHalf, kFan);
  human.bow = &bow;
  return bow;
}

template <typename Kind>
Kind& BuildThrower(GameObject& hand, GameObject& controller, Transform& aimMin, Human& human,
                   const Arm& front, const Arm& back, const char* name, bool glove) {
  GameObject& go = Child(&hand, name, {});
  auto& launcher = go.AddComponent<Kind>();
  launcher.weaponHolder = &human;
  if (glove) {
    auto& sprite = SpriteChild(&go, "Glove", {0.02f, 0.f, 0.f}, "Glove");
    sprite.SetCircle(0.13f);
    sprite.setSortingOrder(kOrderHeld);
  }
  GameObject& pull = PullFrame(go);
  Markers(launcher, controller, pull, aimMin, front, back, name, -0.1f);
  // Held a little ahead of the hand, clear of the forearm, fanned about the wrist.
  Slots(launcher, go, {-0.28f, 0.f}, 0.46f, kThrowFan);
  return launcher;
}

// Every launcher switches off the other two launchers' markers when it is switched on.
void ChainLaunchers(const std::vector<Equipment*>& launchers) {
  for (Equipment* self : launchers)
    for (Equipment* other : launchers)
      if (other != self) {
        self->iksChain.push_back(other->ikDirection);
        self->iksChain.push_back(other->ikPower);
      }
}

// Idle and hurt poses of the figure (a flinch backwards about the feet), and a slight lean
// while drawing.
std::shared_ptr<const engine::AnimatorController> FighterAnimation() {
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = {{Human::dragClip, engine::AnimatorParameterType::Bool, false},
                     {Human::hitClip, engine::AnimatorParameterType::Trigger, false}};
    c->defaultState = "Idle";
    engine::AnimatorState drawing{"Drawing", {}}, hurt{"Hurt", {}};
    drawing.pose.push_back({"", glm::vec3(0.f, -0.02f, 0.f), -2.f});
    hurt.pose.push_back({"", glm::vec3(0.f, -0.04f, 0.f), 7.f});
    c->states = {{"Idle", {}}, drawing, hurt};
    c->transitions = {
        {"Idle", "Drawing", 0.15f, -1.f, {{Human::dragClip, true}}},
        {"Drawing", "Idle", 0.15f, -1.f, {{Human::dragClip, false}}},
        {"", "Hurt", 0.05f, -1.f, {{Human::hitClip, true}}},
        {"Hurt", "Idle", 0.2f, 0.2f, {}},
    };
    return std::shared_ptr<const engine::AnimatorController>(std::move(c));
  }();
  return controller;
}

SpriteRenderer& Overlay(GameObject& parent, const char* name, glm::vec3 at, const char* material,
                        float fade) {
  auto& sprite = SpriteChild(&parent, name, at, material);
  sprite.setSortingOrder(kOrderOverlay);
  sprite.material().SetFloat(engine::Material::FadeId(), fade);
  return sprite;
}

// Where a fighter's shots are dragged to, below its feet: the aim runs from such a point to
// the opponent, so the deeper the point the higher the arc. `upper` serves an opponent
// standing lower, `lower` one standing as high or higher.
struct AimPoints {
  std::vector<glm::vec3> upper, lower;
};

// A person's fighter: points whose arcs carry onto the other team's platforms (the headless
// bot aims from them, as a player learns to).
const AimPoints& PersonAim() {
  static const AimPoints points{
      .upper = {{0.1f, -1.6f, 0.f}, {0.f, -2.3f, 0.f}, {-0.1f, -3.f, 0.f}},
      .lower = {{0.1f, -2.f, 0.f}, {0.f, -2.8f, 0.f}, {-0.1f, -3.6f, 0.f}}};
  return points;
}

// The computer's: mostly shallow, so most of its arcs come in flat and low, onto the legs or
// short of them; one or two deep points send a lob that can still reach an opponent at the
// far end of the area. It misses more often than a person who has found the range and rarely
// hits the head, which leaves a new player room in the first stages; the volleys and extra
// fighters of later stages make up for it.
const AimPoints& ComputerAim() {
  static const AimPoints points{
      .upper = {{0.f, -0.4f, 0.f}, {0.f, -0.7f, 0.f}, {0.f, -1.f, 0.f}, {0.f, -3.2f, 0.f}},
      .lower = {{0.f, -0.4f, 0.f},
                {0.f, -0.7f, 0.f},
                {0.f, -1.f, 0.f},
                {0.f, -1.15f, 0.f},
                {0.f, -3.5f, 0.f},
                {0.f, -4.5f, 0.f}}};
  return points;
}

// Points a little apart, under a root of the figure.
void DragPoints(GameObject& fighter, const char* name, const std::vector<glm::vec3>& points,
                Transform*& root) {
  GameObject& go = Child(&fighter, name, {});
  for (const glm::vec3& p : points) Child(&go, "Point", p);
  root = &go.transform();
}

// The fighter: a jointed stick figure whose parts take the hits, the aim pivot at the
// shoulder with the two arms and three launchers, and the bar, shield and ice above it.
Human& BuildFighter(GameObject& platform, const AimPoints& aimPoints) {
  const GameConfig* config = GameConfig::instance();
  GameObject& fighter = Child(&platform, "Human", {0.f, 0.15f, 0.f});
  Human& human = fighter.AddComponent<Human>();

  GameObject& figure = Child(&fighter, "Figure", {});
  figure.AddComponent<engine::Animator>().setController(FighterAnimation());

  // Legs first, so the torso and head draw over the hip.
  for (float side : {-1.f, 1.f}) {
    const glm::vec2 hip{0.f, kHip}, knee{0.09f * side, kKnee}, foot{0.2f * side, 0.02f};
    const char* thigh = side < 0.f ? "Left thigh" : "Right thigh";
    const char* shin = side < 0.f ? "Left shin" : "Right shin";
    LimbPart(figure, human, thigh, hip, knee, kThighDamage);
    LimbPart(figure, human, shin, knee, foot, kShinDamage);
  }
  {
    const glm::vec2 hip{0.f, kHip - 0.02f}, neck{0.f, kNeck};
    GameObject& torso = Limb(figure, "Torso", hip, neck, kTorsoWidth);
    torso.AddComponent<engine::CapsuleCollider>(
        glm::vec2(kTorsoWidth + 0.06f, kNeck - kHip + kTorsoWidth));
    Part(torso, human, kTorsoDamage);
  }
  {
    auto& head = SpriteChild(&figure, "Head", {0.f, kHead, 0.f}, "HumanBody");
    head.SetCircle(kHeadSize);
    head.setSortingOrder(kOrderBody);
    head.gameObject().AddComponent<engine::CircleCollider>(kHeadSize * 0.5f);
    Part(head.gameObject(), human, kHeadDamage);
  }

  // The aim pivot: flip turns it about the vertical axis, and the arms with it.
  GameObject& controller = Child(&figure, "Controller", {0.f, kShoulder, 0.f});
  human.controllerTransform = &controller.transform();
  Arm back = BuildArm(controller, human, "Back", kBackUpper, kBackForearm);
  Arm front = BuildArm(controller, human, "Front", kUpperArm, kForearm);
  GameObject& aimMin = Child(&controller, "Aim min", kAimMin);
  human.bow = &BuildBow(*front.grip, controller, aimMin.transform(), human, front, back);
  human.tenisGloves = &BuildThrower<TenisGloves>(*front.grip, controller, aimMin.transform(), human,
                                                 front, back, "TenisGloves", true);
  human.explosionBottles = &BuildThrower<ExplosionBottles>(
      *front.grip, controller, aimMin.transform(), human, front, back, "ExplosionBottles", false);
  const std::vector<Equipment*> launchers{human.bow, human.tenisGloves, human.explosionBottles};
  ChainLaunchers(launchers);
  // Authored with the bow in hand: the other launchers' markers start off, and whichever
  // launcher is switched on turns its own on and the others' off.
  for (Transform* marker : human.bow->iksChain) marker->gameObject().SetActive(false);
  auto& recovery = fighter.AddComponent<IKRecovery>();
  recovery.recoverySpeed = 2.f;
  for (Equipment* launcher : launchers) {
    recovery.iks.push_back(launcher->ikDirection);
    recovery.iks.push_back(launcher->ikPower);
  }
  human.ikRecovery = &recovery;

  // The health bar: a fill over a dark back, drawn above the head.
  GameObject& bar = Child(&fighter, "Health bar", {0.f, kHead + 0.42f, 0.f});
  auto& fill = bar.AddComponent<SpriteRenderer>();
  fill.SetRect({0.68f, 0.07f});
  fill.setSharedMaterial(&engine::Material::Shared("HealthBar"));
  fill.material().SetFloat(config ? config->player.fillProperties : std::string("_Fill"), 1.f);
  fill.setSortingOrder(kOrderBar + 1);
  auto& barBack = SpriteChild(&bar, "Back", {}, "HealthBarBack");
  barBack.SetRect({0.72f, 0.11f});
  barBack.setSortingOrder(kOrderBar);
  human.healthBarSprite = &fill;

  // The ice over the figure and the shield around it, both off until used.
  SpriteRenderer& ice = Overlay(figure, "Ice", {0.f, 0.86f, 0.f}, "Ice", 0.f);
  ice.SetCapsule({0.78f, 1.86f});
  human.iceDebuffSprite = &ice;
  ice.gameObject().SetActive(false);

  SpriteRenderer& shieldSprite = Overlay(fighter, "Shield", {0.f, 0.95f, 0.f}, "Shield", 0.f);
  shieldSprite.SetCircle(2.1f, 48);
  GameObject& shieldObject = shieldSprite.gameObject();
  shieldObject.AddComponent<engine::CircleCollider>(1.05f).setIsTrigger(true);
  auto& shield = shieldObject.AddComponent<Shield>();
  shield.human = &human;
  human.shield = &shield;
  shieldObject.SetActive(false);

  // Anchors: the pick-up flash above the head, the homing arrow's start, and the death
  // effect at the chest (it stays with the platform while the loose body falls).
  human.pickUp = &Child(&fighter, "Pick up", {0.f, 2.15f, 0.f}).transform();
  human.superArrowPosition = &Child(&fighter, "Super arrow", {0.f, 2.5f, 0.f}).transform();
  human.physicBody = &Child(&fighter, "Physic body", {0.f, 0.9f, 0.f}).transform();

  // The aim indicator: a line from where the drag began to the finger, a marker at each end,
  // hidden until a person drags. The platform lifts it out on its first frame, so it stays
  // where the drag happens while the platform moves.
  GameObject& aim = Child(&fighter, "Drawer", {});
  auto& drawer = aim.AddComponent<Drawer>();
  drawer.player = &human;
  drawer.errorColor = {0.91f, 0.3f, 0.24f, 0.9f};
  drawer.validColor = {0.36f, 0.84f, 0.4f, 0.9f};
  auto& aimLine = aim.AddComponent<engine::LineRenderer>();
  aimLine.useWorldSpace = true;
  aimLine.startWidth = aimLine.endWidth = 0.05f;
  aimLine.setSortingOrder(kOrderEffect);
  drawer.line = &aimLine;
  drawer.init = &SpriteChild(&aim, "Start", {}, "AimMarker");
  drawer.init->SetCircle(0.3f);
  drawer.current = &SpriteChild(&aim, "Finger", {}, "AimMarker");
  drawer.current->SetCircle(0.2f);
  for (SpriteRenderer* marker : {drawer.init, drawer.current}) {
    marker->setSortingOrder(kOrderEffect + 1);
    marker->setColor(drawer.errorColor);  // a drag of length 0 would not fire
  }
  drawer.Deactive();

  // The computer drags from its opponent to one of these points; aiming from a point below
  // its feet lifts the shot into an arc that carries across the arena.
  DragPoints(fighter, "Upper", aimPoints.upper, human.upper);
  DragPoints(fighter, "Lower", aimPoints.lower, human.lower);
  return human;
}

GameObject& BuildPlatform(const char* name, const AimPoints& aimPoints) {
  const std::string groundTag = ConfigTag(&GameConfig::Tags::groundTag);

  GameObject& root = GameObject::Create(name);
  HumanGroup& group = root.AddComponent<HumanGroup>();
  root.AddComponent<engine::Rigidbody>().setIsKinematic(true);  // moved by its team

  GameObject& floor = Child(&root, "Floor", {0.f, 0.f, 0.1f});
  floor.setTag(groundTag);
  floor.AddComponent<SpriteRenderer>().SetRect({1.8f, 0.3f});
  floor.GetComponent<SpriteRenderer>()->setSharedMaterial(&engine::Material::Shared("Floor"));
  SpriteChild(&floor, "Edge", {0.f, -0.12f, -0.001f}, "FloorEdge").SetRect({1.8f, 0.06f});
  floor.AddComponent<engine::BoxCollider>(glm::vec2(1.8f, 0.3f));
  group.ground = &floor.transform();

  GameObject& pillar = Child(&root, "Pillar", {0.f, -4.15f, 0.2f});
  pillar.setTag(groundTag);
  pillar.AddComponent<SpriteRenderer>().SetRect({0.55f, 8.f});
  pillar.GetComponent<SpriteRenderer>()->setSharedMaterial(&engine::Material::Shared("Pillar"));
  pillar.AddComponent<engine::BoxCollider>(glm::vec2(0.55f, 8.f));

  // Arrows stuck in a surface ride up and down with the platform.
  for (GameObject* surface : {&floor, &pillar}) {
    auto& ground = surface->AddComponent<Ground>();
    ground.hitOffsetValue = kSurfaceHitOffset;
    ground.applyChildValue = true;
    group.grounds.push_back(&ground);
  }
  BuildFighter(root, aimPoints);
  return root;
}

}  // namespace

void RegisterPlatformTemplates() {
  engine::TemplateRegistry::Register(
      "HumanGroup", []() -> GameObject& { return BuildPlatform("HumanGroup", PersonAim()); });
  engine::TemplateRegistry::Register("ComputerGroup", []() -> GameObject& {
    return BuildPlatform("ComputerGroup", ComputerAim());
  });
}

}  // namespace content
