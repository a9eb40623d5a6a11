#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Color.h"
#include "game/hub/CharacterLooks.h"
#include "net/sync/NetworkStream.h"
#include "present/render/Material.h"

namespace romp {
class Animator;
class GameObject;
class MeshRenderer;
class WorldLabel;
}  // namespace romp
namespace romp::net {
class NetworkView;
}

namespace romp::game {

class CharacterFigure;

// The look of a walking character: dresses the figure as the owner's character with the
// owner's worn items (following changes, such as a purchase in the hub), paints the marker in
// the player's colour, writes the owner's nickname over it, and streams what the model does (facing, run and jump) from the
// owner's copy to the others, which the controller does not drive.
class HubCharacterModel : public Component, public net::NetworkObserved {
 public:
  ObjectRef<Animator> anim;         // the model's animator
  ObjectRef<GameObject> model;      // the object turned toward the walking direction
  ObjectRef<CharacterFigure> figure;  // shows "NumberOfHero" and the worn items
  ObjectRef<MeshRenderer> marker;   // painted in the player's colour
  ObjectRef<WorldLabel> nickLabel;  // the owner's nickname

  // As many characters as the shop sells.
  static constexpr int kCharacterCount = game::kCharacterCount;

  // The body colour of character index n ("NumberOfHero", from `CharacterLooks`), and of
  // player number n.
  static Color CharacterColor(int n);
  // The body material of character n: its colour and pattern.
  static Material CharacterMaterial(int n);
  static Color PlayerColor(int n);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnSerializeView(net::NetworkStream& stream) override;

 private:
  bool IsCopy() const;
  void DressAsOwner();
  void ShowNickname(const std::string& nick);
  ObjectRef<net::NetworkView> view_;
};

}  // namespace romp::game
