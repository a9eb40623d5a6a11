/*
 * Builds the seven-tile panel from the stored cycle day and pays today's tile. Start and a
 * regained focus trigger a build once there are enough visits, and the operations can ask for one
 * at other times. A build gathers the tile parts, resets every tile, marks the earlier days
 * collected, then either enables today's tile or gives it the countdown. GetBonus relies on the
 * part lists and the nowDay a build has left, and moves both the tiles and nowDay on after paying.
 */
#include "game/hub/DailyBonusScreept.h"

#include <charconv>
#include <optional>
#include <string>

#include "engine/App.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Wallet.h"
#include "game/hub/DailyBonusDays.h"
#include "game/services/BonusReminders.h"
#include "game/services/PushNotifications1.h"
#include "present/anim/Animator.h"
#include "present/ui/Button.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

constexpr size_t kCoinPart = 1, kRewardPart = 2, kCoverPart = 4, kCheckPart = 5, kBadgePart = 6;

void Show(const ObjectRef<GameObject>& part, bool on) {
  if (GameObject* o = part.Get()) o->SetActive(on);
}

// A tile's reward: the whole text a non-negative decimal integer, or nothing.
std::optional<int> ParseReward(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  // Parsing stops at the first character that is not part of the number, so "50 coins" ends before
  // `end` and is refused; empty text and a number too large for int set the error instead.
  if (error != std::errc{} || at != end || value < 0) return std::nullopt;
  return value;
}

}  // namespace

void DailyBonusScreept::Start() { CheckIfVisitedEnough(); }

void DailyBonusScreept::OnApplicationFocus(bool focused) {
  if (focused) CheckIfVisitedEnough();
}

void DailyBonusScreept::CheckIfVisitedEnough() {
  // Passing false lets a waiting bonus open the panel but leaves its visibility alone when there
  // is none.
  if (app().store().GetInt(ProfileKeys::kRaziZahodov, 0) > kVisitsBeforeOpening)
    PanelBuilding(false);
}

void DailyBonusScreept::CollectTileParts() {
  // Rebuilt at every build, so the lists stay one entry per tile however often the panel opens.
  buttons.clear();
  imgCoin.clear();
  txtRevard.clear();
  imgBlackout.clear();
  imgCheckmark.clear();
  ImageNextReward.clear();
  TextNextReward.clear();
  for (const ObjectRef<GameObject>& ref : elemants) {
    GameObject* tile = ref.Get();
    // A missing tile still adds an empty entry to every list, so one index means the same day in
    // all of them.
    auto part = [tile](size_t n) { return tile ? tile->GetChild(n) : nullptr; };
    buttons.emplace_back(tile ? tile->GetComponent<Button>() : nullptr);
    imgCoin.emplace_back(part(kCoinPart));
    txtRevard.emplace_back(part(kRewardPart));
    imgBlackout.emplace_back(part(kCoverPart));
    imgCheckmark.emplace_back(part(kCheckPart));
    ImageNextReward.emplace_back(part(kBadgePart));
    GameObject* badge = part(kBadgePart);
    GameObject* countdown = badge ? badge->GetChild(0) : nullptr;
    TextNextReward.emplace_back(countdown ? countdown->GetComponent<Text>() : nullptr);
  }
}

// The lists are indexed unchecked here and in the tile methods below: CollectTileParts must have
// run, and `day` must be 0 to 6.
void DailyBonusScreept::SetBlinking(int day, bool on) {
  Button* b = buttons[static_cast<size_t>(day)].Get();
  if (auto* a = b ? b->GetComponent<Animator>() : nullptr) a->SetBool("blinking", on);
}

void DailyBonusScreept::ResetTile(int day) {
  const size_t n = static_cast<size_t>(day);
  Show(imgCheckmark[n], false);
  Show(imgBlackout[n], false);
  Show(ImageNextReward[n], false);
  Show(imgCoin[n], true);
  Show(txtRevard[n], true);
  SetBlinking(day, false);
  // Only today's tile takes a press, and only while its bonus waits.
  if (Button* b = buttons[n].Get()) b->SetInteractable(false);
}

void DailyBonusScreept::MarkCollected(int day) {
  const size_t n = static_cast<size_t>(day);
  Show(imgBlackout[n], true);
  Show(imgCheckmark[n], true);
  Show(imgCoin[n], false);
  Show(txtRevard[n], false);
}

