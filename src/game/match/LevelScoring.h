#pragma once

namespace romp {
class App;
}

namespace romp::game {

class PanelFinishLevel;
class PlayersScore;

// Puts the score counter and the finish panel into a party level scene built by the shared
// level frame: the counter takes the live table ("ScoreTable" rows and "TextScore"), and the
// finish panel takes the place of the frame's plain finish hook, so the countdown opens it.
// Call it at the end of the scene's build; a scene without the frame's objects gets the
// components with nothing to show.
struct LevelScoring {
  PlayersScore* counter = nullptr;
  PanelFinishLevel* panel = nullptr;
};
LevelScoring AttachLevelScoring(App& app);

}  // namespace romp::game
