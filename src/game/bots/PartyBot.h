#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "game/bots/BotApp.h"
#include "game/bots/DuelSeriesBot.h"
#include "game/bots/LevelBot.h"
#include "game/bots/MenuToHub.h"
#include "game/bots/RunnerBot.h"

namespace romp::game {

// A headless player of one whole party game: from the start menu it presses the hub, walks
// its character into the portal of its mode, plays every level of the game room (the obstacle
// run with the runner bot, the other levels with their `LevelBot`), sits through the finish
// panels, reads its place and total on the final podium once the bonuses are paid, presses
// the exit and comes back to the start menu's lobby. It acts only through the game's input
// and its buttons' operations.
class PartyBot {
 public:
  enum class Stage {
    Menu,        // in the start menu until its lobby is there, then pressing the hub
    Hub,         // getting into a hub room, then waiting to be sent
    Walking,     // on the way to the portal
    Matching,    // out of the hub room, looking for the game room
    Playing,     // in the game room's levels and finish panels
    Podium,      // the final results, until the bonuses are paid
    Leaving,     // exit pressed, on the way back
    BackAtMenu,  // in the start menu's lobby again: done
    GaveUp,      // found no game room within its patience: done, without a game
  };
  // How long a bot looks for its game room before it gives up, unless told otherwise.
  static constexpr double kDefaultWaitSeconds = 60;

  struct Result {
    std::string room;      // the game room
    int fullScore = -1;    // its total on the podium, bonus included
    int place = 0;         // 1 is first; 0 until the podium
    int coinsBefore = -1;  // "Coin" before the portal
    int coinsAfter = -1;   // "Coin" after the podium
    bool reachedPodium = false;
    bool backAtMenu = false;  // back in the start menu's lobby after the podium
    bool gaveUp = false;      // no game room within the patience
    std::string duels;        // the duels it played, by their digits (duels only)
  };

  // Drives an app that is already set up with the game's scenes and a session (the identity
  // of bot `index` is stored in it).
  PartyBot(App& app, int index, int mode, uint64_t seed);
  // A bot with its own app over UDP; null (with the reason in errors) without a socket.
  static std::unique_ptr<PartyBot> Create(int index, const std::string& server, int mode,
                                          uint64_t seed, Log& errors,
                                          net::TransportKind transport = net::kDefaultTransport);
  ~PartyBot();
  PartyBot(const PartyBot&) = delete;
  PartyBot& operator=(const PartyBot&) = delete;

  App& app() { return *app_; }
  const std::string& nickname() const { return nickname_; }
  int mode() const { return mode_; }
  Stage stage() const { return stage_; }
  const Result& result() const { return result_; }
  const RunnerBot& runnerBot() const { return runner_; }
  // Lines worth a warning (a fallback it had to take), oldest first; taken by the caller.
  std::vector<std::string> TakeWarnings();

  // One frame of its own app, then its moves (bots made with Create).
  void Frame(double frameSeconds);
  // Its moves after a frame of the app.
  void Update();
  // In a hub room with its character, waiting to be sent.
  bool ReadyInHub();
  // Sends it to the portal.
  void GoToPortal() { sent_ = true; }
  // How long it looks for its game room before it gives up (simulated seconds of its app).
  void SetWaitSeconds(double seconds) { waitSeconds_ = seconds; }
  double waitSeconds() const { return waitSeconds_; }
  // Back at the start menu after its game, or given up: nothing more to do.
  bool Done() const { return stage_ == Stage::BackAtMenu || stage_ == Stage::GaveUp; }
  // How long it stays on the podium (or in the duels' finish room) before it reads it and
  // presses the exit; at least the time the bonuses take to be paid.
  void SetPodiumSeconds(double seconds) { podiumSeconds_ = seconds; }
  bool sent() const { return sent_; }
  // In the game room of its mode.
  bool InGameRoom();

  // Sends a crew through the portal together: once every bot waits in a hub room, the first
  // goes, and the others follow as soon as it is in its game room, so they find that room
  // instead of making their own. Call once per frame.
  static void SendTogether(const std::vector<PartyBot*>& crew);

 private:
  void InHub();
  void Walk();
  void EnterPortalByCall(const std::string& why);
  void Play();
  void ReadPodium();
  void ReadDuelReward();
  void WaitForMenu();
  void Match();

  std::unique_ptr<App> ownedApp_;
  App* app_ = nullptr;
  std::string nickname_;
  int mode_ = 0;
  uint64_t seed_ = 1;
  RunnerBot runner_;
  // The policy of the level being played (none on the obstacle run, which has the runner).
  std::unique_ptr<LevelBot> levelBot_;
  int levelBotLevel_ = -1;
  // The duels scene: the waiting room's Start, each duel's bot, the finish room.
  DuelSeriesBot duels_;
  bot::HeldKeys keys_;
  Stage stage_ = Stage::Menu;
  bot::MenuToHub menu_;
  Result result_;
  std::vector<std::string> warnings_;
  bool sent_ = false;
  double waitSeconds_ = kDefaultWaitSeconds;
  double podiumSeconds_ = 0;
  double now_ = 0;
  double stageSince_ = 0;
  // Walking: progress checks, to jump over what is in the way.
  double nextProgressCheck_ = 0;
  float lastDistance_ = 0;
  int sceneIndex_ = -1;
  double sceneSince_ = 0;
};

}  // namespace romp::game
