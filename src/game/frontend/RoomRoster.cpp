#include "game/frontend/StartMenuParts.h"

namespace romp::game {

void BuildRoomRoster(StartMenuParts& parts) { (void)parts; }

}  // namespace romp::game
