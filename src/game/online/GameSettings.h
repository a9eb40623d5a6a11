#pragma once

#include <string>

namespace romp::game {

// The game's network settings: the version that only equal clients meet with, and the
// nickname of the current player. Held by the app's one MasterManager record and reached
// through MasterManager::Gamesettings.
class GameSettings {
 public:
  int _gameVersion = 1;
  std::string _nickname;

  int GameVersion() const { return _gameVersion; }
  const std::string& Nickname() const { return _nickname; }
  void SetNickname(std::string nickname) { _nickname = std::move(nickname); }
};

}  // namespace romp::game
