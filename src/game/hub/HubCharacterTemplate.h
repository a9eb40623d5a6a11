#pragma once

#include "game/core/CharacterTemplateNames.h"

namespace romp {
class Animator;
class App;
class GameObject;
}  // namespace romp

namespace romp::game {

class CharacterFigure;

// A walking character's model under `root`: "PersModel" with the animator the walk and the
// emotions drive ("speedx", "Jump", "emotions") and the posed "Body" dressed as character 0.
struct WalkerModel {
  GameObject* model = nullptr;
  Animator* animator = nullptr;
  CharacterFigure* figure = nullptr;
};
WalkerModel BuildWalkerModel(GameObject& root);

// Registers the walking character's template in the app's templates.
void RegisterHubCharacterTemplate(App& app);

}  // namespace romp::game
