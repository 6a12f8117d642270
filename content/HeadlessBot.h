#pragma once
// The player of a headless run. Nobody sits at a headless run, so a bot plays the people's
// sides of a match: the mouse of the single player, or one finger per half of the screen in a
// two-player match. It goes through the same input as a person: it queues mouse or touch
// events, which the next frame applies, and the fighters read them as they read a real hand.
//
// Like a person it presses ahead of its fighter, pulls back away from the opponent for a
// while, holds a moment and lets go; its aim and its timing are a little off each time. It
// never presses while its fighter's launcher cools down, and every pull is longer than the
// launcher's minimum drag. A full-screen ad pauses the game in front of it: it looks at the
// ad for a moment and clicks its close button, as a person would, and plays on after. Its
// randomness is its own generator, seeded from the run's seed, so a run with the same seed plays
// the same match.

#include <cstdint>
#include <limits>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

class Human;
class Group;

namespace content {

// One hand of the bot: when to press, where to pull, when to let go.
class BotHand {
 public:
  // What the hand sees this frame, in world units.
  struct View {
    bool canPlay = false;   // its fighter lives and takes input, an opponent stands, no pause
    bool cooldown = false;  // its fighter's launcher is cooling down
    float minDrag = 0.f;    // the launcher's minimum drag
    glm::vec3 self{0.f};    // its fighter
    glm::vec3 aim{1.f, 0.f, 0.f};  // the way it means to shoot (any length)
    // Where a press may go down (the hand's half of the screen).
    float zoneMinX = -std::numeric_limits<float>::infinity();
    float zoneMaxX = std::numeric_limits<float>::infinity();
  };
  struct Command {
    enum class Kind { None, Press, Move, Lift };
    Kind kind = Kind::None;
    glm::vec3 at{0.f};
  };

  // Seconds before the first press.
  void Wait(float seconds) { wait_ = seconds; }
  // One frame of `dt` seconds: what to do with the pointer.
  Command Update(float dt, const View& view, engine::RandomGenerator& random);

  bool dragging() const { return dragging_; }
  const glm::vec3& pressAt() const { return press_; }
  const glm::vec3& releaseAt() const { return release_; }

 private:
  bool dragging_ = false;
  float wait_ = 0.f;
  float elapsed_ = 0.f, drawTime_ = 0.f, holdTime_ = 0.f;
  glm::vec3 press_{0.f}, release_{0.f}, last_{0.f};
};

class HeadlessBot : public engine::Component {
 public:
  HeadlessBot() { setUpdatesWhilePaused(true); }

  // The run's seed; read when the bot starts.
  std::uint64_t seed = 1;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  // The way to shoot from `fighter` at `target`, high enough for the projectile's arc.
  glm::vec3 AimAt(const Human& fighter, const Human& target);
  // Plays `team`'s fighter with `hand`: the mouse, or touches of `finger`.
  void Play(BotHand& hand, Group* team, bool mouse, int finger);
  // Closes a full-screen ad after a moment; true while one shows.
  bool CloseAd();

  engine::RandomGenerator random_;
  BotHand mouse_, left_, right_;
  float adWait_ = -1.f;  // seconds left before closing the ad that shows; below 0: none
};

// Adds a bot that outlives scene loads to the running world.
HeadlessBot& AddHeadlessBot(std::uint64_t seed);

}  // namespace content
