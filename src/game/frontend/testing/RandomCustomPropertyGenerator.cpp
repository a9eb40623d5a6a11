/*
 * Writes a random whole number to a label whenever OnClickButton runs.
 */
#include "game/frontend/testing/RandomCustomPropertyGenerator.h"

#include "engine/App.h"
#include "present/ui/Text.h"

namespace romp::game {

void RandomCustomPropertyGenerator::OnClickButton() {
  // The number is drawn only if there is a label; otherwise the app's random sequence does not
  // advance.
  if (Text* text = _text.Get()) text->SetText(std::to_string(app().random().Range(0, 99)));
}

const OperationTable* RandomCustomPropertyGenerator::Operations() const {
  static const OperationTable table{
      OperationTable::Op("OnClickButton", &RandomCustomPropertyGenerator::OnClickButton)};
  return &table;
}

}  // namespace romp::game
