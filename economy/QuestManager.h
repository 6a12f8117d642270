#pragma once
// Shows the time left until the next day and, once a second, checks whether the calendar day
// has changed since the last reset (the progress record's timeSinceLastLogin); when it has,
// every quest is open for claiming again. The clock is the device's local time
// (engine::Clock, which tests can set).

#include <vector>

#include "foundation/VoDateTime.h"
#include "foundation/VoSingleton.h"

class Quest;
namespace engine {
class Text;
}

class QuestManager : public VoSingleton<QuestManager> {
 public:
  std::vector<Quest*> quests;
  engine::Text* nextDayText = nullptr;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  // Writes the time left until midnight into nextDayText, as "h:m:s" without leading zeros.
  void CountDownTime();
  // Once per updateRate: the count-down, then the day change.
  void ValidateQuest();

  float currentTime = 0.f;
  float updateRate = 1.f;
  VoDateTime dateTime;
};
