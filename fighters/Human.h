#pragma once
// One fighter on a platform: which launcher it carries, its health and health bar, its shield
// and freeze, its look, the pick-up flash, its death, the rise to heaven that returns its
// platform to the pool, and its revival. Who steers it picks its input: a person's hand
// (PersonInput: the mouse or first touch of the single player, one finger on its half of the
// screen for two players) or the computer's (ComputerPlay).
//
// Every input makes the same three calls: begin a drag at a world point, move the drag point,
// release. The launcher aims opposite to the drag and fires at the release; for people the aim
// indicator shows the drag. A cooldown after every release keeps the launcher from firing again
// at once. A person's drag ends without a shot when its touch is cancelled, or when the fighter
// freezes or the match pauses while it lasts.
//
// The timed effects (shield, freeze, fades, the rise to heaven) are routines on the
// platform's component, so stopping the platform's routines at a death ends them together.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/routine/Routine.h"
#include "fighters/ComputerPlay.h"
#include "fighters/ControlArea.h"
#include "fighters/IDrawable.h"
#include "fighters/IHuman.h"
#include "fighters/PersonInput.h"
#include "fighters/WeaponSelect.h"

class BodyPath;
class Drawer;
class Equipment;
class HumanGroup;
class IKRecovery;
class Shield;
namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

// The computer's aiming state.
enum class AutoPlayState { BeginDrag = 0, OnDrag = 1 };

class Human : public engine::Component, public IHuman, public IDrawable {
 public:
  // The finger id the mouse plays under when it stands in for a touch.
  static constexpr int mouseFinger = PersonInput::mouseFinger;

  WeaponSelect weaponSelect = WeaponSelect::Bow;

  // Authored in the fighter template (the aim pivot and the health bar too, in IHuman).
  Equipment* tenisGloves = nullptr;
  Equipment* bow = nullptr;
  Equipment* explosionBottles = nullptr;
  std::vector<BodyPath*> body;
  std::vector<engine::SpriteRenderer*> renderPaths;  // body sprites that show the side
  engine::Transform* pickUp = nullptr;               // where the pick-up flash shows
  engine::Transform* superArrowPosition = nullptr;   // where a homing arrow starts
  engine::Transform* physicBody = nullptr;           // where the death effect shows
  engine::SpriteRenderer* iceDebuffSprite = nullptr;
  Shield* shield = nullptr;
  IKRecovery* ikRecovery = nullptr;
  engine::Transform* lower = nullptr;  // roots of the computer's drag points
  engine::Transform* upper = nullptr;

  bool isFreezen = false;
  AutoPlayState currentState = AutoPlayState::BeginDrag;

  // Wired by the team; called at the start of a death by damage, and when the dead fighter's
  // floor is removed.
  std::function<void()> onHumanDeath;
  std::function<void()> onGroundDisable;

  // IHuman.
  HumanGroup* group() const override { return group_; }
  void setGroup(HumanGroup* value) override { group_ = value; }
  void Death(bool instant) override;
  void Revive() override;

  // IDrawable: the aim indicator, found among the children at the first enable.
  IDrawer* drawer() const override;
  void setDrawer(IDrawer* value) override;

  // The three calls every input makes.
  void BeginDrag(const glm::vec3& position);
  void OnDrag(const glm::vec3& position);
  void Release();
  // Ends a drag without a shot: the pose, the draw and the indicator go back.
  void CancelDrag();
  // One frame of input, by who steers; nothing while frozen or while the match stands still
  // (a person's drag in progress then ends without a shot).
  void Control();
  // The inputs, each kept by its own hand (see PersonInput and ComputerPlay).
  void MouseControl() { person_.MouseControl(); }
  void TouchControl() { person_.TouchControl(); }
  void AutoPlay() { computer_.AutoPlay(); }
  engine::Routine AutoDrag() { return computer_.AutoDrag(); }
  bool isControlableZone(float x) const { return person_.isControlableZone(x); }
  static glm::vec3 screen2WorldPosition(const glm::vec3& position) {
    return PersonInput::screen2WorldPosition(position);
  }
  static glm::vec3 mouseWorldPosition() { return PersonInput::mouseWorldPosition(); }

  // The fighter now standing for the other team, as this fighter's team answers it.
  Human* opponent() const;
  // The component the fighter's routines run on: the platform's, else its own.
  engine::Component& routineHost();

  const glm::vec3& dragStart() const { return start_; }
  // The computer aims from where the opponent stands now.
  void setDragStart(const glm::vec3& position) { start_ = position; }
  const glm::vec3& dragCurrent() const { return current_; }
  const std::optional<engine::Touch>& currentFinger() const { return person_.currentFinger(); }
  int screenCenter() const { return person_.screenCenter(); }
  float cooldownCount() const { return cooldownCount_; }
  engine::Transform* currentDragPosition() const { return computer_.currentDragPosition(); }

  const std::vector<engine::Transform*>& dragableUpper() const { return computer_.dragableUpper(); }
  const std::vector<engine::Transform*>& dragableLower() const { return computer_.dragableLower(); }

  void EnableShield(int bonusTime);
  // Fades the shield off at once.
  void DisableShield();
  void Freezen(int bonusTime);
  // Shows the pick-up flash (here for a coin, else at the opposing fighter) and plays bounty.
  void PickUp(bool isCollectCoin);
  // Sets the look of the body by who steers it.
  void UpdateRenderPath();
  // The fade routine: see the fighter's timeline notes in Human.cpp.
  engine::Routine Fill(engine::SpriteRenderer* sprite, bool enable, float fillSpeed,
                       std::string fillProperties, float delay, std::function<void()> callback);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  engine::Routine GoHeaven(bool instant);
  void FirstEnable();
  // Shows or hides the health bar: its fill and the sprites under it (its back).
  void ShowHealthBar(bool shown);

  float cooldownCount_ = 0.f;
  HumanGroup* group_ = nullptr;
  std::vector<engine::SpriteRenderer*> healthBarSprites_;  // the fill and its back
  glm::vec3 start_{0.f}, current_{0.f};
  PersonInput person_{*this};
  ComputerPlay computer_{*this};
  engine::Ref<IDrawer> drawer_;  // the indicator counts only while it exists
  bool isset_ = false;
  engine::RoutineHandle shieldMerator_;
  engine::RoutineHandle freezeMerator_;
};
