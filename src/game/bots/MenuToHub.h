#pragma once

#include <string>
#include <vector>

namespace romp {
class App;
}

namespace romp::game::bot {

// At the start menu with its connection in the lobby, out of any room, and the connecting
// panel gone (the mode page is shown): where a player can press the hub, and where a bot is
// done after its game.
bool AtMenuLobby(App& app);

// Presses the start menu's hub action (operation "OpenHub" of the "FirstMenu" object); false
// when the menu has none.
bool PressOpenHub(App& app);

// The way from the start menu into the hub, as a player takes it: wait for the menu's lobby,
// press the hub, and press again should the menu still be there a while later. A menu without
// the hub action is a fault worth a warning; the bot then opens the hub by its name.
class MenuToHub {
 public:
  // Seconds in the menu's lobby before the hub is pressed again, or opened by name.
  static constexpr double kRetrySeconds = 3;
  static constexpr double kPatienceSeconds = 8;

  // One look after a frame of the app: presses when due. True once the hub scene is open.
  bool Step(App& app, double now, const std::string& nickname, std::vector<std::string>& warnings);

 private:
  double readySince_ = -1;
  double pressedAt_ = -1;
};

}  // namespace romp::game::bot
