#pragma once

namespace romp {
class App;
}

namespace romp::game {

class GameSettings;

// The way to the app's one GameSettings record.
class MasterManager {
 public:
  // The app's settings. With none it logs an error and gives null; with more than one it logs
  // an error and gives the first, so a doubled start-up still runs on one set of values.
  static GameSettings* Gamesettings(App& app);
};

}  // namespace romp::game
