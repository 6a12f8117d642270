#include "economy/ArrowRainItem.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routine/Wait.h"
#include "fighters/Human.h"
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
// start, so neither the frame rate nor the lateness of a wait stretches the rain.
engine::Routine ArrowRainItem::Rain() {
  const double length = getItemEffiency();
  const double delay = std::max(GameConfig::instance()->arrowRain.delay, 0.f);
  const double start = engine::Time::timeAsDouble();
  for (int volley = 1;; ++volley) {
    if (engine::Time::timeAsDouble() - start > length) {
      currentEffect = {};
      co_return;
    }
    Volley();
    const double due = start + volley * delay;
    co_await engine::WaitForSeconds{
        static_cast<float>(std::max(due - engine::Time::timeAsDouble(), 0.0))};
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
