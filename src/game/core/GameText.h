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
// The same text in the device's own language, whatever the player chose in the settings (the
// reminders and the rating prompt follow the device); English for a device language the game
// does not have.
const std::string& DeviceText(App& app, std::string_view key);

}  // namespace romp::game
