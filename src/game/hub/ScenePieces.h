#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace romp {
class Animator;
class App;
class Button;
class GameObject;
class Text;
}  // namespace romp

namespace romp::game {

class AdsRewardWatch;
class BonusChestOnetime;
class ForAnimCharactersScreept;
class ForAnimClearText;
class JumpPersFreeWalk;
class PokazInicializationScreept;
class SpawnScoresOneTime;

// Game components that several scenes carry on top of their layout, each placed by one
// function so a builder adds a piece with one call.
namespace ScenePieces {

// The run's advert object "PokazInicializationScreept": the first one to become active keeps
// an interstitial loaded for the whole run; the copies later visits bring remove themselves.
inline constexpr const char* kAdvertObjectName = "PokazInicializationScreept";
PokazInicializationScreept* PlaceAdvertObject(App& app);

// The advert-for-coins button "ButtonAdsCoins" (hidden until an advert is loaded) with its
// AdsRewardWatch on an active holder "AdsRewardWatch"; `coinText` (may be null) shows the new
// balance after a reward.
inline constexpr const char* kCoinAdvertButtonName = "ButtonAdsCoins";
AdsRewardWatch* PlaceCoinAdvertButton(App& app, GameObject* canvas, Text* coinText);

// A character nobody plays, standing at `position` facing `yaw`: the object carries
// ForAnimCharactersScreept, its child 0 the figure of character `character` with an animator
// ("Jump", "speedx").
ForAnimCharactersScreept* PlaceStagedCharacter(App& app, GameObject* parent, std::string name,
                                               Vector3 position, float yaw, int character);

// Makes `popup` (with `animator`, the object of a label that `trigger` announces) play a popup
// of `seconds` on the trigger and empty its label at the end (ForAnimClearText, called by the
// animation's event), so an announcement does not stay on screen.
ForAnimClearText* ClearTextAfterPopup(GameObject& popup, Animator& animator, const char* trigger,
                                      float seconds);

// A scene without the hub lobby binds its jump button to JumpPersFreeWalk, which finds the
// local walking character. The character's own listener on the registry's button may fire in
// the same press: a jump already under way refuses the second call.
JumpPersFreeWalk* WireJumpWithoutLobby(Button& jump);

// Score pickups ("score" triggers, template "ScorePickup") laid by SpawnScoresOneTime along +z
// from `from` wherever a ray down meets the course. Register the template once per app.
inline constexpr const char* kScorePickupTemplate = "ScorePickup";
void RegisterScorePickupTemplate(App& app);
SpawnScoresOneTime* PlaceScorePickups(App& app, GameObject* parent, Vector3 from);

// A chest "name" standing at `position` (local to `parent`) facing `yaw`: the object is its
// trigger (tagged `tag`, so the walking character steps into it) with an animator whose bool
// "open" lifts the lid; a solid body inside keeps walkers out of the chest itself.
GameObject* BuildChest(App& app, GameObject* parent, std::string name, const char* tag,
                       Vector3 position, float yaw);

// A chest that pays `reward` coins once per device (BonusChestOnetime, tag "ChestOneTime"),
// kept under `chestName`; a label over it shows the reward once opened.
BonusChestOnetime* PlaceOneTimeChest(App& app, GameObject* parent, const std::string& chestName,
                                     int reward, Vector3 position, float yaw);

}  // namespace ScenePieces

}  // namespace romp::game
