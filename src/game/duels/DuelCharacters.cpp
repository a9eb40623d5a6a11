/*
 * Creates and removes the local player's networked duel character and gives characters their
 * owner's colours and nickname label. The start point follows from the player's place in the room,
 * the colour from a property of the owner, and both are clamped to what exists before they index
 * anything.
 */
#include "game/duels/DuelCharacters.h"

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/IndexClamp.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/duels/NicknameControllerInDuels.h"
#include "game/hub/HubCharacterModel.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "present/render/MeshRenderer.h"
#include "present/render/WorldLabel.h"

namespace romp::game {

GameObject* SpawnAtLocalPlace(App& app, const std::string& templateName,
                              const std::vector<ObjectRef<GameObject>>& spawns) {
  auto* session = net::NetworkSession::Of(app);
  const int place = LocalPlayerIndex(app);
  // The place is -1 outside a room, so it is tested before it is used as an index.
  if (!session || place < 0) return nullptr;
  // With four start points, place 6 takes slot 3. An empty list gives no slot, and a slot whose
  // object is gone ends in null as well.
  const std::optional<size_t> slot =
      ClampIndex(app.log(), templateName + " start point", place, spawns.size());
  const GameObject* spawn = slot ? spawns[*slot].Get() : nullptr;
  if (!spawn) return nullptr;
  // The template's own rotation: the arenas face +z.
  return session->Instantiate(templateName, spawn->transform().position(), Quaternion::Identity());
}

void RemoveOwn(App& app, ObjectRef<GameObject>& made) {
  GameObject* object = made.Get();
  // The pointer is copied first and the handle cleared before the destroy, so a second call finds
  // null and does nothing.
  made = nullptr;
  auto* session = net::NetworkSession::Of(app);
  // An object already on its way out is left alone rather than destroyed twice.
  if (session && object && !object->IsDestroying()) session->Destroy(object);
}

int OwnerCharacter(const net::NetworkView& view) {
  App& app = view.app();
  auto* session = net::NetworkSession::Of(app);
  const net::Player* owner = session ? session->FindPlayer(view.ownerNumber()) : nullptr;
  // An owner who cannot be found, such as one no longer in the room, gets character 0, so the
  // result can always index the character materials.
  if (!owner) return 0;
  const int hero = IntOr(owner->properties, PlayerKeys::kNumberOfHero, 0);
  const auto index = ClampIndex(app.log(), "NumberOfHero of a duel character", hero,
                                HubCharacterModel::kCharacterCount);
  return index ? static_cast<int>(*index) : 0;
}

void PaintAsOwnerCharacter(const net::NetworkView& view, MeshRenderer& body) {
  body.SetMaterial(HubCharacterModel::CharacterMaterial(OwnerCharacter(view)));
}

void AddDuelNickname(GameObject& root, float height) {
  constexpr float kLetterHeight = 0.12f;
  GameObject* holder = root.app().CreateObject("NickHolder", &root);
  holder->transform().SetLocalPosition({0, height, 0});
  GameObject* nick = root.app().CreateObject("Nick", holder);
  nick->AddComponent<WorldLabel>()->SetCharacterSize(kLetterHeight);
  holder->SetActive(false);
  // The controller sits on the root and not under the holder, so hiding the holder does not switch
  // it off.
  root.AddComponent<NicknameControllerInDuels>()->nickname = nick;
}

}  // namespace romp::game
