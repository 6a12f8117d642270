#include "fighters/Human.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Wait.h"
#include "fighters/BodyPath.h"
#include "fighters/Drawer.h"
#include "fighters/Ground.h"
#include "fighters/IKRecovery.h"
#include "fighters/Shield.h"
#include "foundation/VoDelegate.h"
#include "foundation/VoInt.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "match/Group.h"
#include "match/HumanGroup.h"
#include "pickups/Blood.h"
#include "services/VoAudio.h"
#include "services/VoPool.h"
#include "weapons/Equipment.h"

namespace {

// The effect kinds share their names with operations of the fighter.
using PickUpEffect = ::PickUp;
using DeathEffect = ::Death;

}  // namespace

void Human::UpdateRenderPath() {
  const GameConfig::Game& game = GameConfig::instance()->game;
  engine::Material* look = nullptr;
  if (controlArea == ControlArea::Computer) {
    // Shared: every computer fighter on screen takes the new colour.
    look = &engine::Material::Shared(game.computerMaterial);
    if (!game.computerColors.empty()) {
      int pick = engine::Random::Range(0, static_cast<int>(game.computerColors.size()));
      look->setColor(game.computerColors[static_cast<size_t>(pick)]);
    }
  } else {
    // Two people on one screen each see their own side's colour: the right side's differs.
    look = &engine::Material::Shared(controlArea == ControlArea::Right ? game.rightMaterial
                                                                       : game.humanMaterial);
  }
  for (engine::SpriteRenderer* sprite : renderPaths)
    if (sprite) sprite->setSharedMaterial(look);
}

engine::Component& Human::routineHost() {
  if (!group_) group_ = gameObject().GetComponentInParent<HumanGroup>(true);
  if (group_) return *group_;
  return *this;
}

// The fade: after `delay` (at least one frame), blends the sprite's fill property from 0 to 1
// (or 1 to 0) at fillSpeed per second, one step per frame, at least one step; then calls
// back and leaves the sprite's object on only when it faded in.
engine::Routine Human::Fill(engine::SpriteRenderer* sprite, bool enable, float fillSpeed,
                            std::string fillProperties, float delay,
                            std::function<void()> callback) {
  co_await engine::WaitForSeconds{delay};
  const float from = enable ? 0.f : 1.f;
  const float to = enable ? 1.f : 0.f;
  const int property = engine::Material::PropertyToID(fillProperties);
  float t = 0.f;
  if (sprite) sprite->gameObject().SetActive(true);
  while (t < 1.f) {
    t += engine::Time::deltaTime() * fillSpeed;
    const float k = std::clamp(t, 0.f, 1.f);
    if (sprite) sprite->material().SetFloat(property, from + (to - from) * k);
    co_await engine::EndOfFrame{};
  }
  if (callback) callback();
  if (sprite) sprite->gameObject().SetActive(enable);
}

void Human::EnableShield(int bonusTime) {
  if (health_ <= 0.f) return;
  engine::Component& host = routineHost();
  if (shieldMerator_) {
    host.StopRoutine(shieldMerator_);
    shieldMerator_ = {};
  }
  if (!shield) return;
  shield->gameObject().SetActive(true);
  const GameConfig::Shield& config = GameConfig::instance()->shield;
  host.StartRoutine(
      Fill(shield->rendering(), true, config.fillSpeed, config.fillProperties, 0.f, nullptr));
  const float delay = static_cast<float>(bonusTime + VoInt::round(config.duration));
  shieldMerator_ = host.StartRoutine(
      Fill(shield->rendering(), false, config.fillSpeed, config.fillProperties, delay, nullptr));
}

void Human::DisableShield() {
  if (!shield) return;
  const GameConfig::Shield& config = GameConfig::instance()->shield;
  routineHost().StartRoutine(
      Fill(shield->rendering(), false, config.fillSpeed, config.fillProperties, 0.f, nullptr));
}

