#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"
#include "game/core/NetworkListener.h"

namespace romp {
class Animator;
class GameObject;
class MeshRenderer;
class WorldLabel;
}  // namespace romp

namespace romp::game {

class DuelsInterface;
class InitializationObjects;
class SoundController2;
class SyncScreept2;

// The bomb duel, one per bomb root. Up to four players stand in a circle; the holder passes
// the bomb to a neighbour with the pass panel, each pass lowering its counter. Whoever gets it
// at 0, or holds it 8 s, is out; the last one standing wins. The lists below stay index-aligned
// with `playersInGame` (player numbers in the room's order); an elimination removes the same
// index from all of them on every client.
class BombController : public NetworkListener<> {
 public:
  ObjectRef<GameObject> bomba;
  std::vector<ObjectRef<GameObject>> personages;  // the circle, one per seat
  std::vector<ObjectRef<GameObject>> ruki;        // each character's hand
  std::vector<ObjectRef<Animator>> pesrAnims;     // bools "throw" and "down"
  std::vector<uint32_t> playersInGame;
  int currentPlayer = 0;
  int currentBombNumber = 25;
  ObjectRef<InitializationObjects> initialization1;
  ObjectRef<GameObject> cam;
  bool startBombMove = false;
  bool endBombMove = false;
  bool addScore = true;
  int myIntInList = 0;
  std::vector<ObjectRef<WorldLabel>> timers;
  ObjectRef<Animator> bombAnim;  // bool "blink"
  bool canPlay = true;
  ObjectRef<SoundController2> soundController;
  float inOnePlayerTime = 5;
  Vector3 bombStartPos;
  ObjectRef<DuelsInterface> duelsInterface;
  // Scene data beside the lists: per seat the camera mount, the body that wears the player's
  // skin and the nickname over it.
  std::vector<ObjectRef<GameObject>> cameraMounts;
  std::vector<ObjectRef<MeshRenderer>> bodies;
  std::vector<ObjectRef<WorldLabel>> nicknames;
  ObjectRef<SyncScreept2> syncScreept2;

  // Events 9 and 11 dropped: malformed, out of range, or from a player who may not send them.
  int droppedEvents = 0;

  // A pass button: the sign gives the direction (0 keeps the bomb), the magnitude is taken
  // off the counter.
  void NextPersBomb(int plusNminus);
  void SendAnimState();
  void StartGame1();
  void ActivatedPersonages();
  void CheckBobmZero();
  void DeletePlayerAtLostTime();
  void AddPlayerScore();
  void MinusValue(int index);
  void LastPlayerDetected();

  // The local player holds the bomb and may pass it.
  bool LocalHolds() const;
  // The local player's place among those still in; none when it is out.
  std::optional<int> LocalSeat() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) override;
  void OnPlayerLeft(const net::Player& player, bool keepsSeat) override;
  void OnHostChanged(uint32_t newHost) override;
  const OperationTable* Operations() const override;

 private:
  void ResetDuel();
  void BombMove(float dt);
  void RestMove(float dt);
  void WatchHands();
  void LookAtBomb();
  void EliminateSelf();
  void PickNewHolder();
  void LeavePlayer(uint32_t number);
  void ReceivePlayerOut(const net::Value& payload, uint32_t sender);
  void ReceiveHolder(const net::Value& payload, uint32_t sender);
  bool MayPass(int to, int counter, uint32_t sender) const;
  void Drop(const std::string& what, uint32_t sender, const net::Value& payload);
  void ShowCounter();
  void ShowPanel(bool on);
  void SetDown(int index);
  void Send(uint8_t code, std::vector<int32_t> values);
  bool IsHost() const;
  bool InRoom(uint32_t number) const;
  int RoomPlayers() const;
  uint32_t LocalNumber() const;
  bool Live() const;

  // The scene's circle, kept whole for the next turn of the duel, and the seat of each index
  // of the lists (removed with them).
  std::vector<ObjectRef<GameObject>> allPersonages_, allRuki_;
  std::vector<ObjectRef<Animator>> allAnims_;
  std::vector<int> seatOf_;
  Vector3 restAtStart_;
  bool holderKnown_ = false;  // a first holder has been chosen
  bool startDue_ = false;     // StartGame1 ran (or was due) before a holder was known
  // Who may send the event 11 that follows an accepted event 9 (the bomb's hand-over after an
  // elimination), if anyone.
  std::optional<uint32_t> handOver_;
};

}  // namespace romp::game
