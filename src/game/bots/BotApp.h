#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/math/Vector3.h"
#include "net/udp/Transport.h"

namespace romp::net {
struct ClientRoom;
class NetworkView;
}  // namespace romp::net

namespace romp::game {

class ControllerPersFreeWalk;
class LobbyManager5;

// What every headless player of the real game shares: its app (the game's scenes and
// templates, no window, a UDP session to a room service), its stored identity, and the lookups
// a bot makes in the scene it is in.
namespace bot {

// "Bot1", "Bot2", ... for index 0, 1, ...
std::string Nickname(int index);

// An app named "bot<index+1>" with the game's scenes, the headless presentation and a UDP
// session to `server` over the given transport, its nickname and character stored (so it
// skips the nickname panel), opening the start menu. Null (with the reason in errors) when
// no UDP socket can be opened.
std::unique_ptr<App> CreateUdpApp(int index, const std::string& server, uint64_t seed, Log& errors,
                                  net::TransportKind transport = net::kDefaultTransport);

// The stored identity of bot `index`: nickname (the start menu's and the hub's) and a
// character it owns.
void StoreIdentity(App& app, int index);

LobbyManager5* HubLobby(App& app);
// Networked objects of the given template this client has (its own and the copies).
std::vector<net::NetworkView*> ViewsOf(App& app, const std::string& templateName);
// The local player's own object of that template, or null.
net::NetworkView* OwnView(App& app, const std::string& templateName);
ControllerPersFreeWalk* OwnHubCharacter(App& app);
// The room the client is in, or null.
const net::ClientRoom* Room(App& app);
// In the shared hub room with the lobby controller at rest.
bool InHubRoom(App& app);

// A tap as a desktop player makes it: a left click (pressed and released between two frames).
void Tap(Input& input);

// Walks with the desktop keys like a player would: a set of held keys replaced as a whole.
class HeldKeys {
 public:
  void Hold(Input& input, std::vector<KeyCode> keys);
  void ReleaseAll(Input& input) { Hold(input, {}); }
  const std::vector<KeyCode>& held() const { return held_; }

 private:
  std::vector<KeyCode> held_;
};

// The keys (W/A/S/D, up to two) that walk the free-walk character along the world direction
// `along` (its y ignored), given the camera pivot's forward and right.
std::vector<KeyCode> KeysToward(const Vector3& along, const Vector3& pivotForward,
                                const Vector3& pivotRight);

}  // namespace bot
}  // namespace romp::game
