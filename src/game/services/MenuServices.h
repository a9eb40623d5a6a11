#pragma once

namespace romp {
class App;
class GameObject;
}  // namespace romp

namespace romp::game {

// The services a menu scene holds: the reminders' notification object ("PushNotifications"),
// the sibling game's two store buttons ("ButtonDownloadGame", which goes after two uses, and
// "ButtonRivoRizarored") and the rating prompt ("rate", its cover "RatePanel" hidden until the
// fourth entry of the scene), hung from the scene's screen canvas. The buttons sit at the
// canvas's top left, `topOffset` pixels below its top edge, clear of the scene's own top bar.
void BuildMenuServices(App& app, GameObject* canvas, float topOffset);

}  // namespace romp::game
