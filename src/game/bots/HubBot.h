#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "game/bots/BotApp.h"
#include "game/bots/MenuToHub.h"

namespace romp::game {

// A headless player of the real game (its scenes, templates and hub lobby, over UDP) that
// opens on the start menu, presses the hub once the menu is in the lobby, gets into a hub
// room, wanders, jumps and plays emotions. romp-bots runs many
// of them; romp runs a few for company when it plays headless.
class HubBot {
 public:
  // Null (with the reason in errors) when no UDP socket can be opened.
  static std::unique_ptr<HubBot> Create(int index, const std::string& server, uint64_t seed,
                                        Log& errors,
                                        net::TransportKind transport = net::kDefaultTransport);
  ~HubBot();

  App& app() { return *app_; }
  const std::string& nickname() const { return nickname_; }
  // One frame of the bot's app, then its way from the menu or its moves in the hub room.
  void Frame(double frameSeconds, double now);
  // Lines worth a warning (a fallback it had to take), oldest first; taken by the caller.
  std::vector<std::string> TakeWarnings();
  bool InHubRoom();
  // The hub room's name, or empty.
  std::string RoomName();
  size_t PlayersInRoom();
  // Characters it sees besides its own.
  int OtherCharacters();
  bool HasCharacter();

 private:
  HubBot() = default;
  void Play(double now);

  std::unique_ptr<App> app_;
  std::string nickname_;
  double landedAt_ = -1;  // when its character first showed up
  double nextMove_ = 0;
  double nextJump_ = 0;
  double nextEmotion_ = 0;
  bot::HeldKeys held_;
  bot::MenuToHub menu_;
  std::vector<std::string> warnings_;
};

}  // namespace romp::game
