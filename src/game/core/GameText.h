#pragma once

#include <string>
#include <string_view>

namespace romp {
class App;
}

namespace romp::game {

// A fixed text of the game (a key of data/lang) in the language the player sees: the stored
// "Language" choice, or the device language when the choice is 0. The choice is read on every
// call, so a change in the settings shows in the next text a component asks for.
const std::string& GameText(App& app, std::string_view key);

}  // namespace romp::game
