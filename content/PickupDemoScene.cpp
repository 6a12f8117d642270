/*
 * Runs a match with a demo component beside it that triggers two power-up effects on a timer. Each
 * update compares the clock with two due times, launching an arrow from the left team's fighter or
 * lending a bomb over the right team's, and a later update sets that bomb off. The two counters it
 * keeps are read by a run summary provider through a checked handle.
 */
#include "content/PickupDemoScene.h"

#include <nlohmann/json.hpp>

#include "content/MatchScenes.h"
#include "engine/app/RunSummary.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneRegistry.h"
#include "fighters/Human.h"
#include "match/ConCreate.h"
#include "match/Group.h"
#include "match/HumanGroup.h"
#include "pickups/Bomb.h"
#include "pickups/PSuperArrow.h"
#include "services/VoPool.h"

namespace content {
namespace {

// A bomb lent at 5 s goes off at about 5.5 s, well before the next at 9 s, so one remembered bomb
// is enough. A fuse longer than the period would lose bombs.
constexpr float kPeriod = 4.f;
constexpr float kFirstBomb = 1.f, kFirstArrow = 3.f, kFuse = 0.5f;
// Over the computer's head (its feet at the origin): it sinks into reach of the body.
constexpr glm::vec3 kOverHead{0.f, 2.4f, 0.f};

class PickupDemo : public engine::Component {
 public:
  int homingArrows = 0, blasts = 0;

 protected:
  void OnUpdate() override {
    const ConCreate* match = ConCreate::instance.get();
    if (!match || ConCreate::isGameOver()) return;
    const float now = engine::Time::time();
    if (now >= nextArrow_) {
      // The due time moves on from itself, not from now, so late frames do not add up: an arrow
      // launched at 3.02 s is still followed by one due at 7 s. It moves even if the launch fails,
      // so that turn is skipped.
      nextArrow_ += kPeriod;
      Launch(match->groupLeft);
    }
    if (now >= nextBomb_) {
      nextBomb_ += kPeriod;
      Human* target = Fighter(match->groupRight);
      if (target)
        if (Bomb* bomb = VoPool::GetPool<Bomb>("Bomb")) {
          bomb->transform().setPosition(target->transform().position() + kOverHead);
          bomb_ = bomb;
          fuse_ = now + kFuse;
        }
    }
    if (Bomb* bomb = bomb_.get(); bomb && now >= fuse_) {
      bomb_ = nullptr;
      // The bomb may have been switched off during the fuse; then it neither blasts nor counts.
      if (bomb->gameObject().activeSelf()) {
        bomb->ActiveEffect(bomb->transform().position(), Fighter(match->groupLeft));
        bomb->gameObject().SetActive(false);
        ++blasts;
      }
    }
  }

 private:
  // Null without a team, without a current platform, or while that platform is inactive.
  static Human* Fighter(Group* team) {
    HumanGroup* platform = team ? team->currentGroup : nullptr;
    if (!platform || !platform->gameObject().activeInHierarchy()) return nullptr;
    return platform->human();
  }

  // Gives up quietly if the shooter is missing or dead, or the pool lends nothing; only real
  // launches are counted.
  void Launch(Group* team) {
    Human* shooter = Fighter(team);
    if (!shooter || !shooter->superArrowPosition || shooter->health() <= 0.f) return;
    PSuperArrow* arrow = VoPool::GetPool<PSuperArrow>("PSuperArrow");
    if (!arrow) return;
    arrow->setTarget(team->oppsite());
    arrow->transform().setPosition(shooter->superArrowPosition->position());
    ++homingArrows;
  }

  float nextArrow_ = kFirstArrow, nextBomb_ = kFirstBomb, fuse_ = 0.f;
  engine::Ref<Bomb> bomb_;
};

}  // namespace

void RegisterPickupDemoScene() {
  engine::SceneRegistry::Register("PickupDemo", [] {
    BuildMatch(true);
    PickupDemo& demo = engine::GameObject::Create("Pickup demo").AddComponent<PickupDemo>();
    engine::RunSummary::AddProvider(
        "pickupDemo", [ref = engine::Ref<PickupDemo>(&demo)](nlohmann::ordered_json& summary) {
          // Once the demo object is gone the field is left out, not written as zeros.
          const PickupDemo* d = ref.get();
          if (!d) return;
          summary["pickupDemo"] = {{"homingArrows", d->homingArrows}, {"blasts", d->blasts}};
        });
  });
}

}  // namespace content
