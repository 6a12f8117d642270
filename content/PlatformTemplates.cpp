#include "content/PlatformTemplates.h"

#include <glm/gtc/quaternion.hpp>

#include "content/ContentHelpers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "fighters/Ground.h"
#include "fighters/Human.h"
#include "match/GameConfig.h"
#include "match/HumanGroup.h"
#include "weapons/Equipment.h"

namespace content {
namespace {

using engine::GameObject;
using engine::SpriteRenderer;

// Proportions of the stick fighter, in world units; its feet are at the fighter's origin.
constexpr float kHip = 0.62f, kShoulder = 1.12f, kHead = 1.38f;
constexpr float kHeadSize = 0.34f, kLimb = 0.09f;

// A limb from `from` to `to` (local points of the fighter), drawn as a capsule.
SpriteRenderer& Limb(GameObject& fighter, const char* name, glm::vec2 from, glm::vec2 to) {
  glm::vec2 d = to - from;
  float length = glm::length(d);
  auto& limb = SpriteChild(&fighter, name, glm::vec3((from + to) * 0.5f, 0.f), "HumanBody");
  limb.SetCapsule({kLimb, length + kLimb});
  float degrees = glm::degrees(std::atan2(d.x, d.y));
  limb.transform().setLocalEulerAngles({0.f, 0.f, -degrees});
  return limb;
}

void AddBow(GameObject& controller, Human& human) {
  GameObject& bowObject = Child(&controller, "Bow", {0.34f, 0.f, -0.01f});
  auto& bow = bowObject.AddComponent<Equipment>();
  bow.weaponHolder = &human;
  auto& arc = bowObject.AddComponent<engine::LineRenderer>();
  arc.useWorldSpace = false;
  arc.startWidth = arc.endWidth = 0.06f;
  arc.startColor = arc.endColor = engine::Material::Shared("Bow").color();
  std::vector<glm::vec3> points;
  for (int i = 0; i <= 8; ++i) {
    float a = glm::radians(-70.f + 140.f * static_cast<float>(i) / 8.f);
    points.emplace_back(0.28f * std::cos(a) - 0.12f, 0.34f * std::sin(a), 0.f);
  }
  arc.SetPositions(points);
  auto& string = Child(&bowObject, "String", {}).AddComponent<engine::LineRenderer>();
  string.useWorldSpace = false;
  string.startWidth = string.endWidth = 0.015f;
  string.startColor = string.endColor = engine::Material::Shared("BowString").color();
  string.SetPositions({points.front(), {-0.12f, 0.f, 0.f}, points.back()});
  human.bow = &bow;
}

void AddThrower(GameObject& controller, Human& human, const char* name, const char* material,
                bool ball, Equipment*& slot) {
  GameObject& kind = Child(&controller, name, {0.3f, 0.f, -0.01f});
  auto& launcher = kind.AddComponent<Equipment>();
  launcher.weaponHolder = &human;
  auto& held = SpriteChild(&kind, "Held", {}, material);
  if (ball)
    held.SetCircle(0.16f);
  else
    held.SetCapsule({0.12f, 0.3f});
  slot = &launcher;
}

// The fighter: sprites of a stick figure, the aim pivot at the shoulder and three launchers.
Human& BuildFighter(GameObject& platform) {
  GameObject& fighter = Child(&platform, "Human", {0.f, 0.15f, 0.f});
  Human& human = fighter.AddComponent<Human>();

  auto& head = SpriteChild(&fighter, "Head", {0.f, kHead, 0.f}, "HumanBody");
  head.SetCircle(kHeadSize);
  auto& torso =
      SpriteChild(&fighter, "Torso", {0.f, (kHip + kShoulder) * 0.5f + 0.04f, 0.f}, "HumanBody");
  torso.SetCapsule({kLimb * 1.3f, kShoulder - kHip + 0.16f});
  human.renderPaths = {&head, &torso, &Limb(fighter, "Left leg", {0.f, kHip}, {-0.2f, 0.02f}),
                       &Limb(fighter, "Right leg", {0.f, kHip}, {0.2f, 0.02f}),
                       &Limb(fighter, "Back arm", {0.f, kShoulder}, {-0.16f, 0.78f})};

  GameObject& controller = Child(&fighter, "Controller", {0.f, kShoulder, -0.02f});
  human.controllerTransform = &controller.transform();
  human.renderPaths.push_back(&Limb(controller, "Bow arm", {0.f, 0.f}, {0.32f, 0.f}));
  AddBow(controller, human);
  AddThrower(controller, human, "TenisGloves", "TennisBall", true, human.tenisGloves);
  AddThrower(controller, human, "ExplosionBottles", "Bottle", false, human.explosionBottles);

  GameObject& bar = Child(&fighter, "Health bar", {0.f, kHead + 0.38f, -0.03f});
  auto& fill = bar.AddComponent<SpriteRenderer>();
  fill.SetRect({0.68f, 0.07f});
  fill.setSharedMaterial(&engine::Material::Shared("HealthBar"));
  fill.material().SetFloat("_Fill", 1.f);
  SpriteChild(&bar, "Back", {0.f, 0.f, 0.001f}, "HealthBarBack").SetRect({0.72f, 0.1f});
  human.healthBar = &fill;
  return human;
}

GameObject& BuildPlatform(const char* name) {
  const GameConfig* config = GameConfig::instance();
  const std::string groundTag = config ? config->tag.groundTag : std::string();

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

  group.grounds = {&floor.AddComponent<Ground>(), &pillar.AddComponent<Ground>()};
  BuildFighter(root);
  return root;
}

}  // namespace

void RegisterPlatformTemplates() {
  engine::TemplateRegistry::Register("HumanGroup",
                                     []() -> GameObject& { return BuildPlatform("HumanGroup"); });
  engine::TemplateRegistry::Register(
      "ComputerGroup", []() -> GameObject& { return BuildPlatform("ComputerGroup"); });
}

}  // namespace content
