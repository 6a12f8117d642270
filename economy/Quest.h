#pragma once
// A daily quest: a count of something the player does (kills, power-ups caught, ...) and a
// money reward for reaching the requirement, claimable once per calendar day. Each quest is a
// row of the menu's quest panel: a title authored with a placeholder for the requirement
// (quest.amountPattern), the progress, a bar, the reward and a claim button.
//
// The counter and the claimed flag are fields of the progress record; the requirement and the
// reward come from the configuration's quest record. Claiming zeroes the counter; the day
// change (QuestManager) clears only the flag.

#include <cstdint>
#include <string>

#include "foundation/VoSingleton.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class Quest : public VoSingleton<Quest> {
 public:
  Quest() { setReceivesUpdates(false); }

  engine::Text* questTitle = nullptr;
  engine::Text* questProgress = nullptr;
  engine::Text* rewardAmountText = nullptr;
  engine::Text* claimRewardText = nullptr;
  engine::Image* questProgressFill = nullptr;
  engine::Button* claimRewardBtn = nullptr;

  // Marks the quest claimed and zeroes its counter.
  virtual void GetReward() = 0;
  virtual std::int32_t currentProgress() const = 0;
  virtual std::int32_t getQuestRequirement() const = 0;
  virtual std::int32_t getQuestReward() const = 0;
  // Claimed since the last day change.
  virtual bool isRewarded() const = 0;
  // Clears the claimed mark; the counter stays.
  virtual void Reset() = 0;

  // Bound to the claim button, whose interactable state carries the whole test.
  void ClaimReward();
  // Refreshes the row.
  void ValidateQuestProgress();

 protected:
  void OnEnable() override;

  // The title as authored, taken before it is first written.
  std::string startTitle;

 private:
  bool titleTaken_ = false;
};
