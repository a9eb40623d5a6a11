#pragma once

namespace romp {
class App;
}

namespace romp::game {

class DuelsInterface;
class SoundController2;
class SyncScreept2;

// The duels scene's shared pieces as a duel's components find them on activation, through
// the scene's registry. Each is null outside the duels scene (a duel then plays without it).
namespace DuelLookups {

SyncScreept2* Sync(App& app);
DuelsInterface* Scores(App& app);
SoundController2* Bank(App& app);
// The duel's play phase is on; true with no phase clock at all (nothing holds the duel back).
bool InPlay(App& app);

}  // namespace DuelLookups

}  // namespace romp::game
