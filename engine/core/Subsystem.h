#pragma once
// A per-world service that joins phases of the frame loop (World.h lists the whole frame).
// The world owns its subsystems. Within each phase they run in their declared order below,
// whatever order they were made in, so the frame does not depend on which one was asked for
// first.

namespace engine {

class World;

// The declared order of the engine's subsystems; lower runs first in every phase.
enum class SubsystemOrder : int {
  Physics = 100,   // fixed steps
  UiEvents = 200,  // button presses, after ad overlays claimed theirs (input)
  Ads = 300,       // the local ad network's clock (update)
  Audio = 400,     // the sound backend's clock (update)
  Render = 500,    // the world, the UI, then the ad overlays (draw)
  Scenes = 600,    // requested scene loads (end of frame)
};

class Subsystem {
 public:
  virtual ~Subsystem() = default;

  virtual SubsystemOrder order() const = 0;

  // Phase 1: after this frame's platform events are in, before any game code reads input.
  virtual void Input() {}
  // Phase 2: one fixed step of `dt` seconds; called zero or more times a frame.
  virtual void FixedStep(float /*dt*/) {}
  // Phase 4: after the components' per-frame hooks, with the frame's time step.
  virtual void Update(float /*dt*/) {}
  // Phase 7: draw the frame.
  virtual void Draw() {}
  // Phase 9: after the frame's deferred destruction.
  virtual void EndOfFrame() {}
  // Called before the world destroys its objects, so the subsystem can let go of them.
  virtual void Shutdown() {}
  // Whether its Input, Update and Draw still run while the application is paused (see
  // World.h): true for what the platform keeps running in front of a paused game.
  virtual bool runsWhilePaused() const { return false; }
  // The application was paused or resumed (the first pause and the last resume only).
  virtual void ApplicationPause(bool /*paused*/) {}

 protected:
  friend class World;
  World* world_ = nullptr;
};

}  // namespace engine
