/*
 * Fills the record's template registry from JSON and uses it to create templates over the network
 * by path. A file's text goes through ReadRegistry, which hands each well-formed entry to
 * TakeEntry; that makes the template's builder available under its creation path and keeps the
 * entry for NetworkInstantiate to search. Templates must therefore be registered with the app
 * before the registry is read. The game settings and network creation reach the record through
 * Instance and handle the null it returns when the lookup fails.
 */
#include "game/online/MasterManager.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/App.h"
#include "game/core/PlainNickname.h"
#include "net/sync/NetworkSession.h"

#ifndef ROMP_SETTINGS_DIR
#define ROMP_SETTINGS_DIR "data/settings"
#endif

namespace romp::game {

// The pointer leads into the record itself, so a change made through it is seen by later callers.
GameSettings* MasterManager::Gamesettings(App& app) {
  MasterManager* instance = Instance(app);
  return instance ? &instance->_gameSettings : nullptr;
}

void MasterManager::PrepareConnection(App& app, net::ClientSettings& settings) {
  // The service refuses a hello without a user id; one set by the program is kept.
  if (settings.userId.empty()) settings.userId = std::to_string(app.random().Range(0, 9999999));
  const GameSettings* gameSettings = Gamesettings(app);
  // Without a settings record the nickname is made from an empty string and the version below
  // becomes "1", so a connection can still be prepared.
  settings.nickname = PlainNickname(gameSettings ? gameSettings->Nickname() : std::string());
  settings.gameVersion = std::to_string(gameSettings ? gameSettings->GameVersion() : 1);
}

// The first entry with this name decides: a later duplicate is not tried, even when the first has
// no path. An unknown name gives null without a log line of its own.
GameObject* MasterManager::NetworkInstantiate(App& app, std::string_view shablon,
                                              const Vector3& position, const Quaternion& rotation) {
  MasterManager* instance = Instance(app);
  if (!instance) return nullptr;
  for (const NetworkedShablon& entry : instance->_networkedShablons) {
    if (entry.Shablon != shablon) continue;
    if (entry.Path.empty()) {
      app.log().Error("MasterManager: the template '" + entry.Shablon +
                      "' has no creation path; it is not created");
      return nullptr;
    }
    auto* session = net::NetworkSession::Of(app);
    if (!session) {
      app.log().Error("MasterManager: no network session to create '" + entry.Shablon + "'");
      return nullptr;
    }
    return session->Instantiate(entry.Path, position, rotation);
  }
  return nullptr;
}

namespace {

// Returns false so that TakeEntry can report and refuse an entry in one statement.
bool Clash(App& app, const std::string& where, const std::string& path) {
  app.log().Error(where + ": the creation path '" + path +
                  "' is already another template's; entry skipped");
  return false;
}

}  // namespace

// paths_ is asked before the app's templates because a path registered here earlier is in both;
// the same template may then be listed again without clashing with itself. For example, "Cube"
// stored at "Assets/Resources/Net/Cube.prefab" also gets its builder registered as "Net/Cube", and
// a later entry giving that path to "Ball" is refused. A path equal to the template's own name
// needs no second registration.
bool MasterManager::TakeEntry(App& app, const std::string& shablon, const std::string& storedPath,
                              const std::string& where) {
  const Templates::Builder* builder = app.templates().Find(shablon);
  if (!builder) {
    app.log().Error(where + ": the template '" + shablon + "' is not registered; entry skipped");
    return false;
  }
  NetworkedShablon entry(shablon, storedPath);
  if (entry.Path.empty()) {
    // Kept, so creating it says why it cannot be created.
    app.log().Warning(where + ": the path '" + storedPath + "' of '" + shablon +
                      "' is under no resources folder; it cannot be created over the network");
  } else if (auto mine = paths_.find(entry.Path); mine != paths_.end()) {
    if (mine->second != shablon) return Clash(app, where, entry.Path);
  } else if (entry.Path != shablon) {
    // Never over another template: the path would then build something else everywhere.
    if (app.templates().Has(entry.Path)) return Clash(app, where, entry.Path);
    app.templates().Register(entry.Path, *builder);
    paths_.emplace(entry.Path, shablon);
  }
  _networkedShablons.push_back(std::move(entry));
  return true;
}

int MasterManager::ReadRegistry(App& app, std::string_view json, std::string_view source) {
  const std::string file(source);
  // With exceptions off, malformed text yields a discarded value, which the check below turns into
  // a logged 0.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("templates") ||
      !doc["templates"].is_array()) {
    app.log().Error(file + ": not a registry (an object with a \"templates\" list); nothing read");
    return 0;
  }
  // Counts the entries kept, including those whose creation path came out empty.
  int taken = 0;
  const nlohmann::json& entries = doc["templates"];
  for (size_t i = 0; i < entries.size(); ++i) {
    const nlohmann::json& e = entries[i];
    const std::string where = file + " entry " + std::to_string(i);
    if (!e.is_object() || !e.contains("template") || !e["template"].is_string() ||
        !e.contains("path") || !e["path"].is_string()) {
      app.log().Error(where + ": needs a \"template\" and a \"path\" text; entry skipped");
      continue;
    }
    if (TakeEntry(app, e["template"].get<std::string>(), e["path"].get<std::string>(), where))
      ++taken;
  }
  return taken;
}

int MasterManager::ReadRegistryFile(App& app, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    app.log().Error("MasterManager: cannot read " + file.string() +
                    "; no template can be created over the network by path");
    return 0;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ReadRegistry(app, text.str(), file.string());
}

std::filesystem::path MasterManager::DefaultRegistryFile() {
  std::error_code ec;
  // On Linux this link names the running executable, so a program in /opt/romp/bin looks in
  // /opt/romp/bin/../share/romp/settings. If the link cannot be read or no file is there, the
  // compiled-in directory is used.
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path installed =
        program.parent_path() / ".." / "share" / "romp" / "settings" / kRegistryFileName;
    if (std::filesystem::exists(installed, ec)) return installed;
  }
  return std::filesystem::path(ROMP_SETTINGS_DIR) / kRegistryFileName;
}

}  // namespace romp::game
