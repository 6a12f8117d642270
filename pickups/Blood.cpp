/*
 * Restarts a particle effect at the hit point, then leaves a routine to switch the object off once
 * the effect's duration has passed; a level reload switches it off sooner.
 */
#include "pickups/Blood.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Wait.h"
#include "match/ConCreate.h"

engine::ParticleSystem* Blood::effect() {
  if (!_effect) _effect = GetComponent<engine::ParticleSystem>();
  return _effect;
}

void Blood::Active(const glm::vec3& hitPoint) {
  transform().setPosition(hitPoint);
  engine::ParticleSystem* particles = effect();
  float duration = 0.f;
  // With no particle system the duration stays 0, so the routine still runs and switches the
  // object off.
  if (particles) {
    particles->Clear();
    particles->Play();
    duration = particles->main.duration;  // the emission, not the last particles' lifetime
  }
  StartRoutine(DisableWhenComplete(duration));
}

engine::Routine Blood::DisableWhenComplete(float t) {
  co_await engine::WaitForSeconds{t};
  gameObject().SetActive(false);
}

void Blood::OnCreate() {
  // Held while the effect is lent out, made once.
  Listen(
      ConCreate::onLevelReload, [this] { gameObject().SetActive(false); },
      engine::Resubscribe::OnEnable);
}
