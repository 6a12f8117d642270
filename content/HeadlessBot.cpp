#include "content/HeadlessBot.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/ads/LocalAdNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "fighters/Human.h"
#include "match/ConCreate.h"
#include "match/Group.h"
#include "match/HumanGroup.h"
#include "services/VoCamera.h"
#include "weapons/Equipment.h"

namespace content {
namespace {

// A person's pace: a moment to react, a pull of about half a second, a short hold.
constexpr float kReactMin = 0.35f, kReactMax = 1.f;
constexpr float kDrawMin = 0.4f, kDrawMax = 0.9f;
constexpr float kHoldMin = 0.05f, kHoldMax = 0.25f;
// How far off the aim is, in degrees either way, and how long a pull is (world units; the
// launcher's full power is reached well before).
constexpr float kAimError = 6.f;
constexpr float kPullMin = 2.8f, kPullMax = 4.f;
// A pull is at least this many times the launcher's minimum drag.
constexpr float kMinDragMargin = 1.5f;
// A press stays this far inside its half of the screen.
constexpr float kZoneMargin = 0.3f;
// How long a full-screen ad holds a person's eye before the close button is clicked.
constexpr float kAdLookMin = 1.f, kAdLookMax = 2.5f;

float Ease(float k) {
  k = std::clamp(k, 0.f, 1.f);
  return k * k * (3.f - 2.f * k);
}

}  // namespace

BotHand::Command BotHand::Update(float dt, const View& view, engine::RandomGenerator& random) {
  using Kind = Command::Kind;
  if (dragging_) {
    elapsed_ += dt;
    if (!view.canPlay) {
      // The match stopped or the fighter fell: the hand comes up, and waits a moment.
      dragging_ = false;
      wait_ = random.Range(kReactMin, kReactMax);
      return {Kind::Lift, last_};
    }
    if (elapsed_ < drawTime_) {
      last_ = press_ + (release_ - press_) * Ease(elapsed_ / drawTime_);
      return {Kind::Move, last_};
    }
    if (elapsed_ < drawTime_ + holdTime_) {
      last_ = release_;
      return {Kind::Move, last_};
    }
    dragging_ = false;
    wait_ = random.Range(kReactMin, kReactMax);
    return {Kind::Lift, release_};
  }
  wait_ -= dt;
  if (wait_ > 0.f || !view.canPlay || view.cooldown) return {};

  // Ahead of the fighter toward the opponent, a little off; the pull comes back past the
  // fighter, so the launcher aims from the fighter along the line.
  glm::vec3 toward = view.aim;
  toward.z = 0.f;
  const float distance = glm::length(toward);
  glm::vec3 dir = distance > 1e-4f ? toward / distance : glm::vec3(1.f, 0.f, 0.f);
  const float error = glm::radians(random.Range(-kAimError, kAimError));
  dir = {dir.x * std::cos(error) - dir.y * std::sin(error),
         dir.x * std::sin(error) + dir.y * std::cos(error), 0.f};
  float pull = random.Range(kPullMin, kPullMax);
  // The drag is measured along both axes; a pull this long is above the minimum at any angle.
  pull = std::max(pull, view.minDrag * kMinDragMargin);
  glm::vec3 press = view.self + dir * pull;
  glm::vec3 release = view.self;
  // The press has to go down on the hand's half: both ends shift together.
  const float low = view.zoneMinX + kZoneMargin, high = view.zoneMaxX - kZoneMargin;
  float shift = 0.f;
  if (press.x < low) shift = low - press.x;
  if (press.x > high) shift = high - press.x;
  press.x += shift;
  release.x += shift;
  // Measured as the launcher measures it.
  if (Equipment::DragLength(press, release) < view.minDrag * kMinDragMargin) {
    wait_ = kReactMin;  // no room for a pull: look again shortly
    return {};
  }
  press_ = press;
  release_ = release;
  last_ = press;
  elapsed_ = 0.f;
  drawTime_ = random.Range(kDrawMin, kDrawMax);
  holdTime_ = random.Range(kHoldMin, kHoldMax);
  dragging_ = true;
  return {Kind::Press, press_};
}

namespace {

Human* FighterOf(Group* team) {
  HumanGroup* platform = team ? team->currentGroup : nullptr;
  return platform ? platform->human() : nullptr;
}

bool Standing(const Human* fighter) {
  return fighter && fighter->health() > 0.f && !fighter->dying();
}

// The opponent the hand aims at: the other team's current fighter, else another of its
// fighters still standing.
Human* TargetOf(Group* team) {
  Group* other = team ? team->oppsite() : nullptr;
  if (!other) return nullptr;
  if (Human* fighter = team->opponent(); Standing(fighter)) return fighter;
  for (HumanGroup* platform : other->enemies())
    if (Human* fighter = platform ? platform->human() : nullptr; Standing(fighter)) return fighter;
  return nullptr;
}

engine::Camera* CurrentCamera() {
  VoCamera* cameras = VoCamera::instance.get();
  return cameras ? cameras->currentCamera() : engine::Camera::main();
}

}  // namespace

glm::vec3 HeadlessBot::AimAt(const Human& fighter, const Human& target) {
  // Aimed from a point under its feet the shot rises into an arc that carries across; the
  // lower points lift more, for an opponent standing higher. A player learns as much.
  const glm::vec3 to = target.transform().position();
  const glm::vec3 self = fighter.transform().position();
  const std::vector<engine::Transform*>& points =
      to.y >= self.y ? fighter.dragableLower() : fighter.dragableUpper();
  if (points.empty()) return to - self;
  const engine::Transform* from =
      points[static_cast<size_t>(random_.Range(0, static_cast<int>(points.size())))];
  return to - (from ? from->position() : self);
}

void HeadlessBot::OnStart() {
  random_.Seed(seed);
  // Each hand takes a moment before its first shot, as a person would.
  for (BotHand* hand : {&mouse_, &left_, &right_}) hand->Wait(random_.Range(kReactMin, kReactMax));
}

bool HeadlessBot::CloseAd() {
  engine::World& world = engine::World::Current();
  auto* network = world.Find<engine::ads::LocalAdNetwork>();
  const engine::ads::AdOverlayState* state = network ? &network->overlay() : nullptr;
  const engine::ads::FullScreenOverlay* ad = nullptr;
  if (state && state->rewardedVideo.showing)
    ad = &state->rewardedVideo;
  else if (state && state->interstitial.showing)
    ad = &state->interstitial;
  if (!ad) {
    adWait_ = -1.f;
    return false;
  }
  if (adWait_ < 0.f) adWait_ = random_.Range(kAdLookMin, kAdLookMax);
  // The game stands still behind the ad: the moment is counted in real time.
  adWait_ -= engine::Time::unscaledDeltaTime();
  if (adWait_ > 0.f) return true;
  const engine::ads::AdRect& close = ad->closeButton;
  const glm::vec2 at{close.x + close.width * 0.5f, close.y + close.height * 0.5f};
  world.input().Queue(engine::InputEvent::MouseDown(at));
  world.input().Queue(engine::InputEvent::MouseUp(at));
  adWait_ = -1.f;
  return true;
}

void HeadlessBot::OnUpdate() {
  if (CloseAd() || engine::World::Current().applicationPaused()) return;
  ConCreate* match = ConCreate::instance.get();
  if (!match) return;
  for (Group* team : {match->groupLeft, match->groupRight}) {
    if (!team) continue;
    switch (team->controlArea) {
      case ControlArea::Human:
        Play(mouse_, team, true, 0);
        break;
      case ControlArea::Left:
        Play(left_, team, false, 0);
        break;
      case ControlArea::Right:
        Play(right_, team, false, 1);
        break;
      case ControlArea::Computer:
        break;
    }
  }
}

void HeadlessBot::Play(BotHand& hand, Group* team, bool mouse, int finger) {
  Human* fighter = FighterOf(team);
  Human* target = TargetOf(team);
  engine::Camera* camera = CurrentCamera();
  if (!camera) return;
  const std::function<bool()>& stopped = ConCreate::isGameOver.get();

  BotHand::View view;
  view.canPlay = Standing(fighter) && target && !fighter->isFreezen && !(stopped && stopped());
  if (fighter) {
    view.cooldown = fighter->cooldown();
    view.minDrag = fighter->weapon() ? fighter->weapon()->minDrag() : 0.f;
    view.self = fighter->transform().position();
    // The fighter's half of the screen, in world units.
    if (team->controlArea != ControlArea::Human) {
      const float middle = camera
                               ->ScreenToWorldPoint({static_cast<float>(fighter->screenCenter()),
                                                     0.f, camera->nearClipPlane()})
                               .x;
      if (view.self.x < middle)
        view.zoneMaxX = middle;
      else
        view.zoneMinX = middle;
    }
  }
  if (fighter && target && !hand.dragging()) view.aim = AimAt(*fighter, *target);

  const BotHand::Command command = hand.Update(engine::Time::deltaTime(), view, random_);
  if (command.kind == BotHand::Command::Kind::None) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(command.at);
  const glm::vec2 at{screen.x, screen.y};
  engine::InputState& input = engine::World::Current().input();
  using Kind = BotHand::Command::Kind;
  using engine::InputEvent;
  switch (command.kind) {
    case Kind::Press:
      input.Queue(mouse ? InputEvent::MouseDown(at) : InputEvent::TouchDown(finger, at));
      break;
    case Kind::Move:
      input.Queue(mouse ? InputEvent::MouseMove(at) : InputEvent::TouchMove(finger, at));
      break;
    case Kind::Lift:
      input.Queue(mouse ? InputEvent::MouseUp(at) : InputEvent::TouchUp(finger, at));
      break;
    case Kind::None:
      break;
  }
}

HeadlessBot& AddHeadlessBot(std::uint64_t seed) {
  engine::GameObject& go = engine::GameObject::Create("Headless bot");
  engine::DontDestroyOnLoad(go);
  HeadlessBot& bot = go.AddComponent<HeadlessBot>();
  bot.seed = seed;
  return bot;
}

}  // namespace content
