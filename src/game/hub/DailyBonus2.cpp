/*
 * Runs the row of daily chests: marks the current day's chest, opens it when the player is near
 * and asks for it, and schedules a reminder for the next day. BonusInCastle resets the signs and
 * reads nowDay, at Start and when the app regains focus. Update then shows the waiting bonus and
 * its button; GetBonus collects it and moves nowDay on. oneTime1 lets the signs of collected days
 * be set once after that, not on each frame.
 */
#include "game/hub/DailyBonus2.h"

#include "engine/App.h"
#include "engine/Input.h"
#include "game/core/GameText.h"
#include "game/core/ProfileKeys.h"
#include "game/hub/ChestOpening.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/DailyBonusDays.h"
#include "game/hub/ShowWhenClose.h"
#include "game/services/BonusReminders.h"
#include "game/services/PushNotifications1.h"
#include "present/anim/Animator.h"
#include "present/render/WorldLabel.h"

namespace romp::game {

namespace {

Animator* AnimatorOf(Component* c) { return c ? c->GetComponent<Animator>() : nullptr; }

void SetBool(Animator* a, const char* parameter, bool on) {
  if (a) a->SetBool(parameter, on);
}

}  // namespace

// day indexes the signs and must lie between 0 and kDays - 1. The countdown is the sign's child 0;
// a missing sign or child gives null, which the callers accept.
WorldLabel* DailyBonus2::CountdownOf(int day) {
  WorldLabel* sign = textsVivesok[static_cast<size_t>(day)].Get();
  GameObject* child = sign ? sign->gameObject().GetChild(0) : nullptr;
  return child ? child->GetComponent<WorldLabel>() : nullptr;
}

void DailyBonus2::SignBool(int day, const char* parameter, bool on, bool countdown) {
  Component* target = countdown ? static_cast<Component*>(CountdownOf(day))
                                : textsVivesok[static_cast<size_t>(day)].Get();
  SetBool(AnimatorOf(target), parameter, on);
}

void DailyBonus2::ShowNextBonus(int day) {
  if (WorldLabel* sign = textsVivesok[static_cast<size_t>(day)].Get()) sign->SetText(kNextBonus);
  if (WorldLabel* countdown = CountdownOf(day))
    countdown->SetText(DailyBonusDays::Countdown(app().wallClock().Local()));
  SignBool(day, "go", true, true);
}

void DailyBonus2::Start() {
  BonusInCastle();
  Invoke("FirstNotification", kFirstNotificationDelay);
}

void DailyBonus2::OnApplicationFocus(bool focused) {
  // The day may have changed while the app was in the background, so the signs are worked out
  // again.
  if (focused) BonusInCastle();
}

void DailyBonus2::BonusInCastle() {
  // Lids and "go" are reset for the whole row before Check, so a sign lit for an earlier nowDay
  // does not stay lit.
  for (int i = 0; i < kDays; ++i) {
    if (GameObject* chest = chests[static_cast<size_t>(i)].Get())
      SetBool(chest->GetComponent<Animator>(), ChestOpening::kOpenParameter, false);
    SignBool(i, "go", false, false);
    SignBool(i, "go", false, true);
  }
  nowDay = DailyBonusDays::Check(app());
  if (!DailyBonusDays::IsReady(app())) {
    SetBool(textBonusRoom.Get(), "go", false);
    return;
  }
  // A new day after a collected one: the collected signs are set again on the next frame.
  oneTime1 = true;
  SetBool(textBonusRoom.Get(), "go", true);
  SignBool(nowDay, "go", true, false);
  SignBool(nowDay, "go", true, true);
}

void DailyBonus2::FindCharacter() {
  Transform* walker = ShowWhenClose::OwnWalker(app());
  auto* pers = walker ? walker->gameObject().GetComponent<ControllerPersFreeWalk>() : nullptr;
  if (pers && pers->centerPers) centerPers = pers->centerPers.Get();
}

void DailyBonus2::Update() {
  GameObject* area = zemlya5.Get();
  if (area && !area->activeInHierarchy()) return;
  if (DailyBonusDays::IsReady(app())) {
    // The character may not exist yet when the area starts, so the lookup is repeated each frame
    // until it gives a pivot.
    if (!centerPers) FindCharacter();
    GameObject* chest = chests[static_cast<size_t>(nowDay)].Get();
    GameObject* centre = centerPers.Get();
    const bool near = chest && centre &&
                      (chest->transform().position() - centre->transform().position()).Magnitude() <
                          kOpenDistance;
    if (GameObject* button = buttonOpenChest.Get()) button->SetActive(near);
    SignBool(nowDay, "go", true, false);
    // On a desktop, F opens the chest as the button does.
    if (near && app().input().GetKeyDown(KeyCode::F)) GetBonus();
  } else if (oneTime1) {
    // Marks the days before nowDay: with nowDay = 3, signs 0, 1 and 2 go off.
    for (int i = 0; i < nowDay; ++i) {
      SignBool(i, "off", true, false);
      SignBool(i, "off", true, true);
    }
    oneTime1 = false;
    if (GameObject* button = buttonOpenChest.Get()) button->SetActive(false);
    ShowNextBonus(nowDay);
  }
  SignBool(nowDay, "go", true, true);
}

void DailyBonus2::GetBonus() {
  // The button shows only while a bonus waits; a second press in the same frame finds none.
  if (!DailyBonusDays::IsReady(app())) return;
  const int day = nowDay;
  SetBool(textBonusRoom.Get(), "go", false);
  if (GameObject* chest = chests[static_cast<size_t>(day)].Get())
    SetBool(chest->GetComponent<Animator>(), ChestOpening::kOpenParameter, true);
  SignBool(day, "go", false, false);
  SignBool(day, "go", false, true);
  // Days count from 0, so day 0 pays kCoinsPerDay and day 2 pays three times that.
  const int amount = kCoinsPerDay * day + kCoinsPerDay;
  int next = day;
  // nowDay, the coin label and the reminder change only after Collect succeeds. ShowPayment adds
  // no coins, so the wallet must already hold them when it reads the balance.
  if (!DailyBonusDays::Collect(app(), day, amount, next)) return;
  ChestOpening::ShowPayment(app(), amount, coinText.Get(), soundController.Get());
  nowDay = next;
  ShowNextBonus(nowDay);
  RewardNotification();
}

void DailyBonus2::RewardNotification() {
  const int minute = app().random().Range(0, 55);
  const int hour = app().random().Range(11, 14);
  timeToNextNotification = BonusReminders::Tomorrow(app().wallClock().Now(), hour, minute);
  // Fills titleN and textN, which the Remind call below passes on.
  TranslateNotification();
  DailyBonusDays::Remind(app(), pushNotifications.Get(), timeToNextNotification, titleN, textN);
}

void DailyBonus2::TranslateNotification() {
  titleN = DeviceText(app(), BonusReminders::kTitleKey);
  textN = DeviceText(app(), BonusReminders::kTextKey);
}

void DailyBonus2::FirstNotification() {
  if (app().store().HasKey(ProfileKeys::kFirstNotification)) return;
  // The mark is stored and flushed before the reminder is set, so later starts return above; from
  // then on GetBonus renews the reminder.
  app().store().SetInt(ProfileKeys::kFirstNotification, 1);
  app().store().Flush();
  RewardNotification();
}

const OperationTable* DailyBonus2::Operations() const {
  using T = DailyBonus2;
  static const OperationTable table{
      OperationTable::Op("BonusInCastle", &T::BonusInCastle),
      OperationTable::Op("GetBonus", &T::GetBonus),
      OperationTable::Op("RewardNotification", &T::RewardNotification),
      OperationTable::Op("FirstNotification", &T::FirstNotification),
  };
  return &table;
}

}  // namespace romp::game
