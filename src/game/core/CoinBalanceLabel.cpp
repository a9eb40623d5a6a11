#include "game/core/CoinBalanceLabel.h"

#include <string>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/Wallet.h"
#include "present/ui/Text.h"

namespace romp::game {

void CoinBalanceLabel::Awake() {
  if (!text) text = GetComponent<Text>();
  Refresh();
}

void CoinBalanceLabel::Update() { Refresh(); }

void CoinBalanceLabel::Refresh() {
  Text* label = text.Get();
  if (!label) return;
  const int coins = Wallet::Balance(app());
  // Written only on a change, so a label that another component just set stays as it is.
  if (hasShown_ && coins == shown_) return;
  shown_ = coins;
  hasShown_ = true;
  label->SetText(std::to_string(coins));
}

}  // namespace romp::game
