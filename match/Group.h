#pragma once
// One team: fields its fighters on pooled platforms placed at random in its area, wires their
// death callbacks, and moves its current platform between its two marks at the stage's speed.

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "fighters/ControlArea.h"
#include "match/FightTally.h"
#include "match/GroupState.h"

class Human;
class HumanGroup;
class IHuman;

class Group : public engine::Component {
 public:
  glm::vec2 round{0.f, 0.f};
  engine::Transform* min = nullptr;
  engine::Transform* max = nullptr;
  ControlArea controlArea = ControlArea::Computer;
  GroupState state = GroupState::StandBy;
  std::vector<engine::Transform*> arrowRains;

  std::function<void()> onGroupLostScore;
  std::function<void()> onComputerDeath;
  std::function<void()> onPlayerDeath;

  GroupState currentState = GroupState::StandBy;
  HumanGroup* currentGroup = nullptr;

  // The other team of the match.
  Group* oppsite() const;
  // The collision group its fighters and the projectiles they fire share, its own among the
  // teams of the world: a team's projectiles pass through its fighters, whom they could never
  // hurt. (A plain value: the gear reads it without calling into the team.)
  const int collisionGroup = NextCollisionGroup();
  // The fighter now standing for the other team: the one on its current platform (the last it
  // fielded, also while that fighter dies). Everything that looks for "the opponent" asks here.
  Human* opponent() const;

  // Fields a new fighter.
  void CreateHuman();

  // The computer platforms of this team still in play.
  const std::vector<HumanGroup*>& enemies() const { return enemies_; }

  // The match's figures, counted where the fight passes: a launcher's release, the damage of
  // a hit, a death by damage (match/TeamOf.h finds a fighter's).
  FightTally tally;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  static int NextCollisionGroup();
  void OnComputerGroundDisable(HumanGroup* platform);
  std::vector<HumanGroup*> enemies_;
};
