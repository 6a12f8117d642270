#include "content/FightDemoScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "content/MatchScenes.h"
#include "engine/anim/Animator.h"
#include "engine/app/RunSummary.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneRegistry.h"
#include "fighters/BodyPath.h"
#include "fighters/Ground.h"
#include "fighters/Human.h"
#include "fighters/IKRecovery.h"
#include "match/ConCreate.h"
#include "match/Group.h"
#include "match/HumanGroup.h"
#include "weapons/Equipment.h"
#include "weapons/Weapon.h"

namespace content {
namespace {

// A drag: pulled back over a few frames, held still at full draw while the arm settles on the
// aim, then let go. Every drag is a little longer than the one that gives full power.
constexpr int kPullFrames = 8, kHoldFrames = 6;
constexpr float kDragLength = 2.7f;  // |dx| + |dy|; bow.stretchPower 0.4 reaches 1 at 2.5
// An arrow leaves about this far from the shoulder along the aim: the straight arm, and the
// arrow's middle ahead of the hand.
constexpr float kLaunchReach = 0.86f;
// The arm eases back to rest for about half a second after a shot; a new drag waits for it.
constexpr float kRecoverTime = 0.55f;

// Where a shot goes, as a point of the target fighter (its feet at the origin): the chest, the
// head (over the arms held out toward the shooter), the top of its floor just in front of it,
// or the pillar under it.
enum class Mark { Chest, Head, Floor, Pillar };

glm::vec3 MarkPoint(Mark mark, const glm::vec3& feet, float towardShooter, float error) {
  switch (mark) {
    case Mark::Chest:
      return feet + glm::vec3(0.f, 0.87f + error, 0.f);
    case Mark::Head:
      return feet + glm::vec3(0.f, 1.4f + error, 0.f);
    case Mark::Floor:
      return feet + glm::vec3(0.65f * towardShooter, 0.02f + error * 0.5f, 0.f);
    case Mark::Pillar:
      return feet + glm::vec3(0.f, -1.3f + error * 4.f, 0.f);
  }
  return feet;
}

// The launch direction that carries a projectile of speed v from `from` to `to` under gravity
// g (pointing down), on the flatter of the two arcs; 45 degrees when the point is out of reach.
glm::vec3 Loft(const glm::vec3& from, const glm::vec3& to, float v, float g) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float x = std::abs(dx), side = dx < 0.f ? -1.f : 1.f;
  const float v2 = v * v;
  const float root = v2 * v2 - g * (g * x * x + 2.f * dy * v2);
  float angle = 0.7853982f;
  if (root >= 0.f && x > 1e-3f) angle = std::atan((v2 - std::sqrt(root)) / (g * x));
  return {side * std::cos(angle), std::sin(angle), 0.f};
}

class FightDemo : public engine::Component {
 public:
  int shots = 0, nailed = 0, platforms = 0, kills = 0;

 protected:
  void OnStart() override {
    // The timeline: the left side opens first and shoots about half again as often.
    sides_[0].nextShot = 0.45f + engine::Random::Range(0.f, 0.2f);
    sides_[0].interval = 0.85f;
    sides_[1].nextShot = 0.9f + engine::Random::Range(0.f, 0.25f);
    sides_[1].interval = 1.35f;
  }

  void OnUpdate() override {
    const ConCreate* match = ConCreate::instance.get();
    if (!match || ConCreate::isGameOver()) return;
    Human* left = Fighter(match->groupLeft);
    Human* right = Fighter(match->groupRight);
    CountKill(0, right);
    CountKill(1, left);
    Step(0, left, right);
    Step(1, right, left);
    CountNailed();
  }

 private:
  struct Side {
    float nextShot = 0.f;
    float interval = 1.f;
    int frame = -1;  // the frame of the drag under way, -1 between drags
    int shot = 0;
    Mark mark = Mark::Chest;
    float error = 0.f;
    glm::vec3 start{0.f}, current{0.f};
    glm::vec3 lastTarget{0.f};
    bool seen = false;  // lastTarget holds last frame's target place
    engine::Ref<Human> aimedAt;
  };

  struct Fired {
    engine::Ref<Weapon> weapon;
    bool counted = true;
  };

  // The fighter of the team's current platform while it stands in play.
  static Human* Fighter(Group* team) {
    HumanGroup* platform = team ? team->currentGroup : nullptr;
    if (!platform || !platform->gameObject().activeInHierarchy()) return nullptr;
    return platform->human();
  }

  void CountKill(int index, Human* target) {
    const bool dying = target && target->dying();
    if (target == watched_[index].get() && dying && !watchedDying_[index]) ++kills;
    watched_[index] = target;
    watchedDying_[index] = dying;
  }

  // What the side aims at on its n-th shot: the left side aims twice at the chest and then at
  // the head until its first kill, then takes turns with its opponent's platform; the right
  // side mostly aims at the platform.
  Mark NextMark(int index, int n) const {
    static constexpr Mark kLeft[] = {Mark::Floor, Mark::Chest, Mark::Pillar, Mark::Head};
    static constexpr Mark kRight[] = {Mark::Floor, Mark::Chest, Mark::Pillar, Mark::Floor};
    if (index == 0) {
      if (kills == 0) return n < 2 ? Mark::Chest : Mark::Head;
      return kLeft[n % 4];
    }
    return kRight[n % 4];
  }

