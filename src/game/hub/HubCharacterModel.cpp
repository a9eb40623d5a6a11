/*
 * Keeps a networked character looking like its owner and carries its motion to the copies. Awake
 * registers it with the view for OnSerializeView; Start and Update then read the owner's nickname
 * and properties through the view's session. Without a view or session the figure is left as
 * built, the marker takes the colour of player 0 and the nickname is empty.
 */
#include "game/hub/HubCharacterModel.h"

#include <array>
#include <string>

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/hub/CharacterFigure.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "present/anim/Animator.h"
#include "present/render/MeshRenderer.h"
#include "present/render/WorldLabel.h"

namespace romp::game {

namespace {

constexpr std::array<Color, 8> kPalette{{
    {0.95f, 0.35f, 0.3f, 1},
    {0.3f, 0.6f, 0.95f, 1},
    {0.35f, 0.8f, 0.4f, 1},
    {0.98f, 0.78f, 0.25f, 1},
    {0.7f, 0.45f, 0.9f, 1},
    {0.98f, 0.55f, 0.2f, 1},
    {0.3f, 0.85f, 0.85f, 1},
    {0.95f, 0.5f, 0.75f, 1},
}};

Color FromPalette(int n) {
  int size = static_cast<int>(kPalette.size());
  // The second remainder brings negative numbers into range: -1 gives (-1 + 8) % 8 = 7, while 9
  // gives (1 + 8) % 8 = 1.
  return kPalette[static_cast<size_t>(((n % size) + size) % size)];
}

}  // namespace

Color HubCharacterModel::CharacterColor(int n) { return CharacterLookOf(n).body; }

Material HubCharacterModel::CharacterMaterial(int n) { return CharacterBodyMaterial(n); }

// Offset from the character colours, so a player's marker stands out from the model.
Color HubCharacterModel::PlayerColor(int n) { return FromPalette(n + 3); }

// False without a session too, so a character outside a network game counts as locally driven.
bool HubCharacterModel::IsCopy() const { return view_ && view_->session() && !view_->isMine(); }

void HubCharacterModel::Awake() {
  view_ = GetComponent<net::NetworkView>();
  if (view_) view_->Observe(this);
}

void HubCharacterModel::Start() {
  int player = 0;
  std::string nick;
  if (view_ && view_->session()) {
    player = static_cast<int>(view_->ownerNumber());
    nick = view_->ownerNickname();
  }
  DressAsOwner();
  if (marker) marker->SetColor(PlayerColor(player));
  ShowNickname(nick);
}

void HubCharacterModel::Update() {
  // A player may rename itself, buy a character or put an item on while its character stands
  // in the room (the hub's panels and stands): every copy follows, the owner's own included.
  if (!view_ || !view_->session()) return;
  ShowNickname(view_->ownerNickname());
  DressAsOwner();
}

void HubCharacterModel::DressAsOwner() {
  CharacterFigure* f = figure.Get();
  if (!f || !view_ || !view_->session()) return;
  const net::Player* owner = view_->session()->FindPlayer(view_->ownerNumber());
  // When the session does not find the owner, the figure keeps its last look.
  if (!owner) return;
  const net::PropertyMap& p = owner->properties;
  f->SetCharacter(IntOr(p, PlayerKeys::kNumberOfHero, 0));
  const int head = IntOr(p, PlayerKeys::kHeroHeadItem, 0);
  const int face = IntOr(p, PlayerKeys::kHeroFaceItem, 0);
  const int back = IntOr(p, PlayerKeys::kHeroBackItem, 0);
  // This runs every frame, so the items are applied again only when a slot differs from what the
  // figure wears.
  if (head != f->worn(ItemSlot::Head) || face != f->worn(ItemSlot::Face) ||
      back != f->worn(ItemSlot::Back))
    f->ApplyItems(head, face, back);
}

void HubCharacterModel::ShowNickname(const std::string& nick) {
  if (WorldLabel* label = nickLabel.Get(); label && label->text() != nick) label->SetText(nick);
}

void HubCharacterModel::OnSerializeView(net::NetworkStream& stream) {
  Animator* a = anim.Get();
  // The local values are read first; Serialize then sends them or overwrites them with received
  // ones. Writer and reader share these three calls, so their order is the stream's format.
  float yaw = model ? model->transform().localEulerAngles().y : 0;
  float speedx = a ? a->GetFloat("speedx") : -1;
  bool jump = a && a->GetBool("Jump");
  stream.Serialize(yaw);
  stream.Serialize(speedx);
  stream.Serialize(jump);
  // Only a copy applies what arrived; the owner's character keeps the motion it is given locally.
  if (stream.IsWriting() || !IsCopy()) return;
  if (model) model->transform().SetLocalRotation(Quaternion::Euler(0, yaw, 0));
  if (a) {
    a->SetFloat("speedx", speedx);
    a->SetBool("Jump", jump);
  }
}

}  // namespace romp::game