void Human::Freezen(int bonusTime) {
  if (health_ <= 0.f) return;
  engine::Component& host = routineHost();
  const GameConfig::Ice& config = GameConfig::instance()->ice;
  if (isFreezen && freezeMerator_) {
    // Already frozen: only the thaw is put off, the ice stays shown.
    host.StopRoutine(freezeMerator_);
    freezeMerator_ = {};
  } else {
    isFreezen = true;
    // Once the ice is in, any drag still shown goes.
    host.StartRoutine(
        Fill(iceDebuffSprite, true, config.fillSpeed, config.fillProperties, 0.f, [this] {
          if (IDrawer* indicator = drawer()) indicator->Release(glm::vec3(0.f), glm::vec3(0.f));
        }));
  }
  const float delay = static_cast<float>(bonusTime + VoInt::round(config.duration));
  freezeMerator_ =
      host.StartRoutine(Fill(iceDebuffSprite, false, config.fillSpeed, config.fillProperties, delay,
                             [this] { isFreezen = false; }));
}

void Human::PickUp(bool isCollectCoin) {
  if (PickUpEffect* effect = VoPool::GetPool<PickUpEffect>("PickUp")) {
    engine::Transform* at = nullptr;
    if (isCollectCoin) {
      at = pickUp;
    } else {
      // The flash marks the fighter who earned the kill.
      Human* winner = opponent();
      at = winner ? winner->pickUp : nullptr;
    }
    if (at)
      effect->Active(at->position());
    else
      effect->gameObject().SetActive(false);  // nowhere to show it: straight back to the pool
  }
  VoAudio::Play(VoAudioList::bounty);
}

void Human::Death(bool instant) {
  dying_ = true;
  currentState = AutoPlayState::BeginDrag;
  if (!animator_) animator_ = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (animator_) animator_->setEnabled(false);
  for (BodyPath* part : body)
    if (part) part->DestroyBody();
  if (weapon_) weapon_->DropWeapon();
  if (IDrawer* indicator = drawer()) indicator->Deactive();
  person_.Forget();
  isFreezen = false;
  ShowHealthBar(false);
  if (shield) shield->gameObject().SetActive(false);
  if (iceDebuffSprite) iceDebuffSprite->gameObject().SetActive(false);
  engine::Component& host = routineHost();
  host.StopAllRoutines();
  shieldMerator_ = {};
  freezeMerator_ = {};
  if (Group* team = group_ ? group_->group() : nullptr) {
    if (!instant) team->CountLoss();
    VoDelegate::InvokeSafe(team->onGroupLostScore);
  }
  host.StartRoutine(GoHeaven(instant));
}

// The dead fighter's way out: the kill is announced, its floor goes after a delay so the loose
// body falls, the death effect shows after another, and the platform goes back to its pool
// with the fighter made whole again. At a level reload all of it happens at once, quietly.
engine::Routine Human::GoHeaven(bool instant) {
  if (!instant) {
    PickUp(false);
    VoDelegate::InvokeSafe(onHumanDeath);
    co_await engine::WaitForSeconds{GameConfig::instance()->player.groundDisableDelay};
    VoDelegate::InvokeSafe(onGroundDisable);
  }
  HumanGroup* platform = group_;
  if (platform) {
    for (Ground* surface : platform->grounds)
      if (surface) surface->Clear();
    if (platform->ground) platform->ground->gameObject().SetActive(false);
  }
  if (!instant) {
    co_await engine::WaitForSeconds{GameConfig::instance()->player.groupDisableDelay};
    if (DeathEffect* effect = VoPool::GetPool<DeathEffect>("Death"))
      effect->Active(physicBody ? physicBody->position() : transform().position());
  }
  Revive();
  onHumanDeath = nullptr;
  onGroundDisable = nullptr;
  if (platform) {
    // What nailed into its surfaces since they were cleared (the pillar stays while the body
    // falls) goes back too; left on under a platform that is off, it would be out of its pool
    // until the platform is lent again, and then stick in it from a match gone by.
    for (Ground* surface : platform->grounds)
      if (surface) surface->Clear();
    platform->gameObject().SetActive(false);  // back to its pool; this routine ends here
    if (platform->ground) platform->ground->gameObject().SetActive(true);
  }
}

void Human::ShowHealthBar(bool shown) {
  if (!healthBarSprite) return;
  if (healthBarSprites_.empty())
    healthBarSprite->gameObject().GetComponentsInChildren(healthBarSprites_, true);
  for (engine::SpriteRenderer* sprite : healthBarSprites_) sprite->setEnabled(shown);
}

