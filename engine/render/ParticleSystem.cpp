/*
 * Simulates and draws particles held in a fixed buffer whose first count_ elements are the living
 * ones. OnEnable only raises a flag; the next OnUpdate plays the effect if playOnAwake is set,
 * then steps it through Simulate. Simulate ages and moves the living, emits new ones and finally
 * checks the stop action. Render draws each particle as a square in the current camera's pixels.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderContext.h"

namespace engine {

ParticleSystem::ParticleSystem(int maxParticles) {
  setMaxParticles(maxParticles);
}

void ParticleSystem::setMaxParticles(int max) {
  particles_.resize(static_cast<size_t>(std::max(max, 0)));
  // Keeps count_ within the buffer, as the loops index by it.
  count_ = std::min(count_, static_cast<int>(particles_.size()));
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  switchedOn_ = true;
}

void ParticleSystem::Play() {
  // An explicit Play before the first update cancels the automatic one, which would restart the
  // effect. Living particles are kept.
  switchedOn_ = false;
  stopArmed_ = true;
  playing_ = true;
  time_ = 0.f;
  emitDebt_ = 0.f;
  if (emission.burst > 0) Emit(emission.burst);
}

void ParticleSystem::Stop() {
  playing_ = false;
}

void ParticleSystem::Clear() {
  count_ = 0;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && count_ < maxParticles(); ++i) EmitOne();
}

// The caller must have checked that count_ is below maxParticles(); there is no bounds check here.
void ParticleSystem::EmitOne() {
  Particle& p = particles_[static_cast<size_t>(count_++)];
  const float spread = glm::radians(shape.angle) * random_.Range(-1.f, 1.f);
  // Spread turns the up direction within the xy plane: 0 gives (0, 1), and an angle of 25 gives up
  // to 25 degrees either side.
  const glm::vec3 dir(-std::sin(spread), std::cos(spread), 0.f);
  const float offset = shape.radius * random_.Value();
  const float speed = main.startSpeed * random_.Range(0.7f, 1.f);
  const bool world = main.simulationSpace == SimulationSpace::World;
  // In local space position and velocity stay relative to the object, and Render applies the
  // transform instead.
  const glm::vec3 worldDir = world ? transform().TransformDirection(dir) : dir;
  p.position = (world ? transform().position() : glm::vec3(0.f)) + worldDir * offset;
  p.velocity = worldDir * speed;
  p.age = 0.f;
  // The floor keeps Render from dividing age by zero.
  p.lifetime = std::max(main.startLifetime * random_.Range(0.8f, 1.f), 1e-3f);
}

void ParticleSystem::OnUpdate() {
  // Asked in the first frame, so whoever made or lent it can still set it up.
  if (std::exchange(switchedOn_, false) && main.playOnAwake) {
    Clear();  // what was left from before it was switched off does not come back
    Play();
  }
  Simulate(gameObject().world().time().deltaTime);
}

void ParticleSystem::Simulate(float dt) {
  const glm::vec3 gravity(0.f, -9.81f * main.gravityModifier, 0.f);
  for (int i = 0; i < count_;) {
    Particle& p = particles_[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last living particle fills the gap, and i stays put so that the moved one is stepped
      // too. Order is not preserved.
      p = particles_[static_cast<size_t>(--count_)];
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_) {
    RunStopAction();
    return;
  }
  time_ += dt;
  float emitUntil = dt;
  if (!main.loop && time_ >= main.duration) {
    // Emits only for the part of the step inside the duration: at time 0.95 of 1, a step of 0.1
    // overshoots by 0.05 and leaves 0.05.
    emitUntil = std::max(0.f, dt - (time_ - main.duration));
    playing_ = false;
  }
  // Carries fractions between steps: 20 per second at 0.016 s adds 0.32, so the fourth step
  // reaches 1.28, emits one and keeps 0.28.
  emitDebt_ += emission.rateOverTime * emitUntil;
  while (emitDebt_ >= 1.f) {
    emitDebt_ -= 1.f;
    // The debt is paid even when the buffer is full, so no backlog bursts out once room appears.
    if (count_ < maxParticles()) EmitOne();
  }
  if (main.loop && time_ >= main.duration) time_ = std::fmod(time_, std::max(main.duration, 1e-3f));
  if (!playing_) RunStopAction();  // a play that ended in this step with nothing left alive
}

void ParticleSystem::RunStopAction() {
  if (!stopArmed_ || count_ > 0 || main.stopAction == ParticleStopAction::None) return;
  // Disarmed first, so the action runs once per play.
  stopArmed_ = false;
  gameObject().SetActive(false);
}

void ParticleSystem::Render(RenderContext& context) {
  if (count_ == 0) return;
  const glm::mat4& toPixel = context.worldToPixel();
  const float pixelsPerUnit =
      std::sqrt(toPixel[1][0] * toPixel[1][0] + toPixel[1][1] * toPixel[1][1]);
  const bool world = main.simulationSpace == SimulationSpace::World;
  const glm::mat4 local = transform().localToWorldMatrix();
  for (int i = 0; i < count_; ++i) {
    const Particle& p = particles_[static_cast<size_t>(i)];
    const float t = p.age / p.lifetime;
    Color c = main.startColor;
    if (colorOverLifetime) {
      // Multiplied with the start colour, so a white endColor means no change.
      Color end{c.r * endColor.r, c.g * endColor.g, c.b * endColor.b, c.a * endColor.a};
      c = Color::Lerp(c, end, t);
    }
    // With endSizeScale 0.5, a particle halfway through its life has 0.75 of its start size.
    const float half = 0.5f * pixelsPerUnit * main.startSize * (1.f + (endSizeScale - 1.f) * t);
    const glm::vec3 at = world ? p.position : glm::vec3(local * glm::vec4(p.position, 1.f));
    const glm::vec2 centre = context.WorldToPixel(at);
    context.FillRect(centre.x - half, centre.y - half, 2.f * half, 2.f * half,
                     RenderContext::ToSdl(c));
  }
}

}  // namespace engine
