#pragma once

// A hub player walking its character into a portal: the character is put a few steps in front
// of the gate (on the square's side) and walks in with the desktop keys, as a player would.
// The portal's trigger does the rest (TriggerControllerInPers::MenuPortals).

#include <string>

#include "HubWorld.h"
#include "game/bots/BotApp.h"
#include "physics/Rigidbody.h"

namespace romp::test {

inline GameObject* PortalTrigger(App& app, const std::string& name) {
  for (GameObject* o : app.scenes().FindGameObjectsWithTag("Portal"))
    if (o->name() == name) return o;
  return nullptr;
}

class PortalWalk {
 public:
  static constexpr float kWalkIn = 3;

  // False when the hub has no own character or no such portal.
  bool Start(App& app, const std::string& portal) {
    game::ControllerPersFreeWalk* own = OwnCharacter(app);
    GameObject* trigger = PortalTrigger(app, portal);
    if (!own || !trigger || !trigger->transform().parent()) return false;
    Vector3 facing = trigger->transform().forward();
    facing.y = 0;
    const Vector3 gate = trigger->transform().parent()->position();
    const float side = (-gate.x * facing.x - gate.z * facing.z) < 0 ? -1.0f : 1.0f;
    Vector3 from = gate + facing * (side * kWalkIn);
    from.y += 0.1f;
    own->transform().SetPosition(from);
    if (Rigidbody* body = own->rigidbody1.Get()) body->SetVelocity({});
    own->PC = true;  // the desktop keys
    portal_ = portal;
    walking_ = true;
    return true;
  }

  // One frame of walking (between two frames of the app); false once the portal took it.
  bool Frame(App& app) {
    if (!walking_) return false;
    game::LobbyManager5* lobby = Lobby(app);
    game::ControllerPersFreeWalk* own = OwnCharacter(app);
    GameObject* trigger = PortalTrigger(app, portal_);
    if (!lobby || lobby->startedGame || !own || !trigger) {
      keys_.ReleaseAll(app.input());
      walking_ = false;
      return false;
    }
    Vector3 along = trigger->transform().position() - own->transform().position();
    along.y = 0;
    const Transform& pivot = own->centerPers ? own->centerPers->transform() : own->transform();
    keys_.Hold(app.input(), game::bot::KeysToward(along, pivot.forward(), pivot.right()));
    return true;
  }

  bool walking() const { return walking_; }

 private:
  std::string portal_;
  bool walking_ = false;
  game::bot::HeldKeys keys_;
};

}  // namespace romp::test
