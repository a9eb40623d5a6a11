#include "game/frontend/StartMenuParts.h"

namespace romp::game {

void BuildStartMenuPanels(StartMenuParts& parts) { (void)parts; }

}  // namespace romp::game
