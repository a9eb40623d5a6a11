#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class InputField;
}

namespace romp::game {

// The older three-page menu: nickname entry ("Menu 1"), the multiplayer page ("Menu 2") and
// the single-player page ("Menu3"). The nickname it keeps is the stored "Nickname".
class MenuPerehods : public Component {
 public:
  ObjectRef<InputField> textNick;  // absent on the pages without a nickname field
  std::string randomNick;          // the name offered when the field is left empty

  void ToSingleplayer();
  void ToMultiplayer();
  void SavePlayersName();
  // The way back to the start menu (and from "Menu 2", on to the hub).
  void ToStartMenu();
  void ToHub();

  void OnEnable() override;
  // Enter saves the name on the nickname page; Escape goes back to the start menu.
  void Update() override;
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
