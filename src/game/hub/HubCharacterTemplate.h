#pragma once

#include "game/core/CharacterTemplateNames.h"

namespace romp {
class App;
}

namespace romp::game {

// Registers the walking character's template in the app's templates.
void RegisterHubCharacterTemplate(App& app);

}  // namespace romp::game
