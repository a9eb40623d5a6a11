#pragma once

// What the party level fixtures share: one player alone in an offline room (it is the host),
// either with the bare level character on boxes the test lays, or in the level's real scene
// from the build list.

#include <gtest/gtest.h>

#include <string>

#include "engine/App.h"
#include "game/core/NetworkKeys.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkSession.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioService.h"

namespace romp::game::test_levels {

// Attaches the session, opens an offline room and runs the frame that enters it.
inline net::NetworkSession& OpenOfflineRoom(App& app, const std::string& room, double frame,
                                            const net::RoomOptions& options = {}) {
  net::NetworkSession& session = net::NetworkSession::Attach(app, {}, nullptr);
  session.client().SetOfflineMode(true);
  session.client().CreateRoom(room, options);
  app.Frame(frame);
  return session;
}

// A room of one party level's mode, its shared clock at 0, as the portal opens it.
inline net::RoomOptions LevelRoom(int mode) {
  net::RoomOptions options;
  options.initialProperties = {{RoomKeys::kMode, net::Value(int32_t{mode})},
                               {RoomKeys::kServerTime, net::Value(int32_t{0})}};
  return options;
}

// The level character's templates and the sync object that tells its shell which level it
// plays: what the character needs before it is spawned.
inline void ReadyLevelCharacter(App& app, int level) {
  RegisterLevelCharacterTemplate(app);
  app.CreateObject("Sync")->AddComponent<SyncScreept1>()->levelId = level;
}

// The character from its real template at `at`. Null (and a failure) when it made nothing.
inline GameObject* SpawnCharacter(net::NetworkSession& session, Vector3 at,
                                  const char* templateName = kLevelCharacterTemplate) {
  GameObject* pers = session.Instantiate(templateName, at, Quaternion::Identity());
  EXPECT_NE(pers, nullptr);
  return pers;
}

// The bare level character at `at`, ready for `level`, on nothing but what the test lays.
inline GameObject* SpawnBareCharacter(App& app, net::NetworkSession& session, int level,
                                      Vector3 at) {
  ReadyLevelCharacter(app, level);
  return SpawnCharacter(session, at);
}

// The parts of the level character that the tests read and steer.
template <class States = PlayerStates_1>
struct CharacterParts {
  GameObject* pers = nullptr;
  States* states = nullptr;
  Rigidbody* body = nullptr;
  Animator* anim = nullptr;

  // Takes the parts of `character`; false when there is none.
  bool TakeParts(GameObject* character) {
    pers = character;
    if (!pers) return false;
    states = pers->GetComponent<States>();
    body = pers->GetComponent<Rigidbody>();
    anim = pers->GetComponent<Animator>();
    return true;
  }
};

// Holds the player state at "playing": the states' own machine (intro, taps) is not under test.
template <class States>
void HoldPlaying(States& states) {
  states.SetEnabled(false);
  states.statePers = PlayerStates_1::kPlaying;
}

// A box collider on an object of its own: the floors, walls and gates a test lays.
inline GameObject* AddBox(App& app, const std::string& name, Vector3 center, Vector3 size,
                          const std::string& tag = "Untagged", bool trigger = false) {
  GameObject* o = app.CreateObject(name);
  o->SetTag(tag);
  o->transform().SetPosition(center);
  auto* box = o->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return o;
}

// How often the clip was played since the app started.
inline int ClipPlays(App& app, const std::string& clip) {
  return app.Get<AudioService>().PlayCount(clip);
}

// Frames of `frame` seconds until `seconds` have passed.
inline void RunSeconds(App& app, double seconds, double frame) {
  for (double t = 0; t < seconds; t += frame) app.Frame(frame);
}

}  // namespace romp::game::test_levels
