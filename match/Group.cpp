/*
 * Fields a team's fighters from a pool and moves the platform fielded last up and down between two
 * marks. CreateHuman makes a platform current and hooks its fighter's callbacks, which lead back
 * to it: at once for a left or right side, after the whole wave for the computer. A human's loss
 * is only reported through onPlayerDeath. The marks min and max must be set before OnStart, which
 * already places a fighter between them.
 */
#include "match/Group.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WorldLocal.h"
#include "fighters/Human.h"
#include "foundation/VoDelegate.h"
#include "foundation/VoFloat.h"
#include "foundation/VoVec.h"
#include "match/ConCreate.h"
#include "match/HumanGroup.h"
#include "services/VoAudio.h"
#include "services/VoPool.h"
#include "weapons/Equipment.h"

Group* Group::oppsite() const {
  ConCreate* match = ConCreate::instance.get();
  if (!match) return nullptr;
  // A team that is not groupLeft gets groupLeft, without a test that it is groupRight.
  return match->groupLeft == this ? match->groupRight : match->groupLeft;
}

Human* Group::opponent() const {
  Group* other = oppsite();
  HumanGroup* platform = other ? other->currentGroup : nullptr;
  return platform ? platform->human() : nullptr;
}

void Group::OnStart() {
  CreateHuman();
  currentState = state;
}

int Group::NextCollisionGroup() {
  // One per team of the world, within the 15 bits a group holds.
  static engine::WorldLocal<int> lastGroup;
  int& last = lastGroup.get();
  // Runs from 1 to 32767, then wraps: 32767 % 32767 + 1 is 1. So 0, which HumanGroup::setGroup
  // uses for no team, is never handed out.
  last = last % 32767 + 1;
  return last;
}

void Group::CreateHuman() {
  ConCreate* match = ConCreate::instance.get();
  const glm::vec3 low = min->position(), high = max->position();
  float x = engine::Random::Range(low.x, high.x);
  float y = engine::Random::Range(low.y, high.y);
  x = VoFloat::roundTo(x, round.x);
  y = VoFloat::roundTo(y, round.y);

  const bool computerSide =
      controlArea == ControlArea::Right || controlArea == ControlArea::Computer;
  const char* key = computerSide ? "ComputerGroup" : "HumanGroup";
  HumanGroup* g = VoPool::GetPool<HumanGroup>(key, false);
  // Leaving here keeps currentGroup as it was, so opponent() still answers with the fighter
  // fielded before.
  if (!g || !g->human()) {
    engine::Log::Warning(std::string("No free platform in the pool \"") + key +
                         "\"; no fighter this time.");
    return;
  }
  Human* f = g->human();
  // Placed while x and y are fresh and before SetActive below; the depth comes from the fighter,
  // since the marks only give x and y.
  g->transform().setPosition({x, y, f->transform().position().z});
  f->controlArea = controlArea;
  // The facing follows the team's slot in the match, not its controlArea.
  f->setFlip(match && match->groupRight == this);
  currentGroup = g;
  g->setGroup(this);
  // The platform and its fighter are pooled and outlive this team's scene: what they call
  // back finds the team through the platform's checked handle, so a call after a load does
  // nothing. The platform holds the fighter that holds the handlers, so it outlives them; a
  // bare pointer to it keeps each handler inside std::function, with no heap call.

  switch (controlArea) {
    case ControlArea::Computer: {
      int highest = match ? static_cast<int>(match->weaponAvaiable()) : 0;
      f->weaponSelect = static_cast<WeaponSelect>(engine::Random::Range(0, highest + 1));
      g->gameObject().SetActive(true);
      enemies_.push_back(g);
      if (f->weapon()) f->weapon()->AddWeapon(match ? match->numberOfWeapons : 1);
      f->onHumanDeath = [g] {
        if (Group* t = g->group()) VoDelegate::InvokeSafe(t->onComputerDeath);
      };
      f->onGroundDisable = [g] {
        if (Group* t = g->group()) t->OnComputerGroundDisable(g);
      };
      break;
    }
    case ControlArea::Human:
      f->weaponSelect = WeaponSelect::Bow;
      f->onGroundDisable = [g] {
        if (Group* t = g->group()) VoDelegate::InvokeSafe(t->onPlayerDeath);
      };
      f->onHumanDeath = [] { VoAudio::Play(VoAudioList::death); };
      g->gameObject().SetActive(true);
      if (f->weapon()) f->weapon()->AddWeapon(1);
      break;
    case ControlArea::Left:
    case ControlArea::Right:
      f->weaponSelect = WeaponSelect::Bow;
      g->gameObject().SetActive(true);
      f->onGroundDisable = [g] {
        // Only this side replaces its fighter by itself, one for one, with no score or death
        // reported from here.
        if (Group* t = g->group()) t->CreateHuman();
      };
      f->DisableShield();
      if (f->weapon()) f->weapon()->AddWeapon(match ? match->numberOfWeapons : 1);
      break;
  }
  f->UpdateRenderPath();
}

void Group::OnComputerGroundDisable(HumanGroup* platform) {
  std::erase(enemies_, platform);
  // The next wave waits for the last platform: with three computers, two losses only shrink the
  // list and the third fields three more.
  if (!enemies_.empty()) return;
  ConCreate* match = ConCreate::instance.get();
  const int count = match ? match->numberOfComputers : 1;
  for (int i = 0; i < count; ++i) CreateHuman();
}

void Group::OnUpdate() {
  if (ConCreate::isGameOver()) return;
  if (!currentGroup) return;
  ConCreate* match = ConCreate::instance.get();
  const float v = match ? match->modeSpeed() : 0.f;
  engine::Transform& t = currentGroup->transform();
  const float step = v * engine::Time::deltaTime();
  if (currentState == GroupState::Upside) {
    if (t.position().y < max->position().y) {
      t.Translate(glm::vec3(0.f, step, 0.f));
      return;
    }
    // The turning frame makes no step and falls through to the clamp, which removes the overshoot:
    // with a top of 5, a platform stepped from 4.9 to 5.1 is put back at 5. StandBy also lands
    // there, so it is held within the marks but never driven.
    currentState = GroupState::DownSide;
  } else if (currentState == GroupState::DownSide) {
    if (t.position().y > min->position().y) {
      t.Translate(glm::vec3(0.f, -step, 0.f));
      return;
    }
    currentState = GroupState::Upside;
  }
  t.setPosition(VoVec3::clamp(t.position(), min->position(), max->position()));
}
