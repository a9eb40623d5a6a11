#include "game/frontend/StartMenuParts.h"

namespace romp::game {

void BuildRoomBrowser(StartMenuParts& parts) { (void)parts; }

}  // namespace romp::game
