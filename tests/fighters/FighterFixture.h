#pragma once
// A small fighter built in code for the fighter tests: a platform (HumanGroup) with a floor
// surface, a fighter with a head (damage 100), a torso (34) and an arm (20) as kinematic body
// parts, a bow, a health bar, an ice overlay and a shield; teams, a match controller and the
// effect pools ("PickUp", "Death", "HeadShot", "Blood") around it.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "TestWorld.h"
#include "fighters/ControlArea.h"

class BodyPath;
class ConCreate;
class Drawer;
class Ground;
class Group;
class Human;
class HumanGroup;
class IHitable;
class Shield;
class Weapon;
class GameConfig;
namespace engine {
class Animator;
class Collider;
class LineRenderer;
class GameObject;
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

namespace fighters_test {

struct Fighter {
  engine::GameObject* root = nullptr;  // the platform's object
  HumanGroup* platform = nullptr;
  Ground* floor = nullptr;
  Human* human = nullptr;
  BodyPath* head = nullptr;
  BodyPath* torso = nullptr;
  BodyPath* arm = nullptr;
  Shield* shield = nullptr;
  engine::SpriteRenderer* healthBar = nullptr;
  engine::SpriteRenderer* ice = nullptr;
  engine::SpriteRenderer* shieldSprite = nullptr;
  engine::Animator* animator = nullptr;
  // With aimParts_: the aim indicator and the computer's drag points.
  Drawer* drawer = nullptr;
  engine::LineRenderer* aimLine = nullptr;
  std::vector<engine::Transform*> upperPoints, lowerPoints;
};

class FighterWorld : public testing_support::TestWorld {
 protected:
  void SetUp() override;
  void TearDown() override;

  GameConfig& config();

  // A team of the match, switched off so it fields nobody by itself; the left one is
  // groupLeft of the match controller, the other groupRight.
  Group& Team(ControlArea control, bool right);

  // A fighter standing at `at`, switched on, on a platform of `team` (its current one) when
  // given. With `animated`, the fighter gets an animation whose "Hit" trigger moves it from
  // "Idle" to "Hurt1" and then "Hurt2".
  Fighter MakeFighter(ControlArea control, glm::vec3 at, Group* team = nullptr,
                      bool animated = false);

  // A projectile in flight: an arrow with a dynamic rigid body free of gravity, a trigger box
  // collider and the projectile tag, fired by `owner`.
  Weapon& MakeArrow(Human* owner, glm::vec3 at, glm::vec3 velocity);
  // An arrow at rest nailed into `surface` (kinematic, on its list), away from everything.
  Weapon& NailArrow(IHitable& surface, Human* owner);

  // How many copies of the pool `key` are lent out (switched on).
  int Lent(const std::string& key);
  // The copies of the pool `key` that are lent out.
  std::vector<engine::GameObject*> LentCopies(const std::string& key);
  // How many times the sound `name` has been played.
  int Played(const std::string& name);

  // More pool declarations (JSON objects, each with a leading comma) for a suite's own
  // templates, registered before the pools are built.
  virtual std::string MorePools() { return {}; }

  ConCreate* match_ = nullptr;
  testing_support::TempDir dir_;
  // Fighters made from now on get an aim indicator (line and two markers) and drag points:
  // three above the feet under `upper`, three below under `lower`.
  bool aimParts_ = false;
};

// Component-wise closeness of two points.
::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f);

}  // namespace fighters_test
