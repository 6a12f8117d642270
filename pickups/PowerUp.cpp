/*
 * Sinks a power-up each frame and sorts out what touches it. Trigger and collision events both end
 * in Contact, which runs the kind's effect for the owner of a flying weapon and tallies the catch,
 * or passes a touched body part's fighter to OnBodyTrigger.
 */
#include "pickups/PowerUp.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/WorldLocal.h"
#include "engine/physics/Collider.h"
#include "fighters/BodyPath.h"
#include "fighters/Human.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "persistence/GameData.h"
#include "services/VoAudio.h"
#include "services/VoPool.h"
#include "weapons/Weapon.h"

namespace {

// Room for every kind, so a catch never allocates.
PowerUp::Tally EmptyTally() {
  PowerUp::Tally tally;
  tally.reserve(8);
  return tally;
}

engine::WorldLocal<PowerUp::Tally> g_caught{&EmptyTally};

void CountCatch(std::string_view kind) {
  PowerUp::Tally& tally = g_caught.get();
  for (auto& [name, count] : tally)
    if (name == kind) {
      ++count;
      return;
    }
  // The tally keeps a view, not a copy, so className() must return text that outlives it, as a
  // constexpr name does. Catching Bomb, another kind, then Bomb again leaves Bomb at 2 in first
  // place.
  tally.emplace_back(kind, 1);
}

}  // namespace

const PowerUp::Tally& PowerUp::caught() {
  return g_caught.get();
}

bool PowerUp::IsHumanPlayer(const Human* human) {
  return human && human->controlArea == ControlArea::Human;
}

void PowerUp::OnBodyTrigger(Human*) {}

void PowerUp::Clear() {
  gameObject().SetActive(false);
}

void PowerUp::OnCreate() {
  // Made once, held while switched on: a copy in its pool hears nothing.
  Listen(
      ConCreate::onLevelReload, [this] { Clear(); }, engine::Resubscribe::OnEnable);
}

void PowerUp::OnUpdate() {
  const std::function<bool()>& gameOver = ConCreate::isGameOver.get();
  // With no handler set, the match counts as running and the power-up keeps falling.
  if (gameOver && gameOver()) return;
  engine::Transform& t = transform();
  t.setPosition(t.position() - t.up() * (fallSpeed * engine::Time::deltaTime()));
  if (t.position().y <= minPos) gameObject().SetActive(false);
}

void PowerUp::OnTriggerEnter(engine::Collider& other) {
  Contact(other);
}

void PowerUp::OnCollisionEnter(engine::Collider& other) {
  Contact(other);
}

void PowerUp::Contact(engine::Collider& other) {
  const GameConfig* config = GameConfig::instance();
  if (!config) return;
  engine::GameObject& go = other.gameObject();
  if (go.CompareTag(config->tag.weaponTag)) {
    Weapon* weapon = go.GetComponent<Weapon>();
    if (!weapon) return;
    // Only a projectile on its way: not one in a hand, stuck, or spent on a fighter.
    if (weapon->released && !weapon->nailed && !weapon->hit) {
      // Read before the effect runs, so the flash marks the catch point even if the effect moves
      // this object.
      const glm::vec3 here = transform().position();
      ActiveEffect(other.ClosestPoint(here), weapon->owner);
      ++GameData::instance().powerupPicked;
      CountCatch(className());
      gameObject().SetActive(false);
      if (engine::Transform* flash = VoPool::GetPool<engine::Transform>("PEffect"))
        flash->setPosition(here);
      VoAudio::Play(VoAudioList::powerup);
    }
  }
  // The cast gives null when the part has no fighter or its fighter is not a Human, so overrides
  // must accept null; IsHumanPlayer returns false for it.
  if (go.CompareTag(config->tag.bodyTag))
    if (BodyPath* part = go.GetComponent<BodyPath>())
      OnBodyTrigger(dynamic_cast<Human*>(part->human()));
}
