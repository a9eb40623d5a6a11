/*
 * Runs the wood duel from being enabled to the finish. OnEnable builds the trees from the players'
 * room properties; Update then turns input into ChopFrom, which moves the local woodcutter and
 * calls TreeChop to score, publish the chop and lower the tree after a short delay. Chops of other
 * players arrive in OnPlayerPropertiesChanged and are replayed on their own slot. One slot number
 * indexes players1, trees, woodBase and pers, with the local player at 0. isControl gates local
 * play and is cleared by reaching the top or by EndGame1.
 */
#include "game/duels/wood/WoodSpawn.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/core/IndexClamp.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/core/SoundController2.h"
#include "game/duels/DuelLookups.h"
#include "game/duels/DuelsInterface.h"
#include "game/duels/SyncScreept2.h"
#include "game/duels/wood/WoodTree.h"
#include "net/client/ClientRoom.h"
#include "net/sync/NetworkSession.h"
#include "present/anim/Animator.h"
#include "present/render/MeshRenderer.h"

namespace romp::game {

namespace {

constexpr float kChipsMinScale = 0.25f, kChipsMaxScale = 1;
constexpr int kKnotChance = 5;  // one plain block in five shows a knot
constexpr float kCamTurnRate = 8, kCamMoveRate = 10;
constexpr float kRemoteChopVolume = 0.7f;

// Gives null for an empty reference or a missing child. Show and FireChop accept null, so the
// calls can be chained without checks in between.
GameObject* ChildOf(const ObjectRef<GameObject>& ref, size_t index) {
  GameObject* o = ref.Get();
  return o && index < o->childCount() ? o->GetChild(index) : nullptr;
}

void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void FireChop(GameObject* model) {
  if (auto* anim = model ? model->GetComponent<Animator>() : nullptr) anim->SetTrigger("chop");
}

}  // namespace

// Fills in just the references that are still empty, so a sound bank set by BuildWoodDuel is kept.
void WoodSpawn::FindSceneParts() {
  App& a = app();
  if (!syncScreept2) syncScreept2 = DuelLookups::Sync(a);
  if (!soundController2) soundController2 = DuelLookups::Bank(a);
  if (!duelsInterface) duelsInterface = DuelLookups::Scores(a);
}

void WoodSpawn::OnEnable() {
  NetworkListener::OnEnable();
  FindSceneParts();
  // The index here is the slot. This has to be set before SpawnAllPlayersCubes2, which clears and
  // fills the trees through these pointers.
  trees = {&treeCubes, &treeCubes2, &treeCubes3, &treeCubes4};
  currentNumberOfBlocks = 0;
  isControl = true;
  right_ = 0;
  camSmooth = kCamLeft;
  camRotSmooth = 30;
  // Undoes a knock-out left from an earlier round.
  for (const ObjectRef<GameObject>& cutter : pers) {
    Show(ChildOf(cutter, kModel), true);
    Show(ChildOf(cutter, kKnockedOutDisplay), false);
  }
  SpawnAllPlayersCubes2();
  PutOnItems();
}

void WoodSpawn::OnDisable() {
  NetworkListener::OnDisable();
  // Drops a DownTree that is still waiting, which could otherwise lower the trees of the next
  // round.
  CancelInvoke();
  ClearTrees();
}

void WoodSpawn::FillPlayers() {
  players1.clear();
  const net::ClientRoom* room = CurrentRoom(app());
  if (!room) return;
  // The local number goes in first, which is what makes slot 0 the local player; the others follow
  // in the order of the room's map.
  players1.push_back(room->localNumber);
  for (const auto& [number, player] : room->players)
    if (number != room->localNumber) players1.push_back(number);
}

void WoodSpawn::SpawnAllPlayersCubes2() {
  ClearTrees();
  FillPlayers();
  const net::ClientRoom* room = CurrentRoom(app());
  for (size_t slot = 0; slot < pers.size() && slot < kSlots; ++slot) {
    const bool used = room && slot < players1.size();
    // Slots without a player are hidden, all of them when there is no room. Showing a used slot
    // also brings back a woodcutter that RemoteChop had hidden.
    Show(pers[slot].Get(), used);
    if (!used) continue;
    const net::Player& player = room->players.at(players1[slot]);
    const std::string pattern = StringOr(player.properties, PlayerKeys::kBlocksNumbers, "");
    // BuildTree uses the digits as template indices without checking them, so the pattern goes
    // through CheckedPattern first.
    BuildTree(slot, WoodTree::CheckedPattern(app().log(), player.nickname, pattern));
    ChangeSkin(IntOr(player.properties, PlayerKeys::kNumberOfHero, 0), static_cast<int>(slot));
  }
}

void WoodSpawn::BuildTree(size_t slot, const std::string& pattern) {
  if (slot >= trees.size() || slot >= woodBase.size() || !woodBase[slot]) return;
  if (woodShablon.size() < 3) {
    app().log().Error("WoodSpawn: woodShablon needs the trunk and both branch blocks");
    return;
  }
  std::vector<ObjectRef<GameObject>>& tree = *trees[slot];
  const Vector3 foot = woodBase[slot]->transform().position();
  Random& random = app().random();
  for (size_t k = 0; k < pattern.size(); ++k) {
    const int digit = pattern[k] - WoodTree::kTrunk;
    // Plain blocks are turned half round at random for variety. A branch block must keep its turn
    // of 0, or its branch would point to the other side than the pattern says.
    const float turn = digit == 0 && random.Range(0, 2) == 1 ? 180.0f : 0.0f;
    // Block 0 sits one rise above the foot and block 1 two. Lowering by one rise after the first
    // chop therefore puts block 1 exactly where block 0 was.
    const Vector3 at = foot + Vector3{0, WoodTree::kBlockRise * static_cast<float>(k + 1), 0};
    GameObject* block =
        app().templates().Instantiate(woodShablon[static_cast<size_t>(digit)], at,
                                      Quaternion::Euler(-90, 0, turn), &gameObject());
    // Kept in place even when missing, so block k stays the pattern's digit k.
    tree.emplace_back(block);
    // Child 3 is the knot and 4 the moss, so a plain block shows either one with a chance of one
    // in ten.
    if (block && digit == 0 && random.Range(0, kKnotChance) == 0)
      Show(block->GetChild(random.Range(0, 2) == 0 ? 3 : 4), true);
  }
}

void WoodSpawn::ChangeSkin(int numberSkin, int numberIlList) {
  if (numberIlList < 0 || static_cast<size_t>(numberIlList) >= pers.size()) return;
  if (materislSkins.empty()) return;
  // Another player's number may be anything: out of range it dresses as character 0.
  const auto clamped =
      ClampIndex(app().log(), "NumberOfHero of a woodcutter", numberSkin, materislSkins.size());
  // An index that comes back different from the number asked for was out of range, and then skin 0
  // is used rather than the nearest one.
  const size_t skin =
      clamped && static_cast<int64_t>(*clamped) == numberSkin ? *clamped : size_t{0};
  GameObject* model = ChildOf(pers[static_cast<size_t>(numberIlList)], kModel);
  GameObject* body = model && model->childCount() > 1 ? model->GetChild(1) : nullptr;
  if (auto* mesh = body ? body->GetComponent<MeshRenderer>() : nullptr)
    mesh->SetMaterial(materislSkins[skin]);
}

void WoodSpawn::PutOnItems() {
  const net::ClientRoom* room = CurrentRoom(app());
  if (!room) return;
  const net::PropertyMap& own = room->players.at(room->localNumber).properties;
  const std::pair<const char*, std::vector<ObjectRef<GameObject>>*> slots[] = {
      {PlayerKeys::kHeroHeadItem, &itemsOnHead},
      {PlayerKeys::kHeroFaceItem, &itemsOnFace},
      {PlayerKeys::kHeroBackItem, &itemsOnBack}};
  for (const auto& [key, items] : slots) {
    // All items of the slot are hidden first, so nothing worn in an earlier round stays on.
    for (const ObjectRef<GameObject>& item : *items) Show(item.Get(), false);
    // Item numbers start at 1: a value of 2 shows entry 1 of the list, while 0, a negative or an
    // absent value shows nothing.
    const int v = IntOr(own, key, 0);
    if (v <= 0) continue;
    if (static_cast<size_t>(v) > items->size()) {
      app().log().Warning(std::string("WoodSpawn: no worn item ") + std::to_string(v) + " for " +
                          key);
      continue;
    }
    Show((*items)[static_cast<size_t>(v - 1)].Get(), true);
  }
}

void WoodSpawn::Update() {
  // This stops the camera as well as the input, so after the finish the view stays where it is.
  if (!isControl) return;
  if (DuelLookups::InPlay(app())) ReadChopInput();
  FollowCamera(app().time().deltaTime());
}

// A new press of the primary pointer chops from the half of the screen it is on; on a desktop
// A or the left arrow chops from the left, D or the right arrow from the right.
void WoodSpawn::ReadChopInput() {
  Input& input = app().input();
  if (input.PointerDown()) {
    const int half = app().screen().width() / 2;
    // The middle itself counts as right: on a screen 1080 wide, x 539 chops from the left and 540
    // from the right.
    ChopFrom(input.PointerPosition().x < static_cast<float>(half) ? 0 : 1);
  } else if (input.GetKeyDown(KeyCode::A) || input.GetKeyDown(KeyCode::LeftArrow)) {
    ChopFrom(0);
  } else if (input.GetKeyDown(KeyCode::D) || input.GetKeyDown(KeyCode::RightArrow)) {
    ChopFrom(1);
  }
}

void WoodSpawn::ChopFrom(int side) {
  if (!isControl || pers.empty() || woodBase.empty()) return;
  // Has to be set before TreeChop, which publishes it along with the chop.
  right_ = side == 0 ? 0 : 1;
  if (GameObject* spot = ChildOf(woodBase[0], right_ == 0 ? kLeftSpot : kRightSpot))
    if (GameObject* cutter = pers[0].Get())
      cutter->transform().SetPositionAndRotation(
          spot->transform().position(), Quaternion::Euler(0, right_ == 0 ? 90.0f : -90.0f, 0));
  // These are just targets; FollowCamera moves the camera towards them over the next frames.
  camSmooth = right_ == 0 ? kCamLeft : kCamRight;
  camRotSmooth = right_ == 0 ? 30.0f : -30.0f;
  if (Animator* anim = woodcutterAnim.Get()) anim->SetTrigger("chop");
  TreeChop();
}

// Chops the block at currentNumberOfBlocks. With 101 blocks, last is 100: the hundredth chop takes
// block 99, moves the counter to 100 and ends the duel, so the top block is not chopped.
void WoodSpawn::TreeChop() {
  if (treeCubes.empty()) return;
  if (SoundController2* bank = soundController2.Get()) {
    bank->SoundVolume(1);
    bank->PlaySound_Stuk();
  }
  if (DuelsInterface* scores = duelsInterface.Get()) scores->SetScore(1);
  const int last = static_cast<int>(treeCubes.size()) - 1;
  const int chopped = std::clamp(currentNumberOfBlocks, 0, last);
  if (GameObject* block = treeCubes[static_cast<size_t>(chopped)].Get()) Chips(*block);
  // Publishes the index of the chopped block, not the number of chops, because the receivers look
  // that block up in their own copy of the tree.
  myCustomProperties = {{PlayerKeys::kCurrentNumberOfCube, net::Value(int32_t{chopped})},
                        {PlayerKeys::kRight, net::Value(int32_t{right_})}};
  if (auto* session = net::NetworkSession::Of(app()))
    session->client().SetLocalPlayerProperties(myCustomProperties);
  // The counter moves on before DownTree runs, since DownTree lowers from the counter's value at
  // that time. The chopped block stays below with its chips.
  currentNumberOfBlocks = std::min(chopped + 1, last);
  Invoke("DownTree", kDownDelay);
  if (currentNumberOfBlocks == last) {
    if (DuelsInterface* scores = duelsInterface.Get()) scores->SendFinishMessage();
    // From here on EndGame1 returns at once, so a branch coming down after the last chop cannot
    // turn the finish into a knock-out.
    isControl = false;
  }
}

// The chopped block stays where it was with its log gone, showing a heap of chips.
void WoodSpawn::Chips(GameObject& block) {
  // Log, knot and moss. A branch and its end trigger go with the log, so a chopped block can no
  // longer knock the woodcutter out.
  for (size_t c : {size_t{0}, size_t{3}, size_t{4}})
    if (c < block.childCount()) block.GetChild(c)->SetActive(false);
  if (block.childCount() < 3) return;
  Random& random = app().random();
  GameObject* chips = block.GetChild(random.Range(0, 2) == 0 ? 1 : 2);
  const float s = random.Range(kChipsMinScale, kChipsMaxScale);
  chips->transform().SetLocalScale({s, s, s});
  chips->SetActive(true);
}

void WoodSpawn::DownTree() { LowerFrom(treeCubes, currentNumberOfBlocks); }

// Moves the blocks from this index upwards down by one rise and leaves those below it alone. A
// negative start counts as 0, and one past the end moves nothing.
void WoodSpawn::LowerFrom(std::vector<ObjectRef<GameObject>>& tree, int from) {
  for (size_t k = static_cast<size_t>(std::max(from, 0)); k < tree.size(); ++k)
    if (GameObject* block = tree[k].Get())
      block->transform().SetPosition(block->transform().position() -
                                     Vector3{0, WoodTree::kBlockRise, 0});
}

void WoodSpawn::EndGame1() {
  if (!isControl) return;  // finished already: the top reached or knocked out before
  isControl = false;
  if (!pers.empty()) {
    Show(ChildOf(pers[0], kModel), false);
    Show(ChildOf(pers[0], kKnockedOutDisplay), true);
  }
  if (SoundController2* bank = soundController2.Get()) bank->SoundBoom();
  // The knock-out travels in the same property as the chops, as kKnockedOut in place of a block
  // index; RemoteChop tells the two apart.
  if (auto* session = net::NetworkSession::Of(app()))
    session->client().SetLocalPlayerProperties(
        {{PlayerKeys::kCurrentNumberOfCube, net::Value(int32_t{WoodTree::kKnockedOut})}});
  if (DuelsInterface* scores = duelsInterface.Get()) scores->SendFinishMessage();
}

void WoodSpawn::FollowCamera(float dt) {
  GameObject* camera = cam.Get();
  if (!camera) return;
  Transform& t = camera->transform();
  // LerpAngle goes the shorter way round, so changing sides between 30 and -30 turns through 60
  // degrees. Clamp01 stops a long frame from overshooting: at 0.02 s the yaw covers 0.16 of what
  // is left, from 0.125 s on all of it.
  const float yaw =
      Mathf::LerpAngle(t.eulerAngles().y, camRotSmooth, Mathf::Clamp01(kCamTurnRate * dt));
  t.SetRotation(Quaternion::Euler(0, yaw, 0));
  t.SetPosition(Vector3::Lerp(t.position(), camSmooth, Mathf::Clamp01(kCamMoveRate * dt)));
}

void WoodSpawn::OnPlayerPropertiesChanged(const net::Player& player,
                                          const net::PropertyMap& changed, uint32_t /*writer*/) {
  // TreeChop and EndGame1 have already applied the local player's own changes, so replaying them
  // here would do the work twice.
  if (player.isLocal) return;
  const auto found = std::find(players1.begin(), players1.end(), player.number);
  if (found == players1.end()) return;
  const size_t slot = static_cast<size_t>(found - players1.begin());
  if (slot == 0 || slot >= kSlots) return;
  // The side comes before the chop, so the woodcutter already stands in the right place when its
  // chop animation starts.
  if (FindValue(changed, PlayerKeys::kRight))
    RemoteSide(slot, IntOr(changed, PlayerKeys::kRight, 0));
  if (!FindValue(changed, PlayerKeys::kCurrentNumberOfCube)) return;
  const int treeSize = static_cast<int>(trees[slot]->size());
  // A value that is not a number falls back to kKnockedOut - 1, so it cannot be taken for a
  // knock-out. RemoteChop uses the result as an index without a check of its own and depends on
  // this one.
  const auto cube = WoodTree::CheckedCube(
      app().log(), player.nickname,
      IntOr(changed, PlayerKeys::kCurrentNumberOfCube, WoodTree::kKnockedOut - 1), treeSize);
  if (!cube) {
    ++droppedPeerValues;
    return;
  }
  RemoteChop(slot, *cube);
}

void WoodSpawn::RemoteChop(size_t slot, int cube) {
  SoundController2* bank = soundController2.Get();
  // A knock-out hides the whole woodcutter and leaves its tree standing as it is.
  if (cube == WoodTree::kKnockedOut) {
    if (slot < pers.size()) Show(pers[slot].Get(), false);
    if (bank) bank->SoundBoom();
    return;
  }
  std::vector<ObjectRef<GameObject>>& tree = *trees[slot];
  GameObject* block = tree[static_cast<size_t>(cube)].Get();
  // The same chop heard twice (every write is delivered, changed or not) lowers the tree once.
  if (!block || !block->activeSelf()) return;
  // The whole block goes, without chips, and being inactive is also the mark that this chop has
  // been applied.
  block->SetActive(false);
  if (slot < pers.size()) FireChop(ChildOf(pers[slot], kModel));
  if (bank) {
    bank->SoundVolume(kRemoteChopVolume);
    bank->PlaySound_Stuk();
  }
  // Starts at the chopped block itself, which is hidden by now, so moving it along makes no
  // visible difference.
  LowerFrom(tree, cube);
}

void WoodSpawn::RemoteSide(size_t slot, int right) {
  if (slot >= pers.size() || slot >= woodBase.size()) return;
  GameObject* cutter = pers[slot].Get();
  GameObject* foot = woodBase[slot].Get();
  if (!cutter || !foot) return;
  // Odd is right and even is left, and comparing with 0 covers negative values too. For slot 1,
  // whose foot is at x 2.2, right gives 2.909 and left 1.491.
  const bool odd = right % 2 != 0;
  Vector3 at = cutter->transform().position();
  at.x = foot->transform().position().x + (odd ? kSpotOffset : -kSpotOffset);
  cutter->transform().SetPositionAndRotation(at, Quaternion::Euler(0, odd ? -90.0f : 90.0f, 0));
}

// Before the first OnEnable the list of trees is empty and this does nothing. The vectors are
// emptied but kept, as the pointers in trees go on being used.
void WoodSpawn::ClearTrees() {
  for (std::vector<ObjectRef<GameObject>>* tree : trees) {
    for (const ObjectRef<GameObject>& block : *tree)
      if (GameObject* o = block.Get()) app().Destroy(o);
    tree->clear();
  }
}

const OperationTable* WoodSpawn::Operations() const {
  // Built on the first call and shared by all instances, so it holds member pointers and nothing
  // tied to one object.
  static const OperationTable table{
      OperationTable::Op("TreeChop", &WoodSpawn::TreeChop),
      OperationTable::Op("DownTree", &WoodSpawn::DownTree),
      OperationTable::Op("EndGame1", &WoodSpawn::EndGame1),
      OperationTable::Op("SpawnAllPlayersCubes2", &WoodSpawn::SpawnAllPlayersCubes2)};
  return &table;
}

}  // namespace romp::game
