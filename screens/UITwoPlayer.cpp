#include "screens/UITwoPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

#include <glm/common.hpp>

#include "engine/core/Time.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Text.h"
#include "foundation/VoFloat.h"
#include "foundation/VoInt.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "match/Group.h"
#include "monetization/VoMonetization.h"
#include "persistence/FileDelegate.h"
#include "persistence/GameData.h"
#include "screens/MatchScreen.h"

using match_screen::Show;
using match_screen::Switch;

namespace {

void RemoveAll(std::string& text, const std::string& piece, const std::string& with = {}) {
  if (piece.empty()) return;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) {
    text.replace(at, piece.size(), with);
    at += with.size();
  }
}

}  // namespace

std::string UITwoPlayer::replaceMatch(std::string input, std::span<const ReplaceMatch> patterns) {
  for (const ReplaceMatch& match : patterns) {
    const size_t i = input.find(match.pattern);
    if (i == std::string::npos) continue;
    const std::string cut = match.position == ReplaceMatch::Position::FirstToIndex
                                ? input.substr(0, i + 2)
                                : input.substr(i);
    RemoveAll(input, cut);
  }
  return input;
}

void UITwoPlayer::scoreLeft(std::int32_t value) {
  scoreLeft_ = value;
  UpdateScore();
}

void UITwoPlayer::scoreRight(std::int32_t value) {
  scoreRight_ = value;
  UpdateScore();
}

void UITwoPlayer::OnStart() {
  VoMonetization::Hide({AdType::BANNER_BOTTOM, AdType::BANNER_TOP});
  if (timer) startColor = timer->color();
  const float duration = GameConfig::instance()->game.gameDuration;
  currentTime = duration;
  lastAlertTime = VoInt::round(duration);
  Switch(gameOverPanel, false);
  Switch(pausePanel, false);
  UpdateScore();

  // The fighters that raise these are pooled and outlive the scene: they reach the screen by
  // a checked handle, so a death after the screen is gone does nothing.
  engine::Ref<UITwoPlayer> self = this;
  if (left)
    left->onGroupLostScore = [self] {
      if (UITwoPlayer* screen = self.get()) screen->scoreRight(screen->scoreRight_ + 1);
    };
  if (right)
    right->onGroupLostScore = [self] {
      if (UITwoPlayer* screen = self.get()) screen->scoreLeft(screen->scoreLeft_ + 1);
    };
  ConCreate::isGameOver = std::function<bool()>([self] {
    const UITwoPlayer* screen = self.get();
    return screen && screen->isGameOver();
  });
}

void UITwoPlayer::UpdateScore() {
  Show(leftScore, std::to_string(scoreLeft_));
  Show(rightScore, std::to_string(scoreRight_));
}

void UITwoPlayer::OnUpdate() {
  if (isGameOver_) return;
  if (currentTime > 0.f) {
    currentTime -= engine::Time::deltaTime();
    UpdateTime();
  } else {
    GameOver();
  }
}

void UITwoPlayer::UpdateTime() {
  // An interval below 1 is not a valid setting; it refreshes every frame rather than divide
  // by zero.
  const auto interval = static_cast<std::uint64_t>(std::max(updateInterval, 1));
  if (engine::Time::frameCount() % interval != 0) return;
  ClockText clock;
  FormatClock(currentTime, clock);
  // Most frames show the second they showed before.
  if (timer && timer->text() != clock.view()) timer->setText(clock.view());
  Alert();
}

std::string UITwoPlayer::ClockLabel(float seconds) {
  ClockText clock;
  FormatClock(seconds, clock);
  return std::string(clock.view());
}

