#include "weapons/LauncherKinds.h"

#include "engine/physics/Rigidbody.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "services/VoPool.h"
#include "weapons/Weapon.h"

namespace {

// How many a launcher loads after each shot.
int ReloadAmount() {
  ConCreate* match = ConCreate::instance.get();
  return match ? match->numberOfWeapons : 1;
}

// The string from its tip to the draw target; both share a parent, so the difference of the
// local positions is the target as seen from the tip.
void DrawString(engine::LineRenderer* string, const engine::Transform* target) {
  if (!string || !target) return;
  string->setPositionCount(2);
  string->SetPosition(0, glm::vec3(0.f));
  string->SetPosition(1, target->localPosition() - string->transform().localPosition());
}

}  // namespace

float Bow::minDrag() const {
  const GameConfig* config = GameConfig::instance();
  return config ? config->bow.minDrag : 0.f;
}

Weapon* Bow::GetWeapon() {
  const GameConfig* config = GameConfig::instance();
  // Only an arrow at rest in a platform or an obstacle goes back: never one in a bow, in
  // flight, or stuck in a fighter.
  return VoPool::GetPool<Arrow>("Arrow", true, config ? config->bow.arrowReuse : 0, [](Arrow& a) {
    engine::Rigidbody* body = a.body();
    return !a.released || a.hit || !body || !body->isKinematic();
  });
}

void Bow::OnWeaponRelease() {
  AddWeapon(ReloadAmount());
}

void Bow::DragWeapon(float th) {
  Equipment::DragWeapon(th);
  DrawString(up, ikPower);
  DrawString(down, ikPower);
}

float TenisGloves::minDrag() const {
  const GameConfig* config = GameConfig::instance();
  return config ? config->tenis.minDrag : 0.f;
}

Weapon* TenisGloves::GetWeapon() {
  const GameConfig* config = GameConfig::instance();
  return VoPool::GetPool<Tenis>("Tenis", true, config ? config->tenis.tenisReuse : 0,
                                [](Tenis& t) { return !t.released; });
}

void TenisGloves::OnWeaponRelease() {
  AddWeapon(ReloadAmount());
}

float ExplosionBottles::minDrag() const {
  const GameConfig* config = GameConfig::instance();
  return config ? config->generade.minDrag : 0.f;
}

Weapon* ExplosionBottles::GetWeapon() {
  const GameConfig* config = GameConfig::instance();
  return VoPool::GetPool<Generade>("Generade", true, config ? config->generade.generadeReuse : 0,
                                   [](Generade& g) { return !g.released; });
}

void ExplosionBottles::OnWeaponRelease() {
  AddWeapon(ReloadAmount());
}
