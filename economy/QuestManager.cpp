/*
 * Adds up frame time and, once per updateRate, refreshes the countdown and tests for a new day,
 * reopening the quests when one has come.
 */
#include "economy/QuestManager.h"

#include <string>

#include "economy/Quest.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "persistence/GameData.h"

void QuestManager::OnStart() {
  // Fills the label at once instead of after the first interval.
  CountDownTime();
}

void QuestManager::OnUpdate() {
  ValidateQuest();
}

void QuestManager::ValidateQuest() {
  currentTime += engine::Time::deltaTime();
  if (currentTime < updateRate) return;
  CountDownTime();
  currentTime = 0.f;
  GameData& data = GameData::instance();
  if (!data.timeSinceLastLogin.IsTheDayPassed()) return;
  engine::Log::Info("THE DAY WAS PASSED, RESET QUEST!");
  // Without this new stamp the next check would find the same day change and clear the claims
  // again.
  data.timeSinceLastLogin = engine::Clock::Now();
  for (Quest* quest : quests) {
    if (!quest) continue;
    quest->Reset();
    quest->ValidateQuestProgress();
  }
}

void QuestManager::CountDownTime() {
  dateTime = VoDateTime(engine::Clock::Now()).TimeUntilNextDay();
  if (nextDayText)
    nextDayText->setText(std::to_string(dateTime.Hour) + ":" + std::to_string(dateTime.Minute) +
                         ":" + std::to_string(dateTime.Second));
}
