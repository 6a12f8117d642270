#pragma once
// A run's input laid out by frame: how long each frame is and the events it applies. Frames
// are numbered as the world counts them (the first frame is 1). A replay plays one back, and
// tests script a player's hand with one; Runtime::RunScript feeds it to the world, so the
// events go through the same input (press claims included) as a person's or the bot's do.

#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

struct ScriptedEvent {
  enum class Kind : std::uint8_t { Input, App };
  std::uint64_t frame = 1;
  Kind kind = Kind::Input;
  InputEvent input;                              // Kind::Input
  World::AppEvent app = World::AppEvent::Pause;  // Kind::App
};

class InputScript {
 public:
  static constexpr float kDefaultFrameTime = 1.f / 60.f;

  // Frame `frame` and those after it last `dt` seconds, until the next change. Changes come
  // in frame order; a second one for the same frame replaces the first.
  void SetFrameTime(std::uint64_t frame, float dt);
  // Events come in frame order, and in the order the frame applies them.
  void Add(std::uint64_t frame, const InputEvent& event);
  void Add(std::uint64_t frame, World::AppEvent event);

  // How many frames the script runs.
  std::uint64_t frames() const { return frames_; }
  void setFrames(std::uint64_t frames) { frames_ = frames; }

  struct FrameTime {
    std::uint64_t frame;
    float dt;
    friend bool operator==(const FrameTime&, const FrameTime&) = default;
  };
  const std::vector<FrameTime>& frameTimes() const { return frameTimes_; }
  const std::vector<ScriptedEvent>& events() const { return events_; }
  // The last frame any change or event names (0 for none).
  std::uint64_t lastFrameNamed() const;

  // Walks the script frame by frame.
  class Cursor {
   public:
    explicit Cursor(const InputScript& script) : script_(&script) {}
    // The frame time of `frame`; frames must be asked for in increasing order.
    float FrameTimeOf(std::uint64_t frame);
    // Queues the events of `frame` into the world (its input and its lifecycle events).
    void QueueEventsOf(std::uint64_t frame, World& world);

   private:
    const InputScript* script_;
    std::size_t nextTime_ = 0, nextEvent_ = 0;
    float dt_ = kDefaultFrameTime;
  };

 private:
  std::vector<FrameTime> frameTimes_;
  std::vector<ScriptedEvent> events_;
  std::uint64_t frames_ = 0;
};

}  // namespace engine
