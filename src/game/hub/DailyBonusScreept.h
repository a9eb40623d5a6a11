#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/WallClock.h"

namespace romp {
class Animator;
class Button;
class Text;
}  // namespace romp

namespace romp::game {

class PushNotifications1;
// The daily bonus as a panel of seven day tiles, over the same stored state as the chest row:
// it opens by itself when a bonus waits once the player has visited the hub more than twice,
// the gift button opens it on demand, and today's tile pays the amount written on it.
//
// A tile is a button (animator bool "blinking") whose children by position are: 1 the coin
// image, 2 the reward text (a plain integer), 4 the dimming cover, 5 the check mark, 6 the
// next-reward badge, whose first child is its countdown text.
class DailyBonusScreept : public Component {
 public:
  static constexpr int kDays = 7;
  static constexpr int kVisitsBeforeOpening = 2;  // "RaziZahodov" must be above this
  static constexpr int kReminderHour = 12;

  std::array<ObjectRef<GameObject>, kDays> elemants;
  ObjectRef<GameObject> mainPanel;
  ObjectRef<Text> coinText;
  ObjectRef<PushNotifications1> pushNotifications;  // the reminders' scheduler
  ObjectRef<Animator> buttonGift;                   // bool "blinking"
  std::vector<ObjectRef<Button>> buttons;
  std::vector<ObjectRef<GameObject>> imgCoin, txtRevard, imgBlackout, imgCheckmark, ImageNextReward;
  std::vector<ObjectRef<Text>> TextNextReward;
  WallClock::TimePoint timeToNextNotification{};
  int nowDay = 0;
  // Tiles that could not pay because their reward text was not a plain integer.
  int unreadableRewards = 0;

  void PanelBuilding(bool OpenPanel);
  void OpenPanel() { PanelBuilding(true); }
  void GetBonus();
  void RewardNotification();
  void CloseBonusPanel();

  void Start() override;
  void OnApplicationFocus(bool focused) override;
  const OperationTable* Operations() const override;

 private:
  void CollectTileParts();
  void ResetTile(int day);
  void MarkCollected(int day);
  void ShowBadge(int day, bool on);
  void SetBlinking(int day, bool on);
  void CheckIfVisitedEnough();
};

}  // namespace romp::game
