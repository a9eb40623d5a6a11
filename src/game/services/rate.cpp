/*
 * Counts entries of the scene and shows a two-step rating prompt at one of them. A yes to the
 * first question leads to the invitation, whose rate button opens the game's store page; every
 * other answer just hides the cover. Panels and labels are held as references and checked before
 * use, so a missing one is skipped.
 */
#include "game/services/rate.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/ProfileKeys.h"
#include "game/services/StoreLinks.h"
#include "platform/Translations.h"
#include "present/ui/Text.h"

namespace romp::game {

const OperationTable* rate::Operations() const {
  static const OperationTable table{
      OperationTable::Op("YesLike", &rate::YesLike),
      OperationTable::Op("NoLike", &rate::NoLike),
      OperationTable::Op("OpenMarket", &rate::OpenMarket),
      OperationTable::Op("PanelClose", &rate::PanelClose),
      OperationTable::Op("PerevodTexta", &rate::PerevodTexta),
  };
  return &table;
}

void rate::OnEnable() {
  ProfileStore& store = app().store();
  int entered = store.GetInt(ProfileKeys::kTimesEnter, 0);
  // Saturates rather than wrapping round, which would show the prompt a second time.
  if (entered < std::numeric_limits<int32_t>::max())
    store.SetInt(ProfileKeys::kTimesEnter, entered + 1);
  store.Flush();
  // The value read before counting is compared, and for equality, so the prompt comes up at one
  // entry only. For the fourth entry that value is 3; at the fifth it is 4 and nothing shows.
  if (entered != kShowOnEntry - 1) return;
  if (GameObject* whole = panel_Osnova.Get()) whole->SetActive(true);
  if (GameObject* step1 = Panel_nravitsya.Get()) step1->SetActive(true);
  if (GameObject* step2 = Panel_ocenit.Get()) step2->SetActive(false);
  PerevodTexta();
}

void rate::PerevodTexta() {
  int language = Translations::IndexOfLanguage(app().settings().systemLanguage());
  // Without a translation for the device language the labels keep the texts they were built with.
  if (language < 0) return;
  Translations& texts = Translations::Of(app());
  const std::pair<ObjectRef<Text>*, const char*> labels[] = {
      {&Doyoulikethisgame, "rate.question"},
      {&RatethegameonGooglePlay, "rate.invitation"},
      {&yes_text, "rate.yes"},
      {&no_text, "rate.no"},
      {&Ifyoudothisthedeveloperswillbeveryhappy, "rate.note"},
      {&rateGame, "rate.rate"},
      {&closeGame, "rate.close"},
  };
  for (const auto& [label, key] : labels)
    if (Text* text = label->Get()) text->SetText(texts.Text(language, key));
}

// Swaps the steps inside the same cover, which goes on blocking the menu behind it.
void rate::YesLike() {
  if (GameObject* step1 = Panel_nravitsya.Get()) step1->SetActive(false);
  if (GameObject* step2 = Panel_ocenit.Get()) step2->SetActive(true);
}

void rate::Hide() {
  if (GameObject* whole = panel_Osnova.Get()) whole->SetActive(false);
}

// The answer is not stored: the entry count has already moved past the one that shows the prompt.
void rate::NoLike() { Hide(); }

void rate::PanelClose() { Hide(); }

// The prompt closes whatever the outcome of opening the page.
void rate::OpenMarket() {
  StoreLinks::OpenGamePage(app());
  Hide();
}

}  // namespace romp::game