void DailyBonusScreept::ShowBadge(int day, bool on) {
  const size_t n = static_cast<size_t>(day);
  Show(ImageNextReward[n], on);
  if (Text* t = TextNextReward[n].Get(); t && on)
    t->SetText(DailyBonusDays::Countdown(app().wallClock().Local()));
}

void DailyBonusScreept::PanelBuilding(bool OpenPanel) {
  CollectTileParts();
  // All tiles are reset before any is marked, because a new cycle starts again at day 0 and the
  // check marks of the last one would otherwise stay.
  for (int i = 0; i < kDays; ++i) ResetTile(i);
  // Check has to come before IsReady, since it is what makes a new day's bonus ready. With nowDay
  // 3, tiles 0 to 2 are then marked collected and tile 3 takes the press or carries the badge.
  nowDay = DailyBonusDays::Check(app());
  for (int i = 0; i < nowDay; ++i) MarkCollected(i);
  GameObject* panel = mainPanel.Get();
  if (DailyBonusDays::IsReady(app())) {
    if (panel) panel->SetActive(true);
    if (Button* b = buttons[static_cast<size_t>(nowDay)].Get()) b->SetInteractable(true);
    SetBlinking(nowDay, true);
  } else {
    if (panel && OpenPanel) panel->SetActive(true);
    ShowBadge(nowDay, true);
  }
  // Saves what Check may have written, as Check does not flush.
  app().store().Flush();
}

void DailyBonusScreept::GetBonus() {
  // The list is empty until the first build, and then there is no tile to read an amount from.
  if (!DailyBonusDays::IsReady(app()) || buttons.size() != kDays) return;
  const int day = nowDay;
  const size_t n = static_cast<size_t>(day);
  Text* rewardText = txtRevard[n] ? txtRevard[n]->GetComponent<Text>() : nullptr;
  // The amount is read before any tile changes, so an unreadable one leaves the panel as it was
  // and the tile can be pressed again.
  const std::optional<int> amount = rewardText ? ParseReward(rewardText->text()) : std::nullopt;
  if (!amount) {
    // The bonus stays waiting rather than being marked collected for nothing.
    ++unreadableRewards;
    app().log().Error("DailyBonusScreept: the reward of day " + std::to_string(day + 1) +
                      " is not a whole number; nothing was paid");
    return;
  }
  if (Button* b = buttons[n].Get()) b->SetInteractable(false);
  SetBlinking(day, false);
  if (Animator* gift = buttonGift.Get()) gift->SetBool("blinking", false);
  MarkCollected(day);
  // After the last tile the next bonus belongs to the first, so tile 0 is cleared for the
  // countdown while the others keep their check marks until the next build. On day 2 the badge
  // simply moves from tile 2 to tile 3.
  if (day == kDays - 1) {
    ResetTile(0);
    ShowBadge(0, true);
  } else {
    ShowBadge(day, false);
    ShowBadge(day + 1, true);
  }
  int next = day;
  if (!DailyBonusDays::Collect(app(), day, *amount, next)) return;
  // Read after Collect, so the balance shown includes the coins just paid.
  if (Text* coins = coinText.Get()) coins->SetText(std::to_string(Wallet::Balance(app())));
  nowDay = next;
  RewardNotification();
}

void DailyBonusScreept::RewardNotification() {
  const int minute = app().random().Range(0, 55);
  timeToNextNotification = BonusReminders::Tomorrow(app().wallClock().Now(), kReminderHour, minute);
  DailyBonusDays::Remind(app(), pushNotifications.Get(), timeToNextNotification,
                         "You got a reward!", "Open to get your coins!");
}

void DailyBonusScreept::CloseBonusPanel() {
  if (GameObject* panel = mainPanel.Get()) panel->SetActive(false);
  // The gift button starts blinking only when the panel closes on an uncollected bonus; GetBonus
  // stops it.
  if (DailyBonusDays::IsReady(app()))
    if (Animator* gift = buttonGift.Get()) gift->SetBool("blinking", true);
}

const OperationTable* DailyBonusScreept::Operations() const {
  using T = DailyBonusScreept;
  // Built on the first call and shared by all instances, so the returned pointer stays valid.
  static const OperationTable table{
      OperationTable::Op("PanelBuilding", &T::PanelBuilding),
      OperationTable::Op("OpenPanel", &T::OpenPanel),
      OperationTable::Op("GetBonus", &T::GetBonus),
      OperationTable::Op("RewardNotification", &T::RewardNotification),
      OperationTable::Op("CloseBonusPanel", &T::CloseBonusPanel),
  };
  return &table;
}

}  // namespace romp::game
