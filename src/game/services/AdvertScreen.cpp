/*
 * Mirrors the advert service's state onto the card once a frame: the card follows showing(), and
 * the countdown runs from the moment the advert was first seen. Close only tells the service; the
 * card goes away at the next Update that finds no advert showing.
 */
#include "game/services/AdvertScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/OperationTable.h"
#include "game/core/GameText.h"
#include "platform/Adverts.h"
#include "present/ui/Text.h"

namespace romp::game {

const OperationTable* AdvertScreen::Operations() const {
  static const OperationTable table{
      OperationTable::Op("Close", &AdvertScreen::Close),
  };
  return &table;
}

void AdvertScreen::Close() { Adverts::Of(app()).CloseShownAdvert(); }

void AdvertScreen::Update() {
  Adverts& adverts = Adverts::Of(app());
  const bool showing = adverts.showing();
  const double now = app().time().unscaledTime();
  // Only the change from hidden to showing sets the start time; setting it every frame would
  // freeze the countdown.
  if (showing && !shown_) shownAt_ = now;
  shown_ = showing;
  if (GameObject* card = panel.Get(); card && card->activeSelf() != showing)
    card->SetActive(showing);
  if (!showing) return;
  if (Text* text = countdown.Get()) {
    // Rounded up below: with showSeconds 5 and 2.3 seconds gone, 2.7 are left and the text says 3.
    double left = std::max(0.0, adverts.config().showSeconds - (now - shownAt_));
    text->SetText(GameText(app(), "advert.closesIn") +
                  std::to_string(static_cast<int>(std::ceil(left))) +
                  GameText(app(), "advert.seconds"));
  }
}

}  // namespace romp::game
