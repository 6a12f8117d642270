/*
 * Applies a pickup's effect to the fighter who caught it. The coins share one helper and differ
 * only in the configured amount. The arrow, the shield and the ice either act on a fighter at once
 * or raise a count in GameData, after which ShowStock refreshes that item's labels so that they
 * match the new count. The trigger position is not used.
 */
#include "pickups/PowerUpKinds.h"

#include "economy/ArrowItem.h"
#include "economy/IceItem.h"
#include "economy/ShieldItem.h"
#include "engine/core/GameObject.h"
#include "fighters/Human.h"
#include "fighters/Shield.h"
#include "match/GameConfig.h"
#include "persistence/GameData.h"
#include "screens/UISinglePlayer.h"
#include "weapons/Equipment.h"

namespace {

// The flash at the catcher, and the money for the single player.
void CollectCoin(Human* human, int bonus) {
  if (!human) return;
  human->PickUp(true);
  // The pick-up call comes before this test, so other catchers still flash but are paid nothing.
  if (!PowerUp::IsHumanPlayer(human)) return;
  if (UISinglePlayer* screen = UISinglePlayer::instance.get()) screen->IncreaseMoney(bonus);
}

// A unit put into an item's stock shows on that item's labels, when the scene holds it.
template <typename T>
void ShowStock() {
  if (T* item = T::instance.get()) item->UpdateItem();
}

}  // namespace

void SmallCoin::ActiveEffect(const glm::vec3&, Human* human) {
  CollectCoin(human, GameConfig::instance()->game.smallCoinBonus);
}

void MediumCoin::ActiveEffect(const glm::vec3&, Human* human) {
  CollectCoin(human, GameConfig::instance()->game.normalCoinBonus);
}

void LargeCoin::ActiveEffect(const glm::vec3&, Human* human) {
  CollectCoin(human, GameConfig::instance()->game.largeCoinBonus);
}

void PArrow::ActiveEffect(const glm::vec3&, Human* human) {
  if (!human) return;
  Equipment* launcher = human->weapon();
  // A fighter without a launcher goes on to the stock branch, as a full one does. With a maxArrow
  // of 3, two loaded become three, and at three the arrow is stocked.
  if (launcher && launcher->loadedCount() != GameConfig::instance()->bow.maxArrow) {
    launcher->AddWeapon(1);
  } else if (IsHumanPlayer(human)) {
    ++GameData::instance().arrowStock;
    ShowStock<ArrowItem>();
  }
}

void PShield::ActiveEffect(const glm::vec3&, Human* human) {
  if (!human) return;
  // A shield object that exists but is inactive counts as no shield.
  if (!human->shield || !human->shield->gameObject().activeSelf()) {
    human->EnableShield(0);
  } else if (IsHumanPlayer(human)) {
    ++GameData::instance().shieldStock;
    ShowStock<ShieldItem>();
  }
}

void Ice::ActiveEffect(const glm::vec3&, Human* human) {
  if (!human) return;
  if (IsHumanPlayer(human)) {
    ++GameData::instance().iceStock;  // kept for later
    ShowStock<IceItem>();
  } else if (Human* other = human->opponent()) {
    other->Freezen(0);
  }
}

void Ice::OnBodyTrigger(Human* human) {
  if (!IsHumanPlayer(human)) return;
  human->Freezen(0);
  // Reached only after hitting the single player; for other bodies the ice stays active.
  gameObject().SetActive(false);
}
