#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/WallClock.h"

namespace romp {
class Animator;
class Text;
class WorldLabel;
}  // namespace romp

namespace romp::game {

class PushNotifications1;
class SoundController2;

// The daily bonus as a row of seven chests in a hub area: the character walks up to today's
// chest, the open button shows within 1.5 units, and the chest pays 100 coins on the first day
// of the cycle up to 700 on the seventh. Signs over the chests show which are collected and how
// long until the next. Each collection schedules the reminders.
//
// Transform fields hold the object whose transform they mean.
class DailyBonus2 : public Component {
 public:
  static constexpr int kDays = 7;
  static constexpr float kOpenDistance = 1.5f;
  static constexpr int kCoinsPerDay = 100;
  static constexpr const char* kNextBonus = "Next Bonus";
  static constexpr float kFirstNotificationDelay = 5;

  std::array<ObjectRef<GameObject>, kDays> chests;        // animator bool "open"
  std::array<ObjectRef<WorldLabel>, kDays> textsVivesok;  // bools "go", "off"; child 0 countdown
  ObjectRef<Text> coinText;  // the balance; its child 1 the amount just paid (trigger "go")
  ObjectRef<PushNotifications1> pushNotifications;  // the reminders' scheduler
  ObjectRef<GameObject> buttonOpenChest;
  ObjectRef<Animator> textBonusRoom;  // bool "go" while a bonus waits
  ObjectRef<GameObject> zemlya5;      // the chest area
  ObjectRef<GameObject> centerPers;   // the local character's centre; found when left empty
  WallClock::TimePoint timeToNextNotification{};
  int nowDay = 0;
  bool oneTime1 = true;
  ObjectRef<SoundController2> soundController;
  std::string titleN = "You got a reward!";
  std::string textN = "Open to get your coins!";

  void BonusInCastle();
  void GetBonus();
  void RewardNotification();
  void TranslateNotification();
  void FirstNotification();

  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  const OperationTable* Operations() const override;

 private:
  // Sets a bool on the animator of sign `day` (or on its countdown's).
  void SignBool(int day, const char* parameter, bool on, bool countdown);
  WorldLabel* CountdownOf(int day);
  void ShowNextBonus(int day);
  void FindCharacter();
};

}  // namespace romp::game
