#include "pickups/PSuperArrow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"
#include "engine/routine/Wait.h"
#include "fighters/BodyPath.h"
#include "fighters/Human.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "match/Group.h"
#include "match/HumanGroup.h"
#include "persistence/GameData.h"
#include "pickups/Blood.h"
#include "services/VoPool.h"

namespace {

const glm::quat kIdentity{1.f, 0.f, 0.f, 0.f};

}  // namespace

Group* PSuperArrow::target() const {
  return target_.get();
}

void PSuperArrow::setTarget(Group* team) {
  target_ = team;
}

void PSuperArrow::OnCreate() {
  trail_ = GetComponentInChildren<engine::TrailRenderer>(true);
  // The team it hunts belongs to the scene a load destroys: the flight ends with it.
  Listen(
      ConCreate::onLevelReload, [this] { gameObject().SetActive(false); },
      engine::Resubscribe::OnEnable);
}

void PSuperArrow::OnEnable() {
  if (NoRandomDirection) {
    transform().setRotation(kIdentity);
    axisAngle = kIdentity;
    hasGoal_ = true;
  }
  findingTarget = false;
  timer = 0.f;
  findingTimer = 0.f;
  RandomAngularSpeed();
  // The ribbon starts where this flight does, not where the last one ended.
  if (trail_) trail_->Clear();
  StartRoutine(Lifetime());
}

void PSuperArrow::OnDisable() {
  target_ = nullptr;  // a copy in its pool keeps no way to a team
}

void PSuperArrow::RandomAngularSpeed() {
  const GameConfig::SuperArrow& config = GameConfig::instance()->superArrow;
  rotationSpeed_ = engine::Random::Range(config.minAngularRotation, config.maxAngularRotation);
}

void PSuperArrow::OnUpdate() {
  const float dt = engine::Time::deltaTime();
  const GameConfig::SuperArrow& config = GameConfig::instance()->superArrow;
  engine::Transform& t = transform();
  // Each frame blends from where the last one got to by a growing fraction: a turn starts
  // gently and snaps onto its goal once the fraction reaches 1.
  if (hasGoal_ && !engine::Approximately(t.rotation(), axisAngle)) {
    timer += dt * rotationSpeed_;
    t.setRotation(glm::slerp(t.rotation(), axisAngle, std::clamp(timer, 0.f, 1.f)));
  } else if (timer != 0.f) {
    timer = 0.f;
  }
  if (findingTimer < config.seargTime)
    findingTimer += dt;
  else
    FindTarget();
  t.setPosition(t.position() + t.right() * (dt * config.moveSpeed));
}

void PSuperArrow::FindTarget() {
  findingTimer = 0.f;
  Group* team = target_.get();
  HumanGroup* platform = team ? team->currentGroup : nullptr;
  Human* fighter = platform ? platform->human() : nullptr;
  // Nobody to aim at: the goal stays until a later search finds someone.
  if (!fighter) return;
  const glm::vec3 d = fighter->transform().position() - transform().position();
  axisAngle = glm::angleAxis(std::atan2(d.y, d.x), glm::vec3(0.f, 0.f, 1.f));
  hasGoal_ = true;
  RandomAngularSpeed();
  if (!findingTarget) SetTarget();
}

void PSuperArrow::SetTarget() {
  findingTarget = true;
  RandomAngularSpeed();
  FindTarget();
}

void PSuperArrow::OnTriggerEnter(engine::Collider& other) {
  const GameConfig* config = GameConfig::instance();
  engine::GameObject& go = other.gameObject();
  if (!config || !go.CompareTag(config->tag.bodyTag)) return;
  BodyPath* part = go.GetComponent<BodyPath>();
  IHuman* fighter = part ? part->human() : nullptr;
  if (!fighter || fighter->controlArea != ControlArea::Computer) return;
  const bool dead = part->ApplyDamage();
  const glm::vec3 at = other.ClosestPoint(transform().position());
  if (Blood* blood = VoPool::GetPool<Blood>("Blood")) blood->Active(at);
  // A killed fighter's part flies off along the arrow's flight.
  if (dead)
    part->ApplyForce(at, transform().right() * config->superArrow.moveSpeed,
                     config->game.defaultForce);
}

// Whole seconds: the base life and the item's extra seconds per level.
engine::Routine PSuperArrow::Lifetime() {
  const GameConfig& config = *GameConfig::instance();
  const std::int64_t seconds =
      std::int64_t{config.superArrow.duration} +
      std::int64_t{GameData::instance().superArrowLevel} * config.shop.superArrowDurationPerLevel;
  co_await engine::WaitForSeconds{static_cast<float>(seconds)};
  if (engine::Transform* burst = VoPool::GetPool<engine::Transform>("SArrowExplosion"))
    burst->setPosition(transform().position());
  gameObject().SetActive(false);
}