  void Step(int index, Human* shooter, Human* target) {
    Side& side = sides_[index];
    const float now = engine::Time::time();
    // The target's motion, for leading it.
    glm::vec3 velocity(0.f);
    if (target) {
      const glm::vec3 at = target->transform().position();
      const float dt = engine::Time::deltaTime();
      if (side.seen && side.aimedAt.get() == target && dt > 0.f)
        velocity = (at - side.lastTarget) / dt;
      side.lastTarget = at;
      side.seen = true;
      side.aimedAt = target;
    } else {
      side.seen = false;
    }

    Equipment* launcher = shooter ? shooter->weapon() : nullptr;
    const bool able =
        launcher && target && !shooter->dying() && shooter->health() > 0.f && !target->dying();
    if (side.frame < 0) {
      if (!able || now < side.nextShot || shooter->cooldown() || launcher->loadedCount() == 0)
        return;
      side.frame = 0;
      side.nextShot = now + side.interval + engine::Random::Range(-0.05f, 0.1f);
      side.mark = NextMark(index, side.shot);
      side.error = engine::Random::Range(-0.07f, 0.07f);
      side.start = shooter->controller() ? shooter->controller()->position()
                                         : shooter->transform().position();
      if (engine::Animator* animator = shooter->animator()) animator->SetBool(DragClip(), true);
    }
    if (!able) {  // the shooter or its mark fell mid-drag: the drag is dropped
      if (launcher) launcher->DragWeapon(0.f);
      EndDrag(shooter, side, now);
      return;
    }

    // The drag for this frame, aimed afresh as both platforms move.
    const glm::vec3 drag = DragFor(*shooter, *target, *launcher, side, velocity);
    const int pulled = std::min(side.frame + 1, kPullFrames);
    side.current = side.start - drag * (static_cast<float>(pulled) / kPullFrames);
    if (side.frame < kPullFrames + kHoldFrames) {
      launcher->Drag(side.start, side.current);
      ++side.frame;
      return;
    }
    // Let go with the points of the last drag, unless the fighter cools down.
    if (shooter->cooldown()) return;
    std::array<Weapon*, 8> load{};
    size_t count = 0;
    for (Weapon* weapon : launcher->currentEquipments)
      if (weapon && count < load.size()) load[count++] = weapon;
    launcher->Release(side.start, side.current);
    for (size_t i = 0; i < count; ++i)
      if (load[i]->released) {
        ++shots;
        fired_[next_] = Fired{load[i], false};
        next_ = (next_ + 1) % fired_.size();
      }
    if (shooter->ikRecovery) shooter->ikRecovery->RecoveryIK();
    ++side.shot;
    EndDrag(shooter, side, now);
  }

  // The arm eases back to rest after a drag; the next one waits for it.
  void EndDrag(Human* shooter, Side& side, float now) {
    if (side.frame >= 0 && shooter)
      if (engine::Animator* animator = shooter->animator()) animator->SetBool(DragClip(), false);
    side.frame = -1;
    side.nextShot = std::max(side.nextShot, now + kRecoverTime);
  }

  // start - current for a shot at the side's mark on the target: along the launch direction
  // that lands an arrow of full power there, leading the target by the flight time.
  glm::vec3 DragFor(Human& shooter, Human& target, Equipment& launcher, const Side& side,
                    const glm::vec3& velocity) const {
    const engine::Transform* pivot = shooter.controller();
    const glm::vec3 shoulder = pivot ? pivot->position() : shooter.transform().position();
    const glm::vec3 feet = target.transform().position();
    const float toward = shoulder.x < feet.x ? -1.f : 1.f;
    const glm::vec3 mark = MarkPoint(side.mark, feet, toward, side.error);
    const float speed = LaunchSpeed(launcher);
    const float g = std::abs(engine::Physics::gravity().y);
    glm::vec3 dir = glm::normalize(mark - shoulder), aim = mark;
    for (int i = 0; i < 3; ++i) {
      const glm::vec3 from = shoulder + dir * kLaunchReach;
      dir = Loft(from, aim, speed, g);
      const float flight = std::abs(aim.x - from.x) / std::max(speed * std::abs(dir.x), 1e-3f);
      aim = mark + velocity * flight;
    }
    return dir * (kDragLength / (std::abs(dir.x) + std::abs(dir.y)));
  }

  // The launch speed of the launcher's load at full power.
  static float LaunchSpeed(const Equipment& launcher) {
    for (const Weapon* weapon : launcher.currentEquipments)
      if (weapon) return weapon->force;
    return 16.f;
  }

  // Counts each fired arrow once, when it comes to rest nailed into a fighter or a platform.
  void CountNailed() {
    for (Fired& fired : fired_) {
      if (fired.counted) continue;
      Weapon* weapon = fired.weapon.get();
      if (!weapon || !weapon->released) {  // gone, or loaded again
        fired.counted = true;
        continue;
      }
      if (!weapon->nailed) continue;
      if (dynamic_cast<BodyPath*>(weapon->nailedInto))
        ++nailed;
      else if (dynamic_cast<Ground*>(weapon->nailedInto))
        ++platforms;
      fired.counted = true;
    }
  }

  static const std::string& DragClip() {
    static const std::string name = Human::dragClip;
    return name;
  }

  std::array<Side, 2> sides_{};
  std::array<engine::Ref<Human>, 2> watched_{};
  std::array<bool, 2> watchedDying_{};
  std::array<Fired, 32> fired_{};
  size_t next_ = 0;
};

}  // namespace

void RegisterFightDemoScene() {
  engine::SceneRegistry::Register("FightDemo", [] {
    BuildMatch(true);
    FightDemo& demo = engine::GameObject::Create("Fight demo").AddComponent<FightDemo>();
    engine::RunSummary::AddProvider(
        "fightDemo", [ref = engine::Ref<FightDemo>(&demo)](nlohmann::ordered_json& summary) {
          const FightDemo* d = ref.get();
          if (!d) return;
          summary["fightDemo"] = {{"shots", d->shots},
                                  {"nailed", d->nailed},
                                  {"platforms", d->platforms},
                                  {"kills", d->kills}};
        });
  });
}

}  // namespace content
