#include "weapons/LauncherKinds.h"

#include "engine/physics/Rigidbody.h"
#include "match/GameConfig.h"
#include "services/VoPool.h"
#include "weapons/Weapon.h"

namespace {

// A kind's record of the configuration; an empty one before a configuration is loaded.
template <typename Record>
const Record& RecordOf(Record GameConfig::*record) {
  static const Record none{};
  const GameConfig* config = GameConfig::instance();
  return config ? config->*record : none;
}

// A projectile of kind T from the pool `key`; when the pool is full, any fired one may be
// taken back, in flight or at rest: only those still in a hand are spared.
template <typename T>
Weapon* AnyFired(const char* key, int reuse) {
  return VoPool::GetPool<T>(key, true, reuse, [](T& w) { return !w.released; });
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
  return RecordOf(&GameConfig::bow).minDrag;
}

Weapon* Bow::PooledArrow() {
  // Only an arrow at rest in a platform or an obstacle goes back: never one in a bow, in
  // flight, or stuck in a fighter.
  const int reuse = RecordOf(&GameConfig::bow).arrowReuse;
  return VoPool::GetPool<Arrow>("Arrow", true, reuse, [](Arrow& a) {
    engine::Rigidbody* body = a.body();
    return !a.released || a.hit || !body || !body->isKinematic();
  });
}

void Bow::DragWeapon(float th) {
  Equipment::DragWeapon(th);
  DrawString(up, ikPower);
  DrawString(down, ikPower);
}

float TenisGloves::minDrag() const {
  return RecordOf(&GameConfig::tenis).minDrag;
}

Weapon* TenisGloves::GetWeapon() {
  return AnyFired<Tenis>("Tenis", RecordOf(&GameConfig::tenis).tenisReuse);
}

float ExplosionBottles::minDrag() const {
  return RecordOf(&GameConfig::generade).minDrag;
}

Weapon* ExplosionBottles::GetWeapon() {
  return AnyFired<Generade>("Generade", RecordOf(&GameConfig::generade).generadeReuse);
}
