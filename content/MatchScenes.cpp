#include "content/MatchScenes.h"

#include <iterator>

#include <glm/gtc/quaternion.hpp>

#include "content/ContentHelpers.h"
#include "content/Layers.h"
#include "content/MatchScreens.h"
#include "content/MatchSummary.h"
#include "content/PickupTemplates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneRegistry.h"
#include "fighters/Obstacle.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "match/Group.h"
#include "monetization/VoAdMobInitiator.h"
#include "pickups/Spawner.h"
#include "services/VoAudioInitiator.h"
#include "services/VoCamera.h"
#include "services/VoPoolInitiator.h"

namespace content {
namespace {

using engine::GameObject;

// The picture is 16:9 with the camera showing 10 units of height: x runs from about -8.9 to
// 8.9. Each team's area keeps its platforms clear of the screen's edge and of the middle,
// where the obstacles fly.
constexpr float kOrthographicSize = 5.f;
constexpr glm::vec3 kLeftMin{-7.f, -3.5f, 0.f}, kLeftMax{-5.f, -0.5f, 0.f};
constexpr glm::vec3 kRightMin{5.f, -3.5f, 0.f}, kRightMax{7.f, -0.5f, 0.f};
constexpr glm::vec2 kPlacementStep{0.5f, 0.f};

engine::Camera& BuildCamera() {
  GameObject& go = GameObject::Create("Main Camera");
  go.setTag("MainCamera");
  go.transform().setPosition({0.f, 0.f, -10.f});
  auto& camera = go.AddComponent<engine::Camera>();
  camera.setOrthographicSize(kOrthographicSize);
  camera.setAspect(16.f / 9.f);
  camera.setBackgroundColor({0.53f, 0.75f, 0.92f, 1.f});
  // Fixes the design aspect and lets the player's settings mirror the view.
  auto& flip = go.AddComponent<VoCamera>();
  flip.width = 16.f;
  flip.height = 9.f;
  return camera;
}

void BuildBackdrop() {
  GameObject& backdrop = GameObject::Create("Backdrop");
  SpriteChild(&backdrop, "Sun", {5.5f, 3.2f, 9.f}, "Sun").SetCircle(1.6f);
  SpriteChild(&backdrop, "Cloud", {-3.f, 3.4f, 8.5f}, "Cloud").SetCapsule({2.6f, 0.7f});
  SpriteChild(&backdrop, "Cloud", {1.5f, 2.6f, 8.5f}, "Cloud").SetCapsule({1.8f, 0.5f});
  SpriteChild(&backdrop, "Far hills", {0.f, -4.f, 8.f}, "HillFar")
      .SetPolygon(
          {{-9.5f, -1.5f}, {9.5f, -1.5f}, {9.5f, 1.2f}, {4.f, 2.6f}, {-2.f, 1.4f}, {-9.5f, 2.4f}});
  SpriteChild(&backdrop, "Near hills", {0.f, -4.6f, 7.5f}, "HillNear")
      .SetPolygon(
          {{-9.5f, -1.f}, {9.5f, -1.f}, {9.5f, 0.8f}, {2.f, 1.8f}, {-6.f, 0.9f}, {-9.5f, 1.3f}});
}

// The middle lane the blocks fly in: they bounce off its invisible rails, which nothing else
// touches, so they never reach the teams' platforms.
constexpr float kLaneHalfWidth = 3.2f, kLaneTop = 4.6f, kLaneBottom = -4.6f;
constexpr glm::vec2 kBlockSize{0.6f, 1.4f};
constexpr float kBlockSpeed = 1.8f;

void BuildLane() {
  // Nothing solid here outruns its size in one step: projectiles in flight are triggers, a ball
  // covers less than its width plus a limb's, blocks and loose bodies are slower still. So the
  // match does without continuous collision, which would sub-step every loose body jammed among
  // the moving platforms again and again each step.
  engine::Physics::setContinuousCollision(false);
  engine::Physics::SetLayerCollisionMask(kLaneLayer, engine::LayerBit(kObstacleLayer));
  engine::Physics::IgnoreLayerCollision(kBodyLayer, kBodyLayer);
  engine::Physics::IgnoreLayerCollision(kProjectileLayer, kProjectileLayer);
  engine::Physics::IgnoreLayerCollision(kProjectileLayer, kBallLayer);
  GameObject& lane = GameObject::Create("Obstacle lane");
  const float height = kLaneTop - kLaneBottom, middle = (kLaneTop + kLaneBottom) * 0.5f;
  struct Rail {
    glm::vec3 at;
    glm::vec2 size;
  };
  for (const Rail& rail : {Rail{{-kLaneHalfWidth - 0.25f, middle, 0.f}, {0.5f, height}},
                           Rail{{kLaneHalfWidth + 0.25f, middle, 0.f}, {0.5f, height}},
                           Rail{{0.f, kLaneTop + 0.25f, 0.f}, {2.f * kLaneHalfWidth, 0.5f}},
                           Rail{{0.f, kLaneBottom - 0.25f, 0.f}, {2.f * kLaneHalfWidth, 0.5f}}}) {
    GameObject& go = Child(&lane, "Rail", rail.at);
    go.setLayer(kLaneLayer);
    auto& collider = go.AddComponent<engine::BoxCollider>(rail.size);
    collider.setFriction(0.f);
    collider.setBounciness(1.f);
  }
}

// A flying block between the teams, off until its stage. It keeps the speed it is given when
// switched on, bouncing between the lane's rails; hits push it about.
GameObject& BuildObstacle(const char* name, glm::vec3 at, glm::vec3 velocity) {
  const GameConfig* config = GameConfig::instance();
  GameObject& go = GameObject::Create(name);
  go.setTag(config ? config->tag.groundTag : std::string());
  go.setLayer(kObstacleLayer);
  go.transform().setPosition(at);
  go.AddComponent<engine::SpriteRenderer>().SetRect(kBlockSize);
  go.GetComponent<engine::SpriteRenderer>()->setSharedMaterial(
      &engine::Material::Shared("Obstacle"));
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.setUseGravity(false);
  body.setFreezeRotation(true);
  auto& collider = go.AddComponent<engine::BoxCollider>(kBlockSize);
  collider.setFriction(0.f);
  collider.setBounciness(1.f);
  auto& obstacle = go.AddComponent<Obstacle>();
  obstacle.startVelocity = velocity;
  obstacle.applyForce = 0.3f;  // an arrow's push nudges a block by about half a unit a second
  obstacle.hitOffsetValue = 0.25f;
  obstacle.applyChildValue = true;  // arrows stuck in a block fly with it
  return go;
}

// Power-ups drop from a band just above the view, over the whole arena: most fall between the
// teams, where shots cross, and now and then one lands on a fighter.
constexpr glm::vec3 kDropMin{-7.f, 6.f, 0.f}, kDropMax{7.f, 7.f, 0.f};
constexpr glm::vec2 kDropStep{0.5f, 0.f};

void BuildSpawner(bool singlePlayer) {
  GameObject& go = GameObject::Create("Spawner");
  Spawner& spawner = go.AddComponent<Spawner>();
  spawner.min = &Child(&go, "Min", kDropMin).transform();
  spawner.max = &Child(&go, "Max", kDropMax).transform();
  spawner.align = kDropStep;
  if (singlePlayer)
    spawner.powerUps.assign(std::begin(kSinglePlayerDrops), std::end(kSinglePlayerDrops));
  else
    spawner.powerUps.assign(std::begin(kTwoPlayerDrops), std::end(kTwoPlayerDrops));
}

// Where a rain's arrows start: this high, over the team, each anchor aimed a few degrees lower
// than the one before, so that at an arrow's launch speed the volleys come down over the whole
// height the other team's platforms move through.
constexpr float kRainHeight = 6.f, kRainPitchMin = 14.f, kRainPitchStep = 3.f;
constexpr int kRainAnchors = 5;

Group& BuildTeam(const char* name, ControlArea control, GroupState state, glm::vec3 min,
                 glm::vec3 max) {
  GameObject& go = GameObject::Create(name);
  Group& group = go.AddComponent<Group>();
  group.min = &Child(&go, "Min", min).transform();
  group.max = &Child(&go, "Max", max).transform();
  group.round = kPlacementStep;
  group.controlArea = control;
  group.state = state;
  // The rain's anchors: above the team, out of sight, aimed down across the field.
  const bool facesRight = min.x < 0.f;
  for (int i = 0; i < kRainAnchors; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(kRainAnchors - 1);
    const float pitch = kRainPitchMin + kRainPitchStep * static_cast<float>(i);
    engine::Transform& anchor =
        Child(&go, "Rain", {min.x - 1.f + (max.x - min.x + 2.f) * t, kRainHeight, 0.f}).transform();
    anchor.setLocalRotation(glm::angleAxis(glm::radians(facesRight ? -pitch : 180.f + pitch),
                                           glm::vec3(0.f, 0.f, 1.f)));
    group.arrowRains.push_back(&anchor);
  }
  return group;
}

}  // namespace

void BuildMatch(bool singlePlayer) {
  engine::Camera& camera = BuildCamera();
  BuildBackdrop();
  // The pools come first: the teams ask them for platforms on their first frame.
  GameObject::Create("VoPoolInitiator").AddComponent<VoPoolInitiator>();
  GameObject::Create("VoAudioInitiator").AddComponent<VoAudioInitiator>();
  // The ads: the interstitial at game over and the rewarded video of the free revive. Like the
  // other initiators it outlives the scene, so a replay or a match started after another keeps
  // the first one and its loaded ads, and this copy goes away.
  GameObject::Create("VoAdMobInitiator").AddComponent<VoAdMobInitiator>();

  ConCreate& match = GameObject::Create("ConCreate").AddComponent<ConCreate>();
  match.singePlayer = singlePlayer;
  match.groupLeft = &BuildTeam("Left team", singlePlayer ? ControlArea::Human : ControlArea::Left,
                               GroupState::Upside, kLeftMin, kLeftMax);
  match.groupRight =
      &BuildTeam("Right team", singlePlayer ? ControlArea::Computer : ControlArea::Right,
                 GroupState::DownSide, kRightMin, kRightMax);
  BuildLane();
  match.obstacleTop = &BuildObstacle("Obstacle top", {0.f, 2.f, 0.f}, {0.6f, kBlockSpeed, 0.f});
  match.obstacleBottom =
      &BuildObstacle("Obstacle bottom", {0.f, -2.f, 0.f}, {-0.6f, -kBlockSpeed, 0.f});
  match.spawnObstacleTop = true;
  match.spawnObstacleBottom = singlePlayer;
  BuildSpawner(singlePlayer);
  if (singlePlayer)
    BuildSinglePlayerScreen(match, *match.groupLeft, *match.groupRight, &camera);
  else
    BuildTwoPlayerScreen(match, *match.groupLeft, *match.groupRight);
  AddMatchSummary();
}

void RegisterMatchScenes() {
  engine::SceneRegistry::Register("SinglePlayer", [] { BuildMatch(true); });
  engine::SceneRegistry::Register("TwoPlayer", [] { BuildMatch(false); });
}

}  // namespace content
