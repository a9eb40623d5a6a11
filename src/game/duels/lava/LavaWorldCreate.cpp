/*
 * Turns a plan from LavaTower into networked objects: enabling on the host spawns the tower,
 * pieces_ remembers what was made, and disabling destroys those pieces and empties the list.
 */
#include "game/duels/lava/LavaWorldCreate.h"

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {

void LavaWorldCreate::OnEnable() {
  auto* session = net::NetworkSession::Of(app());
  if (session && session->client().IsHost()) SpawnWorld();
}

void LavaWorldCreate::SpawnWorld() {
  auto* session = net::NetworkSession::Of(app());
  if (!session || !session->client().IsHost() || !pieces_.empty()) return;
  // The plan's indexes come from prefSize but are used on pref, so lists of different lengths
  // could pair a ramp with the wrong size or read past the end.
  if (pref.empty() || pref.size() != prefSize.size() || !centerMatrix) {
    app().log().Error("LavaWorldCreate: no tower pieces to build with");
    return;
  }
  Random& random = app().random();
  const auto plan = LavaTower::Plan(
      prefSize, [&random](int count) { return random.Range(0, count); },
      centerMatrix->transform().position());
  for (const LavaTower::Placement& p : plan) {
    const std::string& name = p.piece < 0 ? prefEnd : pref[static_cast<size_t>(p.piece)];
    const Quaternion turn = Quaternion::Euler(0, static_cast<float>(p.heading) * -90.0f, 0);
    if (GameObject* piece = session->Instantiate(name, p.position, turn, net::Value(), true))
      pieces_.push_back(piece);
  }
}

void LavaWorldCreate::OnDisable() {
  auto* session = net::NetworkSession::Of(app());
  for (ObjectRef<GameObject>& ref : pieces_) {
    GameObject* piece = ref.Get();
    // A piece that has already gone leaves an empty reference and is skipped.
    if (!piece) continue;
    // Host status is asked again, as it may have changed since the tower was built.
    if (session && session->client().IsHost())
      session->Destroy(piece);
    else
      app().Destroy(piece);
  }
  pieces_.clear();
}

}  // namespace romp::game
