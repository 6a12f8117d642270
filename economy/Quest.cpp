/*
 * Draws one quest's row and pays its reward, with the numbers supplied by the subclass through
 * virtual getters. The row is redrawn when it is enabled, after a claim and when the quest manager
 * resets the day. Parts left unset are skipped.
 */
#include "economy/Quest.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/VoString.h"
#include "match/GameConfig.h"
#include "persistence/GameData.h"
#include "screens/UIMenu.h"

void Quest::OnEnable() {
  ValidateQuestProgress();
}

void Quest::ValidateQuestProgress() {
  const GameConfig::Quest& config = GameConfig::instance()->quest;
  // The manager may refresh a row before the row was first shown: the authored title is
  // taken once, whichever comes first, so the placeholder is never lost.
  if (!titleTaken_ && questTitle) {
    startTitle = questTitle->text();
    titleTaken_ = true;
  }
  const std::int32_t progress = currentProgress();
  const std::int32_t requirement = getQuestRequirement();
  const bool rewarded = isRewarded();
  // Progress past the requirement is shown capped: 7 against a requirement of 5 reads 5 on both
  // sides.
  if (questProgress)
    questProgress->setText(std::to_string(std::min(progress, requirement)) + config.progessSpacing +
                           std::to_string(requirement));
  if (rewardAmountText) rewardAmountText->setText(std::to_string(getQuestReward()));
  if (claimRewardBtn) claimRewardBtn->setInteractable(progress >= requirement && !rewarded);
  if (claimRewardText) claimRewardText->setText(rewarded ? config.rewardedText : config.rewardText);
  if (questTitle)
    questTitle->setText(
        VoString::replace(startTitle, config.amountPattern, std::to_string(requirement)));
  // The casts keep the fraction: 3 of 5 fills 0.6, where integer division would give 0.
  if (questProgressFill)
    questProgressFill->setFillAmount(static_cast<float>(progress) /
                                     static_cast<float>(requirement));
}

void Quest::ClaimReward() {
  GameData::instance().money += getQuestReward();
  if (UIMenu* menu = UIMenu::instance.get()) menu->UpdateMoney();
  // Comes before the redraw, which reads the new flag and counter to switch the button off and
  // show the rewarded text.
  GetReward();
  ValidateQuestProgress();
}
