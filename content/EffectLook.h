#pragma once
// How a short particle effect looks, as the effect templates declare it.

#include "engine/core/Color.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace content {

// A burst (and maybe a short stream) of particles over `duration` seconds.
struct EffectLook {
  float duration = 1.f;
  int burst = 0;     // particles at once when it plays
  float rate = 0.f;  // particles a second while it plays
  float lifetime = 0.5f;
  float speed = 1.f;
  float size = 0.1f;
  engine::Color color = engine::Color::White();
  // Multiplies the start colour at the end of a particle's life.
  engine::Color endColor = engine::Color::White();
  float gravity = 0.f;    // times the world's gravity; below 0 it rises
  float coneAngle = 0.f;  // half-angle of the emission cone, degrees
  float endSize = 1.f;    // times the start size at the end of a particle's life
};

// Fully transparent at the end of a particle's life.
constexpr engine::Color kFadeOut{1.f, 1.f, 1.f, 0.f};

// A particle effect of that look on `go`, drawn over the fight, that plays only when started
// (the effects' Active does).
engine::ParticleSystem& AddEffectParticles(engine::GameObject& go, const EffectLook& look);

}  // namespace content
