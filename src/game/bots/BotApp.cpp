/*
 * Sets up an app that plays the real game without a window, and gives bot code the means to look
 * around in it and steer. CreateUdpApp registers scenes, attaches the presentation and the network
 * session, stores the identity and only then opens the start menu. The lookups start from the app
 * at each call and give null, false or an empty list when the scene or session lacks what they
 * seek. For walking, KeysToward picks keys and HeldKeys turns changes of that set into key events.
 */
#include "game/bots/BotApp.h"

#include <algorithm>
#include <cmath>

#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/core/OwnedCharacters.h"
#include "game/core/ProfileKeys.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/HubCharacterTemplate.h"
#include "game/online/LobbyManager5.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "present/Presentation.h"
#include "present/null/NullBackend.h"

namespace romp::game::bot {

namespace {
// Characters the bots wear in turn.
constexpr int kBotCharacters = 8;
// A direction component below this share of the whole is not worth a key.
constexpr float kKeyShare = 0.38f;
}  // namespace

std::string Nickname(int index) { return "Bot" + std::to_string(index + 1); }

void StoreIdentity(App& app, int index) {
  // The start menu's name and the hub's: both panels stay closed and both connect as it.
  app.store().SetString(ProfileKeys::kNick, Nickname(index));
  // The hub reads its own key, so both must be written with the same name.
  app.store().SetString(ProfileKeys::kPlayerNick, Nickname(index));
  // Owned, or the start menu would put it back to the free character.
  const int character = index % kBotCharacters;
  // The remainder wraps the characters round: index 7 gets character 7 and index 8 gets 0 again.
  OwnedCharacters::MarkOwned(app, character);
  app.store().SetInt(ProfileKeys::kCharacterN, character);
}

std::unique_ptr<App> CreateUdpApp(int index, const std::string& server, uint64_t seed, Log& errors,
                                  net::TransportKind transport) {
  AppConfig config;
  config.name = "bot" + std::to_string(index + 1);
  // Gives each bot its own seed: seed 7 with index 2 makes 7003. Runs with different seeds do not
  // overlap while indexes stay below 1000.
  config.seed = seed * 1000 + static_cast<uint64_t>(index) + 1;
  config.echoLog = false;
  auto app = std::make_unique<App>(config);
  RegisterGameScenes(*app);
  Presentation::Attach(*app, std::make_unique<NullBackend>());
  net::EnetOptions enet;
  enet.bindHost = "127.0.0.1";
  // Port 0 lets the system pick a free one, so many bots can run side by side on one machine.
  enet.port = 0;
  enet.maxPeers = 4;
  auto endpoint = net::CreateEndpoint(transport, enet, errors);
  // Returning here also destroys the app built so far.
  if (!endpoint) return nullptr;
  net::ClientSettings settings;
  settings.serverAddress = server;
  net::NetworkSession::Attach(*app, settings, std::move(endpoint));
  StoreIdentity(*app, index);
  app->scenes().LoadScene(Scenes::kEntry);  // the start menu, as a player's game opens
  return app;
}

LobbyManager5* HubLobby(App& app) { return app.scenes().FindObjectOfType<LobbyManager5>(); }

std::vector<net::NetworkView*> ViewsOf(App& app, const std::string& templateName) {
  std::vector<net::NetworkView*> out;
  // Without a session the list stays empty, which OwnView and OwnHubCharacter pass on as null.
  if (auto* session = net::NetworkSession::Of(app))
    for (net::NetworkView* v : session->Views())
      if (v->templateName() == templateName) out.push_back(v);
  return out;
}

net::NetworkView* OwnView(App& app, const std::string& templateName) {
  for (net::NetworkView* v : ViewsOf(app, templateName))
    if (v->isMine()) return v;
  return nullptr;
}

ControllerPersFreeWalk* OwnHubCharacter(App& app) {
  net::NetworkView* own = OwnView(app, kHubCharacterTemplate);
  return own ? own->GetComponent<ControllerPersFreeWalk>() : nullptr;
}

const net::ClientRoom* Room(App& app) {
  auto* session = net::NetworkSession::Of(app);
  return session ? session->client().Room() : nullptr;
}

bool InHubRoom(App& app) {
  LobbyManager5* lobby = HubLobby(app);
  return lobby && lobby->connected1 && Room(app) != nullptr;
}

void Tap(Input& input) {
  input.FeedMouseButton(0, true);
  input.FeedMouseButton(0, false);
}

void HeldKeys::Hold(Input& input, std::vector<KeyCode> keys) {
  // Releases come before presses, and a key in both sets gets no event: going from W to W and D
  // feeds only D down. held_ is replaced last because both loops compare against it. Use one
  // HeldKeys per Input, since it does not remember which one it fed.
  for (KeyCode k : held_)
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) input.FeedKey(k, false);
  for (KeyCode k : keys)
    if (std::find(held_.begin(), held_.end(), k) == held_.end()) input.FeedKey(k, true);
  held_ = std::move(keys);
}

std::vector<KeyCode> KeysToward(const Vector3& along, const Vector3& pivotForward,
                                const Vector3& pivotRight) {
  const Vector3 flat{along.x, 0, along.z};
  const float length = std::sqrt(flat.x * flat.x + flat.z * flat.z);
  std::vector<KeyCode> keys;
  if (length < 1e-4f) return keys;
  // The cosine of the angle between the wanted direction and an axis, both flattened to the
  // ground. An axis pointing straight up or down has no ground direction and counts as 0, so it
  // yields no key.
  auto share = [&](const Vector3& axis) {
    const float axisLength = std::sqrt(axis.x * axis.x + axis.z * axis.z);
    if (axisLength < 1e-4f) return 0.0f;
    return (flat.x * axis.x + flat.z * axis.z) / (length * axisLength);
  };
  const float ahead = share(pivotForward);
  const float side = share(pivotRight);
  // At 20 degrees right of forward the shares are about 0.94 and 0.34, so only W is held; at 45
  // degrees both are 0.71, giving W and D. Opposite keys exclude each other because the threshold
  // is positive.
  if (ahead > kKeyShare) keys.push_back(KeyCode::W);
  if (ahead < -kKeyShare) keys.push_back(KeyCode::S);
  if (side > kKeyShare) keys.push_back(KeyCode::D);
  if (side < -kKeyShare) keys.push_back(KeyCode::A);
  return keys;
}

}  // namespace romp::game::bot
