#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "game/core/NetworkListener.h"
#include "present/render/Material.h"

namespace romp {
class GameObject;
}
namespace romp::net {
class NetworkView;
}

namespace romp::game {

class CharacterFigure;

// Dresses every copy of a character, in the levels and in the hub, from its owner's player
// properties: the body's material by character number ("NumberOfHero") and the worn items
// ("HeroHeadItem", "HeroFaceItem", "HeroBackItem"; 0 = none, n = item n - 1). It dresses again
// whenever the owner changes one of them.
class PlayerSkinShanger_1 : public NetworkListener<> {
 public:
  ObjectRef<GameObject> telo;           // the body mesh
  std::vector<Material> materislSkins;  // body materials, index = character number
  ObjectRef<GameObject> cloak;          // child 1 takes character 1's material
  bool isCloak = true;
  ObjectRef<net::NetworkView> view;  // the object's
  std::vector<ObjectRef<GameObject>> itemsOnHead;
  std::vector<ObjectRef<GameObject>> itemsOnFace;
  std::vector<ObjectRef<GameObject>> itemsOnBack;
  int numberHero = 0;
  int oldNumberHero = 0;
  int numberFaceItem = 0;
  int numberHeadItem = 0;
  int numberBackItem = 0;
  // The figure whose shape, face and details follow the character number (the level
  // character's); the body material and the items go through the fields above as before.
  ObjectRef<CharacterFigure> figure;

  void ChangeSkin();

  void Start() override;
  void OnPlayerPropertiesChanged(const net::Player& player, const net::PropertyMap& changed,
                                 uint32_t writer) override;
  const OperationTable* Operations() const override;

 private:
  const net::Player* Owner() const;
  bool IsOwner(const net::Player& player) const;
};

}  // namespace romp::game
