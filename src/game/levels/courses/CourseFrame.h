#pragma once

#include <string>

namespace romp {
class App;
class Button;
class GameObject;
}  // namespace romp

namespace romp::game {
class ChangeSpawn;
class ProgressBar;
}  // namespace romp::game

// The frame of the checkpoint courses (the race course and the parkour courses) on top of the
// kit's camera, canvas and tap prompt: the progress bar, the flag panel, the exit button and
// the disconnect panel. Separate from the kit because it places match and course components.
namespace romp::game::CourseFrame {

// The progress bar along the top of the screen on a new object "ProgressBar" under `canvas`:
// bar "scale" (500 × 8, grows from the left), the local marker `iconMain` (child 1 the
// character icon), seven markers for the other players of a room of eight (child 0 the icon,
// its child 0 the nickname), one icon per character ("NumberOfHero"), and the finish panel
// `panelFinish` (inactive, under `canvas`). `flagsParent` is the parent of the course's
// checkpoints in order; `key` the stored-progress key ("scalePosBet", "scalePosParkour").
ProgressBar* BuildProgressBarUi(App& app, GameObject* canvas, GameObject* flagsParent,
                                std::string key);

// The exit button "ButtonExit" (top left) with its ButtonExit1 (`progressBar` may be null),
// bound to ButtonX.
Button* BuildExitButton(App& app, GameObject* canvas, ProgressBar* progressBar);

// The disconnect panel "PanelDisconnect" (inactive) with its DisconnectedPlayer1 on an active
// object, and a back-to-menu button. Returns the panel.
GameObject* BuildDisconnectPanel(App& app, GameObject* canvas);

// The flag panel on the progress bar's object: ChangeSpawn (PREFSSKALENAME = the bar's key),
// GuideClickToSave with its guide panel, AdsRewardWatch for flags; the flag button (child 0
// its image, child 1 its text), the stock text, the two advert offers, and the checkpoint
// choice panel with its − / + / close buttons. `flagTemplate` is the dropped flag's template.
ChangeSpawn* BuildFlagPanel(App& app, GameObject* canvas, ProgressBar& progressBar,
                            std::string flagTemplate);

// The dropped flag of the flag panel: a local template (a "Respawn" flag) registered once.
inline constexpr const char* kDroppedFlagTemplate = "FlagRespawn";
void RegisterDroppedFlagTemplate(App& app);

}  // namespace romp::game::CourseFrame
