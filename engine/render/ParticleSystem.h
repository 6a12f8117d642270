#pragma once
// A simple particle effect: particles emitted from the object's position in a cone around its
// up direction, moved by their velocity and gravity, fading from their start colour towards an
// end colour over their life. The particle buffer is fixed at maxParticles and made once.
//
// Play starts the effect from the beginning; it emits for `duration` seconds (or forever when
// looping); Stop ends emitting and lets living particles finish; Clear removes them. With
// playOnAwake it starts afresh each time it is switched on, in its first frame, so whoever
// switches it on (a pool lending it) can place it first. A stop action of Disable switches the
// object off once a play has ended and its last particle has died: a pooled effect then goes
// back to its pool by itself, in the frame its particles end.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class SimulationSpace : std::uint8_t { Local, World };

// What happens once a play has ended and its last particle has died.
enum class ParticleStopAction : std::uint8_t { None, Disable };

struct ParticleMain {
  float duration = 1.f;
  bool loop = false;
  bool playOnAwake = true;
  float startLifetime = 1.f;
  float startSpeed = 3.f;
  float startSize = 0.2f;
  Color startColor = Color::White();
  float gravityModifier = 0.f;  // times 9.81 units/s² downwards
  SimulationSpace simulationSpace = SimulationSpace::World;
  ParticleStopAction stopAction = ParticleStopAction::None;
};

struct ParticleEmission {
  float rateOverTime = 20.f;  // particles per second while emitting
  int burst = 0;              // particles emitted at once when the effect starts
};

struct ParticleShape {
  float angle = 25.f;  // half-angle of the emission cone, degrees
  float radius = 0.f;  // particles start this far from the centre, at random
};

class ParticleSystem final : public Renderer {
 public:
  explicit ParticleSystem(int maxParticles = 128);

  ParticleMain main;
  ParticleEmission emission;
  ParticleShape shape;
  bool colorOverLifetime = false;
  Color endColor = Color::Clear();  // at the end of a particle's life (multiplied with start)
  float endSizeScale = 1.f;         // size at the end of life, relative to start

  void Play();
  void Stop();
  void Clear();
  // Emits `count` particles now (as many as fit).
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_; }
  // Playing or with particles still alive.
  bool IsAlive() const { return playing_ || count_ > 0; }
  int particleCount() const { return count_; }
  int maxParticles() const { return static_cast<int>(particles_.size()); }
  // Resizes the buffer (not a per-frame operation); living particles beyond it are dropped.
  void setMaxParticles(int max);
  float time() const { return time_; }

  // Advances the simulation by `dt` seconds (the frame calls this with the frame time).
  void Simulate(float dt);
  void Render(RenderContext& context) override;

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  struct Particle {
    glm::vec3 position{0.f};
    glm::vec3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
  };
  void EmitOne();
  void RunStopAction();

  std::vector<Particle> particles_;
  int count_ = 0;
  bool playing_ = false;
  bool switchedOn_ = false;  // switched on and not played since: playOnAwake plays it
  bool stopArmed_ = false;   // played since the stop action last ran
  float time_ = 0.f;
  float emitDebt_ = 0.f;
  RandomGenerator random_{0x5eed};
};

}  // namespace engine
