#pragma once
// The screen of a two-player match on one device: one score per side (a side scores when the
// other side's fighter dies), the match clock running down from the configured length and
// pulsing in its last seconds, the pause, and the game-over panel with both scores and the
// winner.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "foundation/VoSingleton.h"
#include "screens/ReplaceMatch.h"

namespace engine {
class Text;
}  // namespace engine
class Group;

class UITwoPlayer : public VoSingleton<UITwoPlayer> {
 public:
  Group* left = nullptr;
  Group* right = nullptr;

  engine::Text* leftScore = nullptr;
  engine::Text* rightScore = nullptr;
  engine::Text* timer = nullptr;
  engine::Text* gameOverLeftScore = nullptr;
  engine::Text* gameOverRightScore = nullptr;
  engine::Text* gameOverWinner = nullptr;

  engine::GameObject* gameOverPanel = nullptr;
  engine::GameObject* pausePanel = nullptr;

  // `winnerText` with every `winnerPattern` replaced by the winner's name.
  std::string winnerText;
  std::string winnerPattern;
  std::string leftWinnerName;
  std::string rightWinnerName;
  std::string noWinnerName;

  // The clock pulses once a second in the last `alertTime` seconds: up to `alertScale` and
  // `alertColor` and back, each half taking 1 / `alertSpeed` seconds.
  engine::Color alertColor = engine::Color::Red();
  float alertScale = 1.f;
  std::int32_t alertTime = 30;
  std::int32_t alertSpeed = 1;
  // The clock label is refreshed on frames whose number is a multiple of this (1 or more).
  std::int32_t updateInterval = 1;

  // Seconds left, and the whole second of the last pulse.
  float currentTime = 0.f;
  std::int32_t lastAlertTime = 0;

  std::int32_t scoreLeft() const { return scoreLeft_; }
  void scoreLeft(std::int32_t value);
  std::int32_t scoreRight() const { return scoreRight_; }
  void scoreRight(std::int32_t value);
  bool isGameOver() const { return isGameOver_; }
  // The pulse running on the clock, if any.
  engine::RoutineHandle alertMerator() const { return alertMerator_; }

  void Pause(bool isPausing);

  // Applies the cuts in order: each finds its pattern's first occurrence and removes every
  // occurrence of the piece it names (see ReplaceMatch); a pattern not found is skipped.
  static std::string replaceMatch(std::string input, std::span<const ReplaceMatch> patterns);
  // The clock label for `seconds` left: the time span with its leading zeros and fraction cut
  // ("1:30"); from ten minutes on, where those cuts would eat digits, whole minutes and
  // seconds ("10:00"), and hours before them from an hour on ("1:02:03"). Ten minutes are
  // counted after the rounding to the millisecond, so 599.9996 s reads "10:00".
  static std::string ClockLabel(float seconds);
  // The same, written into a buffer of the screen's own: the clock is formatted every frame.
  struct ClockText {
    char text[24];
    std::size_t size = 0;
    std::string_view view() const { return {text, size}; }
  };
  static void FormatClock(float seconds, ClockText& out);

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  // The back key: pauses the match, or resumes it from the pause panel; nothing once over.
  void Back();
  void UpdateScore();
  void UpdateTime();
  void Alert();
  engine::Routine AlertMerator(bool raise);
  void GameOver();

  std::int32_t scoreLeft_ = 0;
  std::int32_t scoreRight_ = 0;
  engine::Color startColor;
  bool isGameOver_ = false;
  engine::RoutineHandle alertMerator_{};
};
