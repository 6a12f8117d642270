#pragma once
// A match of the screens' tests: pools, sound, the match controller and two teams, the
// screen as the match scene builds it, a save folder of its own, and an ad network stand-in
// whose rewarded video stays open until the test closes it.

#include <string>
#include <vector>

#include "TestWorld.h"
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "match/Group.h"
#include "monetization/VoMonetization.h"
#include "persistence/GameData.h"
#include "services/VoAudioInitiator.h"
#include "services/VoPoolInitiator.h"

namespace testing_support {

class ScreenTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Application::SetPersistentDataPath(dir_.path());
    content::RegisterAll();
    Make("pools").AddComponent<VoPoolInitiator>();
    Make("audio").AddComponent<VoAudioInitiator>();
    match_ = &Make("match").AddComponent<ConCreate>();
    VoMonetization::onShowingAds.Add([this](VoMonetization::AdTypes types) {
      for (AdType t : types) shown_.push_back(t);
    });
    VoMonetization::onHidingAds.Add([this](VoMonetization::AdTypes types) {
      for (AdType t : types) hidden_.push_back(t);
    });
    VoMonetization::onRewardVideoValidate.Add([this] { return videoReady_; });
    VoMonetization::onRewardVideoShowing.Add(
        [this](VoMonetization::Action done, VoMonetization::Action, VoMonetization::Action) {
          ++videosStarted_;
          closeVideo_ = std::move(done);
        });
  }

  // A team of the match; `active` false keeps it from fielding fighters, so nothing shoots.
  Group& Team(const char* name, ControlArea control, bool right, bool active = true) {
    engine::GameObject& go = Make(name);
    if (!active) go.SetActive(false);
    Group& g = go.AddComponent<Group>();
    g.min = &Make("min").transform();
    g.max = &Make("max").transform();
    const float x = right ? 6.f : -6.f;
    g.min->setPosition({x, 0.f, 0.f});
    g.max->setPosition({x, 1.f, 0.f});
    g.controlArea = control;
    (right ? match_->groupRight : match_->groupLeft) = &g;
    return g;
  }

  // The ad stand-in's video closes (watched or not, the adapter calls the completion).
  void CloseVideo() {
    auto done = std::move(closeVideo_);
    closeVideo_ = nullptr;
    if (done) done();
  }
  // One press of the back key (Escape), down in one frame and up in the next.
  void PressBack() {
    world().input().Queue(engine::InputEvent::KeyDown(engine::KeyCode::Escape));
    Step();
    world().input().Queue(engine::InputEvent::KeyUp(engine::KeyCode::Escape));
    Step();
  }
  int Count(AdType type) const {
    int n = 0;
    for (AdType t : shown_) n += t == type;
    return n;
  }

  static GameData& Data() { return GameData::instance(); }
  static GameConfig::Game& Config() { return GameConfig::instance()->game; }
  static std::string TextOf(const engine::Text* label) { return label ? label->text() : "<none>"; }

  TempDir dir_;
  ConCreate* match_ = nullptr;
  bool videoReady_ = false;
  int videosStarted_ = 0;
  VoMonetization::Action closeVideo_;
  std::vector<AdType> shown_;
  std::vector<AdType> hidden_;
};

}  // namespace testing_support
