#pragma once

#include <string>

#include "engine/OperationTable.h"

namespace romp {
class App;
class Button;
class Component;
class GameObject;
}  // namespace romp

namespace romp::game {

class ForLoadLevels;

// The plain page the older menus and the test scenes share: a camera over a floor, a canvas
// and a panel in the middle with a title.
struct OlderMenuPage {
  GameObject* canvas = nullptr;
  GameObject* panel = nullptr;
};
OlderMenuPage BuildOlderMenuPage(App& app, const std::string& title);

// A wide button on the panel, `row` rows below the title, that calls `operation` on `target`.
Button* OlderMenuButton(App& app, const OlderMenuPage& page, std::string name, int row,
                        std::string caption, Component* target, std::string operation,
                        OperationArg argument = {});
// A small link along the bottom edge of the screen (`slot` 0 is the leftmost).
Button* OlderMenuLink(App& app, const OlderMenuPage& page, std::string name, int slot,
                      std::string caption, Component* target, std::string operation,
                      OperationArg argument = {});
// The page's scene loader ("Loader": ForLoadLevels with its analytics).
ForLoadLevels* OlderMenuLoader(App& app);

}  // namespace romp::game
