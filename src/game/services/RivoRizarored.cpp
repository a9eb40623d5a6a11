/*
 * Forwards a button press to the sibling game's store page, with no count kept, so the button
 * never retires.
 */
#include "game/services/RivoRizarored.h"

#include "engine/App.h"
#include "game/services/StoreLinks.h"

namespace romp::game {

const OperationTable* RivoRizarored::Operations() const {
  static const OperationTable table{
      OperationTable::Op("Recomender", &RivoRizarored::Recomender),
  };
  return &table;
}

void RivoRizarored::Recomender() { StoreLinks::OpenSiblingPage(app()); }

}  // namespace romp::game
