#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class App;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace romp

namespace romp::game {

class ProgressBar;
class SoundController2;

// The scene's registry of shared objects. Components made at run time (the walking character,
// the duel games, the finish room) reach the scene's panels and sound bank through it instead
// of searching the scene by name. A scene fills only the members it has; the rest stay null.
// Members that name a transform hold the object (its transform is what the users read).
class InitializationObjects : public Component {
 public:
  ObjectRef<GameObject> PlayersNScore1;        // the scoreboard
  ObjectRef<GameObject> WaitingRoomPlayers;    // the waiting-room player table
  ObjectRef<GameObject> ControlPanelFreeWalk;  // on-screen controls of the walking character
  ObjectRef<GameObject> coins;
  ObjectRef<Image> Circle;  // joystick ring: child 0 its decoration, child 1 its knob
  ObjectRef<Button> JumpB;  // jump button
  ObjectRef<GameObject> ButtonStart;
  ObjectRef<GameObject> ButtonStartSolo;
  ObjectRef<GameObject> duelsInterface;
  ObjectRef<GameObject> CastleBombInterface;  // bomb duel panel
  ObjectRef<GameObject> syncScreept2;
  ObjectRef<GameObject> duelsLevelManager;
  ObjectRef<GameObject> finishLevelsStates;
  ObjectRef<SoundController2> soundController2;
  ObjectRef<Text> textCoinRewardInEnd;
  ObjectRef<Text> textCoin;
  ObjectRef<GameObject> panelRewardInEnd;
  ObjectRef<GameObject> menuPortalIsland0;  // its transform: where the island portal lands
  ObjectRef<GameObject> menuIslandWorld;
  ObjectRef<GameObject> buttonIslandWorld;
  ObjectRef<GameObject> buttonsEmotions;
  ObjectRef<GameObject> panelPressFactory;
  ObjectRef<ProgressBar> progressBar;

  // The scene's registry (the first active one), or null with a warning in the log.
  static InitializationObjects* Find(App& app);
};

}  // namespace romp::game
