#include "game/frontend/StartMenuParts.h"

namespace romp::game {

void BuildModesStage(StartMenuParts& parts) { (void)parts; }

}  // namespace romp::game
