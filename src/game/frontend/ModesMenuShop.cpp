// The mode menu's part of the player's belongings: the stored character, the characters
// bought on the carousel, the one-time bonuses and the coin label.
#include <string>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/ProfileStore.h"
#include "engine/Transform.h"
#include "game/core/GameText.h"
#include "game/core/OwnedCharacters.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Wallet.h"
#include "game/frontend/ModesMenu.h"
#include "present/anim/Animator.h"
#include "present/ui/Button.h"
#include "present/ui/Image.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

constexpr Color kGreyLabel{0.6f, 0.6f, 0.6f, 1};

void SetActiveChild(Transform* t, size_t index, bool on) {
  if (t && t->childCount() > index) t->GetChild(index)->gameObject().SetActive(on);
}

// A buy button that takes touches (and shows a white label) or not (grey).
void SetBuyButtonLive(Button* button, bool live) {
  if (!button) return;
  button->SetInteractable(live);
  if (Image* face = button->gameObject().GetComponent<Image>()) face->SetRaycastTarget(live);
  Transform& t = button->transform();
  if (t.childCount() > 0)
    if (Text* label = t.GetChild(0)->gameObject().GetComponent<Text>())
      label->SetColor(live ? Color::White() : kGreyLabel);
}

}  // namespace

// A stored character that is out of range or no longer owned (a damaged or edited profile)
// falls back to one the player has, so the menu never shows or sends a character they lack.
void ModesMenu::ReadStoredCharacter() {
  ProfileStore& store = app().store();
  const int stored = store.GetInt(ProfileKeys::kCharacterN);
  int character = OwnedCharacters::Clamp(stored);
  if (!OwnedCharacters::IsOwned(app(), character)) character = 0;
  if (character != stored) {
    app().log().Warning("stored character " + std::to_string(stored) +
                        " is not one the player owns; showing character " +
                        std::to_string(character));
    store.SetInt(ProfileKeys::kCharacterN, character);
    store.Flush();
  }
  currentNumberPers = character;
}

void ModesMenu::GreyBuyButtons() {
  for (auto& button : buyButtons) SetBuyButtonLive(button.Get(), false);
  const int box = currentNumberPers - 1;
  if (box >= 0 && box < static_cast<int>(buyButtons.size()))
    SetBuyButtonLive(buyButtons[static_cast<size_t>(box)].Get(), true);
}

void ModesMenu::CheckBoughtCharacters() {
  const std::string flags = OwnedCharacters::Read(app());
  for (size_t i = 0; i < buyBoxes.size(); ++i) {
    if (!OwnedCharacters::IsOwnedIn(flags, static_cast<int>(i) + 1)) continue;
    if (GameObject* box = buyBoxes[i].Get()) box->SetActive(false);
    if (i + 1 < cubePodium.size()) {
      Transform* podium = cubePodium[i + 1].Get();
      SetActiveChild(podium, 0, true);
      SetActiveChild(podium, 1, false);
      SetActiveChild(podium, 2, false);
    }
  }
  // The models shown just now start with the right animation on the next frame.
  currentNumberPersold = -1;
}

void ModesMenu::BuyCharaccter(int buyPers) {
  if (ifDrag) {
    ifDrag = false;
    return;
  }
  const int character = buyPers + 1;
  if (buyPers < 0 || buyPers >= static_cast<int>(buyBoxes.size()) ||
      character >= OwnedCharacters::kCount) {
    app().log().Warning("no buy box " + std::to_string(buyPers) + "; nothing bought");
    return;
  }
  // Owned already (a second press while the box is still opening): no second payment.
  // The character and the coins go to disk in one flush: a crash keeps both or neither.
  if (!OwnedCharacters::IsOwned(app(), character) &&
      OwnedCharacters::TryBuy(app(), character, kCharacterPrice)) {
    if (GameObject* box = buyBoxes[static_cast<size_t>(buyPers)].Get())
      if (Animator* a = box->GetComponent<Animator>()) a->SetBool("open", true);
    if (static_cast<size_t>(character) < cubePodium.size())
      SetActiveChild(cubePodium[static_cast<size_t>(character)].Get(), 1, false);
    PlayOneShot(buySound);
    boughtThisPress_ = true;
  }
  // The box finishes opening before it goes.
  Invoke("CheckBoughtCharacters", 2);
  ShowCoins();
  ifDrag = false;
}

void ModesMenu::PayBonuses() {
  ProfileStore& store = app().store();
  if (store.HasKey(ProfileKeys::kBonus) && store.GetInt(ProfileKeys::kBonus) == 1) {
    store.SetInt(ProfileKeys::kBonus, 0);
    Wallet::Add(app(), kBonusCoins);  // flushes the cleared flag with the coins
    ShowBonus("menu.favoritePlayerBonus");
  }
  if (store.HasKey(ProfileKeys::kFirstGameBonus) &&
      store.GetInt(ProfileKeys::kFirstGameBonus) == 1) {
    store.SetInt(ProfileKeys::kFirstGameBonus, 2);
    Wallet::Add(app(), kBonusCoins);
    ShowBonus("menu.firstGameBonus");
  }
}

void ModesMenu::ShowBonus(const char* captionKey) {
  bonusPaid_ += kBonusCoins;
  if (Text* caption = textBonus.Get()) caption->SetText(GameText(app(), captionKey));
  if (Text* coins = textBonusCoins.Get()) coins->SetText("+" + std::to_string(bonusPaid_));
  if (GameObject* window = bonusWindow.Get()) window->SetActive(true);
}

void ModesMenu::ShowCoins() {
  if (Text* label = coinText.Get()) label->SetText(std::to_string(Wallet::Balance(app())));
}

}  // namespace romp::game
