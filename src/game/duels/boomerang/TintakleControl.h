#pragma once

#include <cstdint>
#include <optional>

#include "engine/ObjectRef.h"
#include "game/core/NetworkListener.h"

namespace romp {
class Animator;
class GameObject;
}  // namespace romp
namespace romp::net {
class NetworkView;
class Value;
}  // namespace romp::net

namespace romp::game {

class BummerangDeleteTintakle;
class SoundController2;

// A tentacle of the boomerang duel: it rises out of the water and sweeps from side to side,
// wider the further out it stands, until a boomerang strikes it; it then stops and sinks
// ("down"), and the host removes it. The client that struck it tells the others with event 1.
class TintakleControl : public NetworkListener<> {
 public:
  static constexpr float kNearZ = 7;         // the sweep is 8.2 wide at this z
  static constexpr float kRightTurn = 3.2f;  // turns back at x > (z - 7) + 3.2
  static constexpr float kLeftTurn = -5;     // and at x < -5 - (z - 7)
  static constexpr float kRiseSeconds = 0.5f;
  static constexpr float kRiseDepth = 2.5f;    // the model starts this far under its place
  static constexpr float kStruckVolume = 1;    // the striker hears its hit loud
  static constexpr float kHeardVolume = 0.6f;  // the others' hits softer

  bool vlevo = false;  // sweeping towards -x
  float speed = 3;
  ObjectRef<net::NetworkView> view;
  bool IsMine1 = false;  // struck by this client
  ObjectRef<Animator> animator;
  float addHeight = 0;
  bool stop = false;
  ObjectRef<SoundController2> soundController;
  ObjectRef<GameObject> model;  // what rises and sinks
  ObjectRef<BummerangDeleteTintakle> target;

  // Struck here: stops, sinks, and tells the other clients.
  void SendAnimState();
  // Event 1's payload [true, view id]: the view id of the tentacle struck, or none when the
  // payload has another shape or does not say "struck".
  static std::optional<uint32_t> ReadStrike(const net::Value& payload);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) override;

 private:
  void Sweep(float dt);
  void Animate(float dt);
  void Fall(float volume);

  float age_ = 0;
  float fallen_ = 0;
};

}  // namespace romp::game
