#pragma once

#include <memory>
#include <string>
#include <vector>

namespace romp {
class App;
}

namespace romp::game {

// The game's network settings: the version that only equal clients meet with, and the
// nickname of the current player. One per app, reached through MasterManager::Gamesettings.
class GameSettings {
 public:
  int _gameVersion = 1;
  std::string _nickname;

  int GameVersion() const { return _gameVersion; }
  const std::string& Nickname() const { return _nickname; }
  void SetNickname(std::string nickname) { _nickname = std::move(nickname); }

  // Adds a settings record to the app (the game makes one at start-up).
  static GameSettings& Create(App& app);
};

// Every settings record the app holds; MasterManager expects exactly one.
struct GameSettingsRecords {
  std::vector<std::unique_ptr<GameSettings>> instances;
};

}  // namespace romp::game
