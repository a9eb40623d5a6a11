/*
 * Finds the text once in Awake, inactive children included, and empties it when the ClearText
 * operation runs; without a text nothing happens.
 */
#include "game/hub/ForAnimClearText.h"

#include "engine/App.h"
#include "present/ui/Text.h"

namespace romp::game {

void ForAnimClearText::Awake() { t = gameObject().GetComponentInChildren<Text>(true); }

void ForAnimClearText::ClearText() {
  if (t) t->SetText("");
}

const OperationTable* ForAnimClearText::Operations() const {
  static const OperationTable table{
      OperationTable::Op("ClearText", &ForAnimClearText::ClearText),
  };
  return &table;
}

}  // namespace romp::game
