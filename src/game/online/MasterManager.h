#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/online/GameSettings.h"
#include "game/online/NetworkedShablon.h"
#include "game/online/SingletonNastroyka.h"

namespace romp {
class App;
class GameObject;
}  // namespace romp

namespace romp::net {
struct ClientSettings;
}

namespace romp::game {

// The app's one settings record: the game settings and the registry of templates that the
// multiplayer service creates by their path. The registry is read from one data file.
class MasterManager : public SingletonNastroyka<MasterManager> {
 public:
  static constexpr const char* kTypeName = "MasterManager";
  static constexpr const char* kRegistryFileName = "networked-templates.json";

  GameSettings _gameSettings;
  std::vector<NetworkedShablon> _networkedShablons;

  // The app's game settings; null (with the lookup's log line) when the app has no record
  // or several.
  static GameSettings* Gamesettings(App& app);

  // The game's side of a connection's settings: a user id when there is none, the nickname
  // (plain, "Player" when there is none) and the game version.
  static void PrepareConnection(App& app, net::ClientSettings& settings);

  // Creates the template over the network by its registered path, at once here and on every
  // other client of the room. Null when the template has no entry, when its entry has no
  // path (an error naming it) or when the service refuses.
  static GameObject* NetworkInstantiate(App& app, std::string_view shablon, const Vector3& position,
                                        const Quaternion& rotation);

  // Reads registry entries from the settings file's text ({"templates": [{"template": name,
  // "path": stored path}, ...]}) into this record and registers each named template with the
  // app's templates under its creation path. A bad entry is reported and skipped; returns the
  // number of entries taken.
  int ReadRegistry(App& app, std::string_view json, std::string_view source);
  // The same from a file; an unreadable file is reported and adds nothing.
  int ReadRegistryFile(App& app, const std::filesystem::path& file);
  // Where the game's registry file is: beside the installed program, else the build's copy.
  static std::filesystem::path DefaultRegistryFile();

 private:
  std::map<std::string, std::string, std::less<>> paths_;  // creation path → its template
  bool TakeEntry(App& app, const std::string& shablon, const std::string& storedPath,
                 const std::string& where);
};

}  // namespace romp::game
