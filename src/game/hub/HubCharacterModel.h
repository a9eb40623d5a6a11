#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Color.h"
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

// The look of a walking character: paints the model in its player's colour, writes the
// owner's nickname over it, and streams what the model does (facing, run and jump) from the
// owner's copy to the others, which the controller does not drive.
class HubCharacterModel : public Component, public net::NetworkObserved {
 public:
  ObjectRef<Animator> anim;         // the model's animator
  ObjectRef<GameObject> model;      // the object turned toward the walking direction
  ObjectRef<MeshRenderer> body;     // painted in the character's colour
  ObjectRef<MeshRenderer> marker;   // painted in the player's colour
  ObjectRef<WorldLabel> nickLabel;  // the owner's nickname

  // As many characters as the shop sells.
  static constexpr int kCharacterCount = 28;

  // The colour of character index n ("NumberOfHero"), and of player number n.
  static Color CharacterColor(int n);
  // The body material of character n: its colour, and a pattern for each further round of
  // the eight colours, so every character differs.
  static Material CharacterMaterial(int n);
  static Color PlayerColor(int n);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnSerializeView(net::NetworkStream& stream) override;

 private:
  bool IsCopy() const;
  void ShowNickname(const std::string& nick);
  ObjectRef<net::NetworkView> view_;
};

}  // namespace romp::game