void Human::Revive() {
  ShowHealthBar(true);
  setHealth(defaultHealth);
  if (!animator_) animator_ = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (animator_) animator_->setEnabled(true);
  for (BodyPath* part : body)
    if (part) part->RestoreBody();
  dying_ = false;
}

void Human::FirstEnable() {
  computer_.FirstEnable();
  for (BodyPath* part : body)
    if (part) part->setHuman(this);
  setDrawer(gameObject().GetComponentInChildren<Drawer>(true));
  group_ = gameObject().GetComponentInParent<HumanGroup>(true);
  animator_ = gameObject().GetComponentInChildren<engine::Animator>(true);
  // Gathered now, so hiding the bar at a death looks nothing up.
  if (healthBarSprite)
    healthBarSprite->gameObject().GetComponentsInChildren(healthBarSprites_, true);
  isset_ = true;
}

void Human::OnEnable() {
  if (!isset_) FirstEnable();
  isFreezen = false;
  cooldown_ = false;
  cooldownCount_ = 0.f;
  for (Equipment* launcher : {bow, tenisGloves, explosionBottles})
    if (launcher) launcher->gameObject().SetActive(false);
  switch (weaponSelect) {
    case WeaponSelect::Bow:
      weapon_ = bow;
      break;
    case WeaponSelect::TenisGloves:
      weapon_ = tenisGloves;
      break;
    case WeaponSelect::ExplosionBottles:
      weapon_ = explosionBottles;
      break;
  }
  if (weapon_) weapon_->gameObject().SetActive(true);
  Listen(ConCreate::onLevelReload, [this] { Death(true); });
}

void Human::OnDisable() {
  person_.Forget();
}

IDrawer* Human::drawer() const {
  return drawer_.get();
}

void Human::setDrawer(IDrawer* value) {
  drawer_ = value;
}

// The frame of a fighter: the cooldown runs down also for a dead fighter; only a living one
// takes input.
void Human::OnUpdate() {
  if (cooldown_) {
    cooldownCount_ += engine::Time::deltaTime();
    if (cooldownCount_ >= GameConfig::instance()->player.attackCooldown) {
      cooldown_ = false;
      cooldownCount_ = 0.f;
    }
  }
  if (health_ <= 0.f) return;
  Control();
}

void Human::BeginDrag(const glm::vec3& position) {
  if (animator_) animator_->SetBool(dragClip, true);
  start_ = position;
  // A press released where it went down is a drag of length 0, not one to where the last
  // drag ended.
  current_ = position;
  if (controlArea != ControlArea::Computer)
    if (IDrawer* indicator = drawer()) indicator->BeginDrag(position);
}

void Human::OnDrag(const glm::vec3& position) {
  current_ = position;
  if (weapon_) weapon_->Drag(start_, current_);
  if (controlArea != ControlArea::Computer)
    if (IDrawer* indicator = drawer()) indicator->Drag(start_, current_);
}

void Human::Release() {
  if (animator_) animator_->SetBool(dragClip, false);
  if (ikRecovery) ikRecovery->RecoveryIK();
  if (weapon_) weapon_->Release(start_, current_);
  if (controlArea != ControlArea::Computer)
    if (IDrawer* indicator = drawer()) indicator->Release(start_, current_);
  if (!cooldown_) cooldown_ = true;
}

void Human::CancelDrag() {
  if (animator_) animator_->SetBool(dragClip, false);
  if (ikRecovery) ikRecovery->RecoveryIK();
  if (weapon_) weapon_->DragWeapon(0.f);
  if (IDrawer* indicator = drawer()) indicator->Release(start_, current_);
}

void Human::Control() {
  const std::function<bool()>& gameOver = ConCreate::isGameOver.get();
  if (isFreezen || (gameOver && gameOver())) {
    // A person's drag does not outlive a freeze or a pause: the finger (or button) has to
    // come down again. The computer's sweep handles both itself.
    if (person_.currentFinger()) person_.CancelDrag();
    return;
  }
  switch (controlArea) {
    case ControlArea::Human:
      MouseControl();
      break;
    case ControlArea::Computer:
      AutoPlay();
      break;
    case ControlArea::Left:
    case ControlArea::Right:
      TouchControl();
      break;
  }
}

Human* Human::opponent() const {
  Group* team = group_ ? group_->group() : nullptr;
  return team ? team->opponent() : nullptr;
}
