#pragma once

#include <string>
#include <vector>

#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"
#include "game/core/NetworkListener.h"
#include "net/Value.h"
#include "present/render/Material.h"

namespace romp {
class Animator;
class GameObject;
}  // namespace romp

namespace romp::game {

class DuelsInterface;
class SoundController2;
class SyncScreept2;

// The wood duel: a tree of 101 blocks for every player (up to four side by side, the local
// one in slot 0), built from each player's "blocksNumbers". The local player chops its tree's
// bottom block with taps on the left or right half of the screen (A/D or the arrows on a
// desktop), a point per chop, until it reaches the top or a branch comes down on its side;
// the other players' chops arrive as "currentNumberOfCube" and "right".
class WoodSpawn : public NetworkListener<> {
 public:
  static constexpr int kSlots = 4;
  static constexpr int kLeftSpot = 5, kRightSpot = 6;       // children of a tree's foot
  static constexpr int kModel = 3, kKnockedOutDisplay = 0;  // children of a woodcutter
  static constexpr float kSpotOffset = 0.709f;
  static constexpr float kDownDelay = 0.1f;
  static constexpr Vector3 kCamLeft{-2.326f, 1.378f, -2.229f};
  static constexpr Vector3 kCamRight{0.944f, 1.378f, -2.229f};

  std::vector<std::string> woodShablon;  // block templates: plain trunk, two branch blocks
  std::vector<ObjectRef<GameObject>> woodBase;
  std::vector<ObjectRef<GameObject>> pers;
  ObjectRef<GameObject> cam;
  ObjectRef<Animator> woodcutterAnim;
  std::vector<Material> materislSkins;
  ObjectRef<SoundController2> soundController2;
  std::vector<ObjectRef<GameObject>> itemsOnHead;
  std::vector<ObjectRef<GameObject>> itemsOnFace;
  std::vector<ObjectRef<GameObject>> itemsOnBack;
  int currentNumberOfBlocks = 0;
  std::vector<int> blocks = std::vector<int>(100, 0);  // not used
  int propusk = 1;                                     // not used
  Vector3 camSmooth = kCamLeft;
  float camRotSmooth = 30;
  bool isControl = true;
  std::vector<ObjectRef<GameObject>> treeCubes, treeCubes2, treeCubes3, treeCubes4;
  net::PropertyMap myCustomProperties;
  std::vector<std::vector<ObjectRef<GameObject>>*> trees;
  std::vector<uint32_t> players1;  // player numbers, slot order
  ObjectRef<DuelsInterface> duelsInterface;
  ObjectRef<SyncScreept2> syncScreept2;

  // Peer values that could not be used (a damaged pattern, a block outside the tree).
  int droppedPeerValues = 0;

  void TreeChop();
  void DownTree();
  void EndGame1();
  void ChangeSkin(int numberSkin, int numberIlList);
  void SpawnAllPlayersCubes2();
  // Puts the local woodcutter on a side of its tree (0 left, 1 right) and chops, as a tap does.
  void ChopFrom(int side);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPlayerPropertiesChanged(const net::Player& player, const net::PropertyMap& changed,
                                 uint32_t writer) override;
  const OperationTable* Operations() const override;

 private:
  void FindSceneParts();
  void FillPlayers();
  void BuildTree(size_t slot, const std::string& pattern);
  void PutOnItems();
  void ReadChopInput();
  void FollowCamera(float dt);
  void RemoteChop(size_t slot, int cube);
  void RemoteSide(size_t slot, int right);
  void ClearTrees();
  void Chips(GameObject& block);
  static void LowerFrom(std::vector<ObjectRef<GameObject>>& tree, int from);
  int right_ = 0;
};

}  // namespace romp::game
