/*
 * Builds a script by appending frame times and events, then plays it back through a cursor that
 * moves forward. Nothing here sorts: the cursor and lastFrameNamed both rely on callers adding in
 * frame order. The cursor points into the script, which must outlive it.
 */
#include "engine/runtime/InputScript.h"

#include <algorithm>

namespace engine {

void InputScript::SetFrameTime(std::uint64_t frame, float dt) {
  // Comparing with the last entry is enough to find a repeat, since changes come in frame order.
  if (!frameTimes_.empty() && frameTimes_.back().frame == frame)
    frameTimes_.back().dt = dt;
  else
    frameTimes_.push_back({frame, dt});
}

void InputScript::Add(std::uint64_t frame, const InputEvent& event) {
  ScriptedEvent e;
  e.frame = frame;
  e.kind = ScriptedEvent::Kind::Input;
  e.input = event;
  events_.push_back(e);
}

void InputScript::Add(std::uint64_t frame, World::AppEvent event) {
  ScriptedEvent e;
  e.frame = frame;
  e.kind = ScriptedEvent::Kind::App;
  e.app = event;
  events_.push_back(e);
}

std::uint64_t InputScript::lastFrameNamed() const {
  std::uint64_t last = 0;
  if (!frameTimes_.empty()) last = frameTimes_.back().frame;
  if (!events_.empty()) last = std::max(last, events_.back().frame);
  return last;
}

float InputScript::Cursor::FrameTimeOf(std::uint64_t frame) {
  // With changes at frame 1 (0.02) and frame 5 (0.01), frames 1 to 4 get 0.02 and later ones 0.01.
  const auto& times = script_->frameTimes_;
  while (nextTime_ < times.size() && times[nextTime_].frame <= frame) dt_ = times[nextTime_++].dt;
  return dt_;
}

void InputScript::Cursor::QueueEventsOf(std::uint64_t frame, World& world) {
  const auto& events = script_->events_;
  // Anything named for a frame already run is late and dropped (a script starts at frame 1).
  while (nextEvent_ < events.size() && events[nextEvent_].frame < frame) ++nextEvent_;
  for (; nextEvent_ < events.size() && events[nextEvent_].frame == frame; ++nextEvent_) {
    const ScriptedEvent& e = events[nextEvent_];
    if (e.kind == ScriptedEvent::Kind::Input)
      world.input().Queue(e.input);
    else
      world.PostAppEvent(e.app);
  }
}

}  // namespace engine
