/*
 * Builds the scene that the fighter tests run in. SetUp prepares a temporary asset folder with its
 * own pool list, registers the effect templates and then creates the pools, the audio and the
 * match controller, in that order because each step relies on earlier ones. MakeFighter assembles
 * a platform and its fighter while switched off, links the parts by hand and switches the whole on
 * last. Team, MakeArrow and NailArrow add what a test needs around it, and Lent and Played read
 * back the effects and sounds that came of it.
 */
#include "FighterFixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/Application.h"
#include "engine/app/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "fighters/BodyPath.h"
#include "fighters/Drawer.h"
#include "fighters/Ground.h"
#include "fighters/Human.h"
#include "fighters/Shield.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "match/Group.h"
#include "match/HumanGroup.h"
#include "pickups/Blood.h"
#include "services/VoAudioInitiator.h"
#include "services/VoPool.h"
#include "services/VoPoolInitiator.h"
#include "weapons/LauncherKinds.h"
#include "weapons/Weapon.h"

namespace fighters_test {

namespace {

using engine::GameObject;

// Parents without keeping the world pose, then sets the position in the parent's space, so offsets
// add up down the tree.
GameObject& Child(GameObject& parent, const std::string& name, glm::vec3 local) {
  GameObject& go = GameObject::Create(name);
  go.transform().SetParent(&parent.transform(), false);
  go.transform().setLocalPosition(local);
  return go;
}

// The name has to match a "source" in the pool list. The factory holds its own copy of it, since
// it may run after this call has returned.
template <typename Effect>
void RegisterEffect(const std::string& name) {
  engine::TemplateRegistry::Register(name, [name]() -> GameObject& {
    GameObject& go = GameObject::Create(name);
    go.AddComponent<engine::ParticleSystem>();
    go.AddComponent<Effect>();
    return go;
  });
}

// Makes one hittable part, where damage is the health a single hit on it takes. The body starts
// kinematic so that the part stays in the skeleton until it is dropped.
BodyPath& Part(GameObject& fighter, const std::string& name, glm::vec3 local, int damage,
               glm::vec2 size) {
  GameObject& go = Child(fighter, name, local);
  go.setTag(GameConfig::instance()->tag.bodyTag);
  go.AddComponent<engine::SpriteRenderer>().SetRect(size);
  go.AddComponent<engine::Rigidbody>().setIsKinematic(true);
  go.AddComponent<engine::BoxCollider>(size);
  BodyPath& part = go.AddComponent<BodyPath>();
  part.dameTake = damage;
  return part;
}

// Each "Hit" moves one state on, without a blend as the durations are 0. Nothing leads out of
// "Hurt2", so a further hit would change no state.
std::shared_ptr<const engine::AnimatorController> HurtAnimation() {
  auto controller =
      std::make_shared<engine::AnimatorController>(nlohmann::json::parse(R"({
        "parameters": [{"name": "Drag", "type": "bool"}, {"name": "Hit", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle"}, {"name": "Hurt1"}, {"name": "Hurt2"}],
        "transitions": [
          {"from": "Idle", "to": "Hurt1", "duration": 0, "conditions": [{"parameter": "Hit"}]},
          {"from": "Hurt1", "to": "Hurt2", "duration": 0, "conditions": [{"parameter": "Hit"}]}
        ]})")
                                                       .get<engine::AnimatorController>());
  return controller;
}

}  // namespace

void FighterWorld::SetUp() {
  // The base goes first, as the objects made below need its world.
  TestWorld::SetUp();
  // The game's own assets, with pools of the effects a fighter asks for.
  std::filesystem::copy(engine::Resources::assetRoot() / "resources", dir_.path() / "resources",
                        std::filesystem::copy_options::recursive);
  // Replaces the pool list in the temporary copy only. The stream is a temporary object, so the
  // file is flushed and closed at the end of this statement, before anything reads it. The text
  // from MorePools lands inside the array, after the last entry.
  std::ofstream(dir_.path() / "resources" / "VoPool.json") << R"({"initData": [
      {"key": "PickUp", "poolAmount": 2, "source": "TestPickUp"},
      {"key": "Death", "poolAmount": 2, "source": "TestDeath"},
      {"key": "HeadShot", "poolAmount": 2, "source": "TestHeadShot"},
      {"key": "Blood", "poolAmount": 4, "source": "TestBlood"})"
                                                           << MorePools() << "]}";
  // Set only after the copy, which reads from the previous root; set earlier, the folder would be
  // copied onto itself.
  engine::Resources::SetAssetRoot(dir_.path());
  std::filesystem::create_directories(dir_.path() / "data");
  engine::Application::SetPersistentDataPath(dir_.path() / "data");
  // Registered before VoPoolInitiator is added, as the pools make their copies from these
  // templates.
  RegisterEffect<PickUp>("TestPickUp");
  RegisterEffect<Death>("TestDeath");
  RegisterEffect<HeadShot>("TestHeadShot");
  RegisterEffect<Blood>("TestBlood");
  Make("pools").AddComponent<VoPoolInitiator>();
  Make("audio").AddComponent<VoAudioInitiator>();
  // Team writes through this pointer, so it must be set before a test makes a team.
  match_ = &Make("match").AddComponent<ConCreate>();
}

// The asset root is a static setting that would outlast the fixture and its temporary folder, so
// it is put back once the base has finished.
void FighterWorld::TearDown() {
  TestWorld::TearDown();
  engine::Resources::ResetAssetRoot();
}

// Returns the shared instance itself, so a test's changes reach the code under test.
GameConfig& FighterWorld::config() {
  return *GameConfig::instance();
}

// A second call for the same side takes the place of the first team in the match controller, while
// the earlier Group object stays in the scene.
Group& FighterWorld::Team(ControlArea control, bool right) {
  Group& team = Make(right ? "right" : "left").AddComponent<Group>();
  team.setEnabled(false);
  team.controlArea = control;
  (right ? match_->groupRight : match_->groupLeft) = &team;
  return team;
}

// The result holds plain pointers into the scene and owns nothing. Pointers to optional pieces
// stay null when those weren't asked for.
Fighter FighterWorld::MakeFighter(ControlArea control, glm::vec3 at, Group* team, bool animated) {
  Fighter f;
  GameObject& root = Make("platform");
  root.SetActive(false);  // wired before its first enable, as a pooled copy would be
  root.transform().setPosition(at);
  f.root = &root;
  f.platform = &root.AddComponent<HumanGroup>();

  GameObject& floor = Child(root, "floor", {0.f, 0.f, 0.f});
  floor.setTag(GameConfig::instance()->tag.groundTag);
  floor.AddComponent<engine::BoxCollider>(glm::vec2(2.f, 0.3f));
  f.floor = &floor.AddComponent<Ground>();
  // The platform refers to its floor twice: as the transform here and as a surface in the grounds
  // list.
  f.platform->ground = &floor.transform();
  f.platform->grounds = {f.floor};

  // Stands 0.2 above the platform's origin, so a head at 1.4 ends up 1.6 above the given point.
  GameObject& fighter = Child(root, "fighter", {0.f, 0.2f, 0.f});
  Human& human = fighter.AddComponent<Human>();
  f.human = &human;
  human.controlArea = control;

  GameObject& controller = Child(fighter, "controller", {0.f, 1.1f, 0.f});
  human.controllerTransform = &controller.transform();
  human.bow = &Child(controller, "bow", {0.3f, 0.f, 0.f}).AddComponent<Bow>();
  human.bow->weaponHolder = &human;
  human.weaponSelect = WeaponSelect::Bow;

  // From 100 health, one head hit kills, the torso takes three (66, 32, -2) and the arm five (80,
  // 60, 40, 20, 0).
  f.head = &Part(fighter, "head", {0.f, 1.4f, 0.f}, 100, {0.3f, 0.3f});
  f.torso = &Part(fighter, "torso", {0.f, 0.9f, 0.f}, 34, {0.15f, 0.5f});
  f.arm = &Part(fighter, "arm", {0.3f, 1.1f, 0.f}, 20, {0.3f, 0.08f});
  human.body = {f.head, f.torso, f.arm};
  // The kill tests expect the pick-up flash at the winner's pickUp point and the death effect at
  // the loser's physicBody.
  human.pickUp = &Child(fighter, "pickUp", {0.f, 2.f, 0.f}).transform();
  human.physicBody = &Child(fighter, "physicBody", {0.f, 1.f, 0.f}).transform();

  GameObject& bar = Child(fighter, "health bar", {0.f, 1.8f, 0.f});
  f.healthBar = &bar.AddComponent<engine::SpriteRenderer>();
  f.healthBar->SetRect({0.7f, 0.07f});
  human.healthBarSprite = f.healthBar;

  GameObject& ice = Child(fighter, "ice", {0.f, 1.f, 0.f});
  f.ice = &ice.AddComponent<engine::SpriteRenderer>();
  // Switched off by itself, so it stays hidden when the root is switched on at the end.
  ice.SetActive(false);
  human.iceDebuffSprite = f.ice;

  GameObject& shield = Child(fighter, "shield", {0.f, 1.f, 0.f});
  f.shieldSprite = &shield.AddComponent<engine::SpriteRenderer>();
  f.shieldSprite->SetCircle(2.f);
  shield.AddComponent<engine::CircleCollider>(1.f).setIsTrigger(true);
  f.shield = &shield.AddComponent<Shield>();
  // Shield and fighter point at each other, and both links are set here by hand.
  f.shield->human = &human;
  shield.SetActive(false);
  human.shield = f.shield;

  // Read at this moment, so a test must set the flag before making the fighter.
  if (aimParts_) {
    GameObject& aim = Child(fighter, "drawer", {0.f, 0.f, 0.f});
    f.drawer = &aim.AddComponent<Drawer>();
    f.drawer->player = &human;
    f.aimLine = &aim.AddComponent<engine::LineRenderer>();
    f.drawer->line = f.aimLine;
    f.drawer->init = &Child(aim, "init", {}).AddComponent<engine::SpriteRenderer>();
    f.drawer->current = &Child(aim, "current", {}).AddComponent<engine::SpriteRenderer>();
    f.drawer->errorColor = {1.f, 0.f, 0.f, 1.f};
    f.drawer->validColor = {0.f, 1.f, 0.f, 1.f};
    f.drawer->Deactive();
    GameObject& upper = Child(fighter, "upper", {0.f, 0.f, 0.f});
    GameObject& lower = Child(fighter, "lower", {0.f, 0.f, 0.f});
    // Gives upper points (-1, 0.5), (-2, 1) and (-3, 1.5), nearest first, with the lower ones
    // mirrored below.
    for (float k : {1.f, 2.f, 3.f}) {
      f.upperPoints.push_back(&Child(upper, "point", {-k, 0.5f * k, 0.f}).transform());
      f.lowerPoints.push_back(&Child(lower, "point", {-k, -0.5f * k, 0.f}).transform());
    }
    human.upper = &upper.transform();
    human.lower = &lower.transform();
  }
  if (animated) {
    f.animator = &fighter.AddComponent<engine::Animator>();
    f.animator->setController(HurtAnimation());
  }
  // Links both ways, platform to team and team to platform. Without a team the fighter belongs to
  // no group.
  if (team) {
    f.platform->setGroup(team);
    team->currentGroup = f.platform;
  }
  // The first enable happens here, when all the links it may read are in place.
  root.SetActive(true);
  return f;
}

// Starts out already released, with no launcher involved. Without gravity it keeps its course, so
// a test can work out where it will be. The owner may be null.
Weapon& FighterWorld::MakeArrow(Human* owner, glm::vec3 at, glm::vec3 velocity) {
  GameObject& go = Make("arrow");
  go.setTag(GameConfig::instance()->tag.weaponTag);
  go.transform().setPosition(at);
  auto& rb = go.AddComponent<engine::Rigidbody>();
  rb.setGravityScale(0.f);
  go.AddComponent<engine::BoxCollider>(glm::vec2(0.4f, 0.05f)).setIsTrigger(true);
  Weapon& arrow = go.AddComponent<Arrow>();
  arrow.owner = owner;
  arrow.released = true;
  rb.setVelocity(velocity);
  return arrow;
}

// Sets the nailed state directly instead of flying the arrow into the surface. The flag,
// nailedInto and the surface's list must agree, so all three are set together. The arrow isn't
// parented to the surface; a test that needs that does it afterwards.
Weapon& FighterWorld::NailArrow(IHitable& surface, Human* owner) {
  Weapon& arrow = MakeArrow(owner, {40.f, 10.f, 0.f}, {0.f, 0.f, 0.f});
  arrow.gameObject().GetComponent<engine::Rigidbody>()->setIsKinematic(true);
  arrow.nailed = true;
  arrow.nailedInto = &surface;
  surface.nailedWeapons().push_back(&arrow);
  return arrow;
}

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float tolerance) {
  // Compares each axis on its own, not the distance; a difference equal to the tolerance still
  // passes.
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tolerance)
      return ::testing::AssertionFailure()
             << "(" << a.x << ", " << a.y << ", " << a.z << ") is not near (" << b.x << ", " << b.y
             << ", " << b.z << ")";
  return ::testing::AssertionSuccess();
}

// A copy counts as lent while it is switched on. A key without a pool gives an empty list, and the
// copies stay owned by the pool.
std::vector<engine::GameObject*> FighterWorld::LentCopies(const std::string& key) {
  std::vector<engine::GameObject*> out;
  if (const auto* copies = VoPool::Copies(key))
    for (const auto& copy : *copies)
      if (copy && copy->activeSelf()) out.push_back(copy.get());
  return out;
}

// Counts what is out right now, so a copy that has been switched off again no longer shows.
int FighterWorld::Lent(const std::string& key) {
  return static_cast<int>(LentCopies(key).size());
}

// Searches the backend's whole history for the exact name, so a test after one action's share
// subtracts an earlier count.
int FighterWorld::Played(const std::string& name) {
  const std::vector<std::string> played =
      world().Get<engine::AudioSystem>().silentBackend()->historyNames();
  return static_cast<int>(std::count(played.begin(), played.end(), name));
}

}  // namespace fighters_test
