#pragma once

#include <vector>

namespace romp {
class App;
class Button;
class GameObject;
}  // namespace romp

namespace romp::game {

class DuelsInterface;
class DuelsLevelManager;
class FinishLevelsStates;
class InitializationObjects;
class SyncScreept2;

// The pieces the duels scene is put together from, one builder each (DuelsScreen.cpp: what
// is on the canvas; DuelsRooms.cpp: the waiting room and the finish room).
namespace DuelsScenePieces {

// The four score panels ("ScorePanel1".. with "Icon", "Rank", "Score", "Nickname") and their
// plus markers, under the scoreboard's object; the icons of every character.
void BuildScoreboard(App& app, GameObject& board, DuelsInterface& scores);
// The per-duel results panel (hidden) and the character models in front of the camera.
void BuildResultsPanel(App& app, GameObject* canvas, GameObject* camera,
                       FinishLevelsStates& results);
// The countdown, the duel's length and the duel's announced name.
void BuildDuelLabels(App& app, GameObject* canvas, SyncScreept2& sync);
// The exit button and the panel shown when the connection is lost.
void BuildExitAndDisconnect(App& app, GameObject* canvas, SyncScreept2& sync);
// The coin reward of the finish room (hidden), registered as panelRewardInEnd.
void BuildRewardPanel(App& app, GameObject* canvas, InitializationObjects& registry);

// The walkable waiting room with its birds and spawner, and its panel with the player table
// and both Start buttons; registers them and hands the manager its pieces.
void BuildWaitingRoom(App& app, GameObject* canvas, InitializationObjects& registry,
                      DuelsLevelManager& manager);
// The finish room (inactive): the podium with its FinishRoomController and fireworks.
void BuildFinishRoom(App& app, GameObject* canvas, GameObject* camera,
                     InitializationObjects& registry, DuelsLevelManager& manager);

}  // namespace DuelsScenePieces

}  // namespace romp::game