void UITwoPlayer::FormatClock(float seconds, ClockText& out) {
  // Rounded to the millisecond first, as the time span form rounds it (halves away from
  // zero); NaN counts as 0.
  double ms = std::isnan(seconds) ? 0.0 : static_cast<double>(seconds) * 1000.0;
  ms = std::clamp(ms, -1e15, 1e15);
  const auto millis = static_cast<long long>(ms + (ms >= 0.0 ? 0.5 : -0.5));
  const long long total = millis < 0 ? -millis : millis;
  constexpr long long kTenMinutes = 600'000;
  int n = 0;
  if (total < kTenMinutes) {
    // The time span's hours and tens of minutes cut away, and its sign and fraction with them.
    n = std::snprintf(out.text, sizeof out.text, "%lld:%02lld", total / 60'000, total / 1000 % 60);
  } else {
    // Whole seconds, the fraction dropped as the cuts drop it.
    const long long whole = std::min(total / 1000, 3'600'000'000LL);
    const long long h = whole / 3600, m = (whole / 60) % 60, s = whole % 60;
    const char* sign = millis < 0 ? "-" : "";
    n = h > 0 ? std::snprintf(out.text, sizeof out.text, "%s%lld:%02lld:%02lld", sign, h, m, s)
              : std::snprintf(out.text, sizeof out.text, "%s%lld:%02lld", sign, m, s);
  }
  out.size = static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof out.text) - 1));
}

void UITwoPlayer::Alert() {
  if (currentTime > static_cast<float>(alertTime)) return;
  if (VoFloat::ceil(currentTime) > static_cast<float>(lastAlertTime)) return;
  lastAlertTime = VoInt::floor(currentTime);
  if (alertMerator_) StopRoutine(alertMerator_);
  // A pulse always waits for the end of its first frame, so the handle is its own.
  alertMerator_ = StartRoutine(AlertMerator(true));
}

engine::Routine UITwoPlayer::AlertMerator(bool raise) {
  const glm::vec3 big(alertScale), one(1.f);
  const glm::vec3 fromScale = raise ? one : big, toScale = raise ? big : one;
  const engine::Color fromColor = raise ? startColor : alertColor;
  const engine::Color toColor = raise ? alertColor : startColor;
  float t = 0.f;
  while (t < 1.f) {
    t += engine::Time::deltaTime() * static_cast<float>(alertSpeed);
    const float k = std::min(t, 1.f);
    if (timer) {
      const glm::vec3 scale = glm::mix(fromScale, toScale, k);
      timer->transform().setLocalScale(scale);
      // The transform's scale sizes the label's rect; the glyphs follow the label's own scale.
      timer->scale = scale.x;
      timer->setColor(engine::Color::Lerp(fromColor, toColor, k));
    }
    co_await engine::EndOfFrame{};
  }
  alertMerator_ = {};
  if (raise) alertMerator_ = StartRoutine(AlertMerator(false));
}

void UITwoPlayer::GameOver() {
  if (isGameOver_) return;
  VoMonetization::Show({AdType::INTERSTITIAL});
  IncreaseCounter(GameData::instance().twoPlayerPlayed);
  isGameOver_ = true;
  Switch(gameOverPanel, true);
  if (gameOverLeftScore && leftScore) gameOverLeftScore->setText(leftScore->text());
  if (gameOverRightScore && rightScore) gameOverRightScore->setText(rightScore->text());
  const std::string& name = scoreLeft_ == scoreRight_  ? noWinnerName
                            : scoreLeft_ > scoreRight_ ? leftWinnerName
                                                       : rightWinnerName;
  std::string winner = winnerText;
  RemoveAll(winner, winnerPattern, name);
  Show(gameOverWinner, winner);
}

void UITwoPlayer::OnEnable() {
  Listen(FileDelegate::onBack, [this] { Back(); });
}

void UITwoPlayer::Back() {
  if (std::optional<bool> pause = match_screen::BackPauses(pausePanel, {gameOverPanel}))
    Pause(*pause);
}

void UITwoPlayer::Pause(bool isPausing) {
  match_screen::Pause(isPausing, isGameOver_, pausePanel, AdType::BANNER_TOP);
}
