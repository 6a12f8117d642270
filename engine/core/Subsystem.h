#pragma once
// A per-world service with hooks at the frame loop's stages (physics, drawing, audio).
// The world owns its subsystems and calls them in the order they were added.

namespace engine {

class World;

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  // Step 2: one fixed step of `dt` seconds; called zero or more times a frame.
  virtual void FixedStep(float /*dt*/) {}
  // Step 6: draw the frame.
  virtual void Draw() {}
  // Called before the world destroys its objects, so the subsystem can let go of them.
  virtual void Shutdown() {}

 protected:
  friend class World;
  World* world_ = nullptr;
};

}  // namespace engine
