/*
 * Drives a character shop standing in a walkable scene. Update finds the local character, offers
 * the shop button near the stand and, while the shop is open, moves the camera to it. `numberHero`
 * is the character on display and is shared by selection, preview and purchase; it reaches the
 * profile and the room only when that character is owned. OpenShop and CloseShop mirror each other
 * in stopping and restoring the walker and the surrounding buttons.
 */
#include "game/hub/Shop5.h"

#include <string>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/ProfileStore.h"
#include "engine/math/Mathf.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ObjectNames.h"
#include "game/core/OwnedCharacters.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Wallet.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/ShowWhenClose.h"
#include "net/sync/NetworkSession.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioSource.h"
#include "present/ui/Scrollbar.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

void Show(const ObjectRef<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}

void SetBool(const ObjectRef<Animator>& animator, const char* parameter, bool on) {
  if (Animator* a = animator.Get()) a->SetBool(parameter, on);
}

}  // namespace

// Turns a character's number into a scrollbar value from 0 to 1. The outer fifths snap to the
// ends, so characters near either end of the list show it fully scrolled.
float Shop5::ScrollFor(int character) {
  const float x = static_cast<float>(character) / kButtonsPerScroll;
  if (x < 0.2f) return 0;
  if (x > 0.8f) return 1;
  return x;
}

void Shop5::SetPersTransform(Transform* pers0) { pers = pers0; }

// A stored number from an older or edited profile may lie outside the characters; it is kept
// to the nearest one, or to the free character when that one is not owned, so the shop never
// indexes past its list nor leaves a character stored that the player lacks.
void Shop5::Start() {
  ShowCoins();
  if (!cam)
    if (GameObject* camera = app().scenes().Find(ObjectNames::kMainCamera))
      cam = &camera->transform();
  ProfileStore& store = app().store();
  const int stored = store.GetInt(ProfileKeys::kCharacterN);
  numberHero = OwnedCharacters::Clamp(stored);
  // A number already in range needs no correction, so the warning and the flush happen only when
  // the stored value was replaced.
  if (numberHero == stored) return;
  if (!OwnedCharacters::IsOwned(app(), numberHero)) numberHero = 0;
  app().log().Warning("Shop5: stored character " + std::to_string(stored) +
                      " is out of range; kept to " + std::to_string(numberHero));
  store.SetInt(ProfileKeys::kCharacterN, numberHero);
  store.Flush();
}

void Shop5::FindLocalCharacter() {
  if (Transform* own = ShowWhenClose::OwnWalker(app())) SetPersTransform(own);
}

void Shop5::Update() {
  // Retried on each frame until it succeeds, since the local character may appear after the shop
  // does. Until then nothing below runs.
  if (!pers) FindLocalCharacter();
  Transform* character = pers.Get();
  if (!character) return;
  // Decided afresh on every frame, so walking away hides the button again, and an open shop keeps
  // it hidden at any distance.
  if (Transform* stand = shopObj.Get())
    Show(buttonShop,
         !openShop && Vector3::Distance(character->position(), stand->position()) < kShowDistance);
  if (!openShop) return;
  if (app().input().GetKeyDown(KeyCode::Escape)) {
    CloseShop();
    // Returning here keeps the camera from taking another step towards a shop that has just
    // closed.
    return;
  }
  if (Transform* camera = cam.Get()) {
    // The fraction grows with the frame time: about 0.13 of the remaining way at 60 frames a
    // second, and the whole way for frames of 0.125 s or longer. The clamp prevents overshooting
    // after a long stall. Only the position eases; the rotation is set at once.
    const float t = Mathf::Clamp(app().time().deltaTime() * 8, 0.0f, 1.0f);
    camera->SetPosition(Vector3::Lerp(camera->position(), camToPos, t));
    camera->SetEulerAngles(camToRot);
  }
}

void Shop5::SetWalking(bool on) {
  if (Transform* character = pers.Get())
    if (auto* walker = character->gameObject().GetComponent<ControllerPersFreeWalk>())
      walker->states = on ? 1 : 0;
}

void Shop5::OpenShop() {
  SetWalking(false);
  Show(buttonShop, false);
  Show(buttonJump, false);
  openShop = true;
  Show(shopPanel, true);
  // Selecting the current character again rebuilds the preview, the highlight and the buy
  // controls, all of which may be stale since CloseShop hid the models.
  ChoseCharacterButtons(numberHero);
  if (Scrollbar* bar = scrollviewValue.Get()) bar->SetValue(ScrollFor(numberHero));
  CheckBoughtCharacters();
  Show(buttonSettings, false);
}

