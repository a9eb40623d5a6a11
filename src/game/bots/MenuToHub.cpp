/*
 * Brings a bot from the start menu into the hub scene, one Step at a time. Once the menu is in the
 * lobby, Step calls the menu object's operation by name, and loads the scene directly if that
 * keeps failing. Two times, negative when unset, pace the tries.
 */
#include "game/bots/MenuToHub.h"

#include <memory>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/online/TestConnect.h"
#include "net/sync/NetworkSession.h"

namespace romp::game::bot {

namespace {
constexpr const char* kFirstMenuObject = "FirstMenu";
constexpr const char* kOpenHub = "OpenHub";
}  // namespace

bool AtMenuLobby(App& app) {
  if (app.scenes().activeScene().buildIndex != Scenes::kEntry) return false;
  auto* session = net::NetworkSession::Of(app);
  if (!session || session->client().State() != net::ClientState::InLobby) return false;
  auto* connection = app.scenes().FindObjectOfType<TestConnect>();
  if (!connection) return false;
  GameObject* connecting = connection->connectingPanel.Get();
  return !connecting || !connecting->activeInHierarchy();
}

bool PressOpenHub(App& app) {
  GameObject* menu = app.scenes().Find(kFirstMenuObject);
  if (!menu) return false;
  for (const std::unique_ptr<Component>& c : menu->components())
    if (c->HasOperation(kOpenHub)) return c->CallOperation(kOpenHub);
  return false;
}

bool MenuToHub::Step(App& app, double now, const std::string& nickname,
                     std::vector<std::string>& warnings) {
  if (app.scenes().activeScene().buildIndex == Scenes::kHub) {
    // Clearing both lets a later return to the menu press at once instead of waiting out an old
    // retry.
    readySince_ = pressedAt_ = -1;
    return true;
  }
  if (!AtMenuLobby(app)) {
    // Only the patience starts over; pressedAt_ stays, so leaving the lobby briefly does not cut
    // the retry wait short.
    readySince_ = -1;
    return false;
  }
  if (readySince_ < 0) readySince_ = now;
  if (pressedAt_ >= 0 && now - pressedAt_ < kRetrySeconds) return false;
  if (PressOpenHub(app)) {
    pressedAt_ = now;
    return false;
  }
  if (now - readySince_ < kPatienceSeconds) return false;
  warnings.push_back(nickname + ": the start menu has no \"" + kOpenHub + "\" on \"" +
                     kFirstMenuObject + "\"; opening \"" + kHubSceneName + "\" by its name");
  app.scenes().LoadScene(std::string_view(kHubSceneName));
  // The direct load counts as a press, so it too is repeated only after kRetrySeconds.
  pressedAt_ = now;
  return false;
}

}  // namespace romp::game::bot
