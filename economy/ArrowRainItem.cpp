#include "economy/ArrowRainItem.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routine/Wait.h"
#include "fighters/Human.h"
#include "match/ConCreate.h"
#include "match/Group.h"
#include "weapons/LauncherKinds.h"
#include "weapons/Weapon.h"

std::int32_t ArrowRainItem::getItemEffiency() const {
  return Levelled(config_rules::ArrowRainSeconds(*GameConfig::instance()),
                  &GameConfig::Shop::arrowRainDurationPerLevel);
}

bool ArrowRainItem::OnItemUsed() {
  if (!buyer || !fighter()) return false;
  Spend();
  if (currentEffect) StopRoutine(currentEffect);
  currentEffect = StartRoutine(Rain());
  return true;
}

void ArrowRainItem::OnDisable() {
  // Switching off ends the routine; the handle goes with it.
  currentEffect = {};
}

// The length is counted in seconds of play and the volleys keep to one timetable from the
// use, so the frame rate cannot stretch the rain. A paused (or ended) match is no play: the
// rain holds its volleys and its clock until the match goes on, as the computer's fire does.
engine::Routine ArrowRainItem::Rain() {
  const double length = getItemEffiency();
  const double delay = std::max(GameConfig::instance()->arrowRain.delay, 0.f);
  double played = 0.0;  // seconds of play since the use
  double due = 0.0;     // when the next volley goes
  for (;;) {
    if (played >= due) {
      if (played > length) {
        currentEffect = {};
        co_return;
      }
      Volley();
      due += delay;
    }
    co_await engine::NextFrame{};
    if (!ConCreate::isGameOver()) played += static_cast<double>(engine::Time::deltaTime());
  }
}

void ArrowRainItem::Volley() {
  Human* shooter = fighter();
  if (!buyer || !shooter || buyer->arrowRains.empty()) return;
  const int anchors = static_cast<int>(buyer->arrowRains.size());
  for (int i = 0; i < GameConfig::instance()->arrowRain.frequency; ++i) {
    engine::Transform* anchor =
        buyer->arrowRains[static_cast<size_t>(engine::Random::Range(0, anchors))];
    Weapon* arrow = anchor ? Bow::PooledArrow() : nullptr;
    if (!arrow) continue;
    arrow->transform().SetParent(anchor, false);
    arrow->SetPickingHuman(shooter);
    arrow->Release(1.f);
  }
}