void Shop5::ChoseCharacterButtons(int numb) {
  // Button bindings can pass an arbitrary number, so it is brought into range before it is used as
  // an index or stored.
  numb = OwnedCharacters::Clamp(numb);
  for (const ObjectRef<Animator>& button : buttonsCharacters) SetBool(button, "go", false);
  if (static_cast<size_t>(numb) < buttonsCharacters.size())
    SetBool(buttonsCharacters[static_cast<size_t>(numb)], "go", true);
  // Must be set before the next two calls, as both read `numberHero` and not the argument.
  numberHero = numb;
  RefreshCurrentPersonage();
  const bool owned = CheckCurrentPers();
  // Looking at a character that is not owned changes the display only; the profile and the other
  // players keep the last owned choice.
  if (owned) {
    ProfileStore& store = app().store();
    store.SetInt(ProfileKeys::kCharacterN, numb);
    store.Flush();
    if (auto* session = net::NetworkSession::Of(app()); session && session->client().InRoom())
      session->client().SetLocalPlayerProperties(
          {{PlayerKeys::kNumberOfHero, net::Value(int32_t{numb})}});
  }
  ShowOwnership(owned);
}

void Shop5::RefreshCurrentPersonage() {
  // All models are stopped and hidden first, so exactly one can be visible afterwards, whichever
  // was shown before.
  for (const ObjectRef<GameObject>& model : personeges)
    if (GameObject* o = model.Get()) {
      if (auto* a = o->GetComponent<Animator>()) a->SetBool("stop", true);
      o->SetActive(false);
    }
  if (static_cast<size_t>(numberHero) >= personeges.size()) return;
  if (GameObject* o = personeges[static_cast<size_t>(numberHero)].Get()) {
    o->SetActive(true);
    if (auto* a = o->GetComponent<Animator>()) a->SetBool("stop", false);
  }
}

bool Shop5::CheckCurrentPers() { return OwnedCharacters::IsOwned(app(), numberHero); }

void Shop5::CheckBoughtCharacters() {
  // The flags are read once and reused for the whole loop, so all buttons are judged against the
  // same state.
  const std::string flags = OwnedCharacters::Read(app());  // creates "BuyPers" when absent
  for (size_t i = 0; i < coinsInButton.size(); ++i) {
    if (!OwnedCharacters::IsOwnedIn(flags, static_cast<int>(i))) continue;
    Show(coinsInButton[i], false);
    // The two lists are filled separately and may differ in length, hence a bounds check of its
    // own.
    if (i < buttonsCharacters.size()) SetBool(buttonsCharacters[i], "buy", true);
  }
}

// Buys the character on display. If TryBuy refuses, the selection stays as it was and only the
// balance and the buy controls are refreshed.
void Shop5::BuyCharaccter() {
  if (OwnedCharacters::TryBuy(app(), numberHero, kPrice)) {
    const size_t n = static_cast<size_t>(numberHero);
    if (n < coinsInButton.size()) Show(coinsInButton[n], false);
    if (n < buttonsCharacters.size()) SetBool(buttonsCharacters[n], "buy", true);
    if (AudioSource* source = audioSource.Get(); source && buySound) source->PlayOneShot(buySound);
    // Has to follow the purchase: the ownership check inside then succeeds, which is what lets the
    // new character be saved.
    ChoseCharacterButtons(numberHero);  // stores, flushes and publishes the new character
  }
  ShowCoins();
  ShowOwnership(CheckCurrentPers());
}

void Shop5::CloseShop() {
  SetWalking(true);
  // Shown right away; the next Update hides it again if the character is too far from the stand.
  Show(buttonShop, true);
  Show(buttonJump, true);
  openShop = false;
  Show(shopPanel, false);
  Show(buttonSettings, true);
  // `numberHero` is left alone, so reopening the shop starts from the character viewed last, even
  // one that was not bought.
  for (const ObjectRef<GameObject>& model : personeges) Show(model, false);
}

void Shop5::ShowCoins() {
  if (Text* label = coinText.Get()) label->SetText(std::to_string(Wallet::Balance(app())));
}

// Both objects belong to the unowned state, so they are switched together and vanish as soon as
// the character is owned.
void Shop5::ShowOwnership(bool owned) {
  Show(buyButton, !owned);
  Show(frontPanel, !owned);
}

const OperationTable* Shop5::Operations() const {
  // Built on the first call and shared by all instances; the strings are the names under which
  // buttons bind these methods, so renaming one breaks its bindings.
  static const OperationTable table{
      OperationTable::Op("OpenShop", &Shop5::OpenShop),
      OperationTable::Op("ChoseCharacterButtons", &Shop5::ChoseCharacterButtons),
      OperationTable::Op("BuyCharaccter", &Shop5::BuyCharaccter),
      OperationTable::Op("CloseShop", &Shop5::CloseShop),
      OperationTable::Op("CheckBoughtCharacters", &Shop5::CheckBoughtCharacters),
      OperationTable::Op("RefreshCurrentPersonage", &Shop5::RefreshCurrentPersonage),
  };
  return &table;
}

}  // namespace romp::game
