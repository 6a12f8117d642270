/*
 * Turns a declarative look into a configured particle system, copying its values and fixing those
 * that all these effects share, such as the emission radius and sorting order.
 */
#include "content/EffectLook.h"

#include "content/Layers.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace content {

engine::ParticleSystem& AddEffectParticles(engine::GameObject& go, const EffectLook& look) {
  auto& effect = go.AddComponent<engine::ParticleSystem>(64);
  effect.main.duration = look.duration;
  effect.main.loop = false;
  effect.main.playOnAwake = false;
  effect.main.startLifetime = look.lifetime;
  effect.main.startSpeed = look.speed;
  effect.main.startSize = look.size;
  effect.main.startColor = look.color;
  effect.main.gravityModifier = look.gravity;
  effect.emission.rateOverTime = look.rate;
  // The burst adds to the stream: a duration of 0.5, a rate of 20 and a burst of 10 give about 20
  // particles a play.
  effect.emission.burst = look.burst;
  effect.shape.angle = look.coneAngle;
  effect.shape.radius = 0.05f;
  effect.colorOverLifetime = true;
  effect.endColor = look.endColor;
  effect.endSizeScale = look.endSize;
  effect.setSortingOrder(kOrderEffect);
  return effect;
}

}  // namespace content
