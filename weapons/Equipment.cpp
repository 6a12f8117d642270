/*
 * Carries a drag from its first move to the shot and the reload. Each Drag call poses the draw and
 * aim targets afresh from the two drag points, so no drag state is kept between calls; Release
 * measures the same points again to decide whether to fire and how hard. The calls share
 * currentEquipments, which AddWeapon fills from slot 0 upward and which firing or dropping empties
 * in one go, so its size is also the index of the next free slot. Without a configuration, power,
 * stretch and load cap all fall to zero.
 */
#include "weapons/Equipment.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "fighters/IHuman.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "match/TeamOf.h"
#include "services/VoPoolInitiator.h"
#include "weapons/Weapon.h"

bool Equipment::flip() const {
  return weaponHolder && weaponHolder->flip();
}

float Equipment::DragLength(const glm::vec3& start, const glm::vec3& current) {
  return std::abs(current.x - start.x) + std::abs(current.y - start.y);
}

float Equipment::GetPower(const glm::vec3& start, const glm::vec3& current) {
  const GameConfig* config = GameConfig::instance();
  return DragLength(start, current) * (config ? config->bow.stretchPower : 0.f);
}

void Equipment::DragWeapon(float th) {
  if (!ikPower) return;
  const GameConfig* config = GameConfig::instance();
  const float maxStretch = config ? config->bow.maxStretch : 0.f;
  glm::vec3 p = ikPower->localPosition();
  // Set from the rest position rather than added to the current one, so repeated calls don't
  // accumulate. With a rest of 0.2 and a maxStretch of 0.5, th 1.6 is clamped to 1 and gives 0.7.
  p.x = defaultStretch_ + maxStretch * std::clamp(th, 0.f, 1.f);
  ikPower->setLocalPosition(p);
}

void Equipment::Drag(const glm::vec3& start, const glm::vec3& current) {
  engine::Transform* controller = weaponHolder ? weaponHolder->controller() : nullptr;
  // Mirrored through the fighter: dragging back aims forward, dragging down aims up.
  const glm::vec3 aim = (controller ? controller->position() : glm::vec3(0.f)) + (start - current);
  DragWeapon(GetPower(start, current));
  DrawRightAngle();
  // A drag from x 5 to x 8 puts the aim 3 to the left of the controller; a purely vertical drag
  // counts as facing right.
  const bool left = current.x > start.x;
  if (weaponHolder) weaponHolder->setFlip(left);
  if (!ikDirection) return;
  ikDirection->setPosition(aim);
  if (!ikMin) return;
  // Read after the flip: a marker under the controller follows the side the fighter faces.
  const glm::vec3 bound = ikMin->position();
  glm::vec3 p = ikDirection->position();
  p.x = left ? std::min(p.x, bound.x) : std::max(p.x, bound.x);
  p.y = std::max(p.y, bound.y);
  p.z = std::max(p.z, bound.z);
  ikDirection->setPosition(p);
}

bool Equipment::LongEnough(const glm::vec3& start, const glm::vec3& current) const {
  return DragLength(start, current) >= minDrag();
}

bool Equipment::CoolingDown() const {
  return weaponHolder && weaponHolder->cooldown();
}

bool Equipment::WouldFire(const glm::vec3& start, const glm::vec3& current) const {
  return LongEnough(start, current) && !CoolingDown();
}

void Equipment::Release(const glm::vec3& start, const glm::vec3& current) {
  // Comes before the length check so that a drag too short to fire also lets the draw go back to
  // rest.
  DragWeapon(0.f);
  if (!LongEnough(start, current)) return;
  // The power is passed on unclamped: only the displayed draw stops at 1.
  ReleaseWeapon(GetPower(start, current));
  // The reload also follows a release the cooldown kept from firing.
  if (weaponHolder && weaponHolder->health() > 0.f) OnWeaponRelease();
}

void Equipment::OnWeaponRelease() {
  ConCreate* match = ConCreate::instance.get();
  AddWeapon(match ? match->numberOfWeapons : 1);
}

void Equipment::ReleaseWeapon(float th) {
  if (currentEquipments.empty()) return;
  if (CoolingDown()) return;
  bool fired = false;
  FightTally* tally = TallyOf(weaponHolder);
  for (Weapon* weapon : currentEquipments)
    if (weapon && weapon->Release(th)) {
      fired = true;
      if (tally) tally->CountShot();
    }
  // A release too weak to fire keeps the load in the hand.
  if (fired) currentEquipments.clear();
}

void Equipment::AddWeapon(int amount) {
  const GameConfig* config = GameConfig::instance();
  const int slots = static_cast<int>(equipableSlots.size());
  // With maxArrow 3, four slots and one projectile loaded, an amount of 5 adds two and then stops.
  const int cap = std::clamp(config ? config->bow.maxArrow : 0, 0, slots);
  currentEquipments.reserve(equipableSlots.size());
  for (int i = 0; i < amount; ++i) {
    const int n = loadedCount();
    if (n >= cap) return;
    engine::Transform* slot = equipableSlots[static_cast<size_t>(n)];
    if (!slot) return;
    Weapon* weapon = GetWeapon();
    if (!weapon) return;  // the pool gave nothing: what is loaded stays
    weapon->transform().SetParent(slot, false);
    weapon->SetPickingHuman(weaponHolder);
    currentEquipments.push_back(weapon);
  }
}

void Equipment::DropWeapon() {
  if (currentEquipments.empty()) return;
  VoPoolInitiator* initiator = VoPoolInitiator::instance.get();
  engine::Transform* park = initiator ? &initiator->transform() : nullptr;
  for (Weapon* weapon : currentEquipments) {
    if (!weapon) continue;
    weapon->transform().SetParent(park, true);
    weapon->gameObject().SetActive(false);
  }
  currentEquipments.clear();
}

void Equipment::OnEnable() {
  for (engine::Transform* ik : iksChain)
    if (ik) ik->gameObject().SetActive(false);
  // Runs after the loop because the chain may also list these two targets, which must end up on.
  if (ikPower) ikPower->gameObject().SetActive(true);
  if (ikDirection) ikDirection->gameObject().SetActive(true);
}

void Equipment::OnStart() {
  // The rest position must be read before the draw is first posed, since DragWeapon writes x from
  // it.
  if (ikPower) defaultStretch_ = ikPower->localPosition().x;
  DragWeapon(0.f);
}
