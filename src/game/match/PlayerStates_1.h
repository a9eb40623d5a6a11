#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"
#include "game/core/NetworkListener.h"

namespace romp {
class Camera;
class GameObject;
class Rigidbody;
class Text;
}  // namespace romp
namespace romp::net {
class NetworkView;
}

namespace romp::game {

class LevelScoreHook;
class SyncScreept1;

// A party level character's state machine. On the owner's client it runs intro, countdown,
// playing, killed, waiting for a tap, fallen and finished, moves the character's effects and
// body to match, starts the level clock on the first tap, and tells the other clients every
// change (event 1); their copies show the blast and the revival.
//
// Children of the character it relies on: 0 the blast effect, 1 the revival effect, 2 the body
// model; a child "Canvas" carries the nickname.
class PlayerStates_1 : public NetworkListener<> {
 public:
  // States of `statePers`.
  enum State : int {
    kIntro = -1,
    kCountdown = 0,
    kPlaying = 1,
    kKilled = 2,
    kWaitingForTap = 3,
    kFallen = 4,
    kFinished = 5,
  };

  int statePers = kIntro;
  int oldState = 0;
  ObjectRef<LevelScoreHook> _playersScore;
  ObjectRef<GameObject> nickObject;
  ObjectRef<GameObject> poscam;
  ObjectRef<Rigidbody> persRigidbody;
  Vector3 startPos;
  ObjectRef<net::NetworkView> view;
  bool IsMine1 = false;
  bool useNickLookToCam = true;
  ObjectRef<SyncScreept1> syncScreept1;
  ObjectRef<GameObject> tapObj;
  ObjectRef<Text> textTimeToStart;
  float timeToStart = 3;
  float timeOfBoom = 0;
  float timeOfChapter = 2;
  int currentNumberOfLevel = 0;
  bool noBoomInStart = true;
  bool enab = true;

  // The texts shown, read from the game's text tables when the scene starts.
  std::string chapter = "Chapter";
  std::string getReadyHero = "Get ready, hero!";
  std::string startCountdown = "start: ";

  // Events 1 sent by this copy (tests count them).
  int stateEventsSent = 0;

  void SetTextToStart(const std::string& text, float r, float g, float b, float a, int size);
  void IReborn();

  void Start() override;
  void Update() override;
  void OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) override;

 private:
  void EnterState(int state);
  void Intro();
  void Countdown();
  void WaitForTap();
  void ShowChild(int index, bool on);
  void ScaleBody(float s);
  void SetKinematic(bool on);
  void ShowTap(bool on);
  template <class F>
  void EachHook(F&& f);
};

}  // namespace romp::game
