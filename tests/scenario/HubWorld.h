#pragma once

// Hub players on the simulated network: each app runs the game's own scenes and templates and
// opens the hub, whose lobby controller connects it, or opens the start menu as the game does.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ScenarioWorld.h"
#include "game/core/NetworkKeys.h"
#include "game/GameScenes.h"
#include "game/bots/MenuToHub.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/HubCharacterTemplate.h"
#include "game/online/LobbyManager5.h"

namespace romp::test {

inline game::LobbyManager5* Lobby(App& app) {
  return app.scenes().FindObjectOfType<game::LobbyManager5>();
}

// Walking characters this client has, its own and the copies.
inline std::vector<net::NetworkView*> Characters(App& app) {
  std::vector<net::NetworkView*> out;
  auto* session = net::NetworkSession::Of(app);
  if (!session) return out;
  for (net::NetworkView* v : session->Views())
    if (v->templateName() == game::kHubCharacterTemplate) out.push_back(v);
  return out;
}

inline game::ControllerPersFreeWalk* OwnCharacter(App& app) {
  for (net::NetworkView* v : Characters(app))
    if (v->isMine()) return v->GetComponent<game::ControllerPersFreeWalk>();
  return nullptr;
}

inline bool InHubRoom(App& app) {
  game::LobbyManager5* lobby = Lobby(app);
  return lobby && lobby->connected1 && ScenarioWorld::ClientOf(app).InRoom();
}

inline std::string RoomName(App& app) {
  const net::ClientRoom* room = ScenarioWorld::ClientOf(app).Room();
  return room ? room->name : std::string();
}

// Opens the hub on a new player; `profile` prepares its store first.
inline App& OpenHub(ScenarioWorld& world, const std::string& name,
                    const std::function<void(App&)>& profile = {}) {
  App& app = world.AddApp(name, [&](App& a) {
    game::RegisterGameScenes(a);
    if (profile) profile(a);
  });
  app.scenes().LoadScene(game::Scenes::kHub);
  return app;
}

// Opens the start menu (scene 0, where the game opens) on a new player; `profile` prepares
// its store first.
inline App& OpenStartMenu(ScenarioWorld& world, const std::string& name,
                          const std::function<void(App&)>& profile = {}) {
  App& app = world.AddApp(name, [&](App& a) {
    game::RegisterGameScenes(a);
    if (profile) profile(a);
  });
  app.scenes().LoadScene(game::Scenes::kEntry);
  return app;
}

// At the start menu, its connection in the lobby and out of every room.
inline bool AtMenuLobby(App& app) { return game::bot::AtMenuLobby(app); }

// From the start menu's lobby into a hub room with its own character, by the menu's hub
// action as a player takes it.
inline ::testing::AssertionResult HubFromMenu(ScenarioWorld& world, App& app) {
  if (!world.RunUntil([&] { return AtMenuLobby(app); }, 15))
    return ::testing::AssertionFailure() << app.name() << " never reached the menu's lobby";
  if (!game::bot::PressOpenHub(app))
    return ::testing::AssertionFailure() << "the start menu has no \"OpenHub\" on \"FirstMenu\"";
  if (!world.RunUntil([&] { return InHubRoom(app) && OwnCharacter(app); }, 15))
    return ::testing::AssertionFailure() << app.name() << " never got a hub room from the menu";
  return ::testing::AssertionSuccess();
}

// The player's name as the hub stores it ("PlayerNick") and as the start menu does ("nick"),
// so it connects under that name from either.
inline void StoreNickname(App& app, const std::string& nick) {
  app.store().SetString("PlayerNick", nick);
  app.store().SetString("nick", nick);
}

}  // namespace romp::test
