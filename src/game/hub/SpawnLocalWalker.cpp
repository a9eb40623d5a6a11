/*
 * Instantiates a networked character, checks that it carries a controller and points the scene's
 * emotion buttons at it; each failure returns null before the buttons are touched.
 */
#include "game/hub/SpawnLocalWalker.h"

#include "engine/App.h"
#include "game/hub/ButtonsEmotionChose.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {

ControllerPersFreeWalk* SpawnLocalWalker(App& app, const std::string& templateName,
                                         const Vector3& position, std::string_view who) {
  auto* session = net::NetworkSession::Of(app);
  if (!session) {
    // A string_view cannot be joined to a literal with +, so `who` becomes a string first.
    app.log().Error(std::string(who) + ": no network session for the walking character");
    return nullptr;
  }
  GameObject* character = session->Instantiate(templateName, position, Quaternion{});
  if (!character) return nullptr;  // the session logged why
  auto* controller = character->GetComponent<ControllerPersFreeWalk>();
  if (!controller) {
    app.log().Error(std::string(who) + ": template \"" + templateName +
                    "\" has no ControllerPersFreeWalk");
    return nullptr;
  }
  // The emotion row may start hidden, so inactive objects count.
  if (auto* emotions = app.scenes().FindObjectOfType<ButtonsEmotionChose>(true))
    emotions->controllerPersFreeWalk = controller;
  // Reached without the buttons too: a scene that lacks them still gets its character.
  return controller;
}

}  // namespace romp::game
