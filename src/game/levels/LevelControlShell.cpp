/*
 * Routes a level character's per-frame control and revival to the controller of the scene's level,
 * and turns trigger contacts on the owner's copy into state changes or calls to the derived
 * shell's hooks. One table, indexed by level number, ties a level to its slot, class name and
 * control operation. Start fills empty slots from it, and later calls look the level up again
 * through the synchroniser. Controllers are called by operation name, so a missing one is skipped
 * silently.
 */
#include "game/levels/LevelControlShell.h"

#include <array>

#include "engine/App.h"
#include "game/core/Tags.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkView.h"
#include "physics/Collider.h"
#include "present/render/MeshRenderer.h"
#include "present/render/WorldLabel.h"

namespace romp::game {

namespace {

// Child of the character that holds the body model (the player states rely on the same).
constexpr size_t kModelChild = 2;

// The slot is a pointer to member, so one static table serves every shell; the object is supplied
// with this->* where the slot is used.
struct LevelEntry {
  ObjectRef<Component> LevelControlShell::*slot;
  std::string_view controllerClass;  // empty: the shell's own race controller
  std::string_view control;          // per-frame operation; empty: none
};

// Index = level number - 1.
const std::array<LevelEntry, 7>& Levels() {
  using S = LevelControlShell;
  static const std::array<LevelEntry, 7> levels{{
      {&S::flappySuperController, "FlappySuperController", "Control_Flappy"},
      {&S::zigZagController, "ZigZagController", "Control_Zigzag"},
      {&S::jumpZombieController, "JumpZombieController", "Control_Jump"},
      {&S::spiderController, "SpiderController", "ControlSpider"},
      {&S::reboundController, "ReboundController", "Control_Rebound"},
      {&S::betController, "", ""},
      {&S::islandController, "IslandController", "Island_Controll"},
  }};
  return levels;
}

// Level 3 gives index 2; level 0, which LevelNumber returns without a synchroniser, and level 8
// give null.
const LevelEntry* EntryOf(int level) {
  if (level < 1 || level > static_cast<int>(Levels().size())) return nullptr;
  return &Levels()[static_cast<size_t>(level - 1)];
}

}  // namespace

std::string_view LevelControlShell::ControlOperation(int level) {
  const LevelEntry* e = EntryOf(level);
  return e ? e->control : std::string_view{};
}

int LevelControlShell::LevelNumber() const {
  const SyncScreept1* sync = syncScreept1.Get();
  return sync ? sync->levelId : 0;
}

Component* LevelControlShell::ControllerOf(int level) const {
  const LevelEntry* e = EntryOf(level);
  return e ? (this->*(e->slot)).Get() : nullptr;
}

bool LevelControlShell::IsMine() const {
  const net::NetworkView* v = view.Get();
  return v && v->isMine();
}

void LevelControlShell::Start() {
  for (const LevelEntry& e : Levels()) {
    ObjectRef<Component>& slot = this->*(e.slot);
    if (slot) continue;
    std::string_view wanted = e.controllerClass.empty() ? RaceControllerClass() : e.controllerClass;
    // There is no break: with two components of the wanted class, the later one stays in the slot.
    // The shell itself and components being destroyed are passed over.
    for (const auto& c : gameObject().components())
      if (c.get() != this && !c->IsDestroying() && c->TypeName() == wanted) slot = c.get();
  }
  if (!syncScreept1) syncScreept1 = app().scenes().FindObjectOfType<SyncScreept1>();
  if (!view) view = GetComponent<net::NetworkView>();
  if (!nickText) nickText = gameObject().GetComponentInChildren<WorldLabel>(true);

  // Relies on the view resolved above. Without one the character counts as someone else's, and its
  // label keeps the text it had.
  if (!IsMine()) {
    if (WorldLabel* label = nickText.Get(); label && view) label->SetText(view->ownerNickname());
    return;
  }
  // One's own character: outlined so it stands out in the crowd, and no name over it.
  if (useOutline && gameObject().childCount() > kModelChild)
    for (MeshRenderer* mesh :
         gameObject().GetChild(kModelChild)->GetComponentsInChildren<MeshRenderer>(true))
      mesh->SetOutline(true);
  if (WorldLabel* label = nickText.Get()) label->gameObject().SetActive(false);
}

// Does nothing for an empty name, an unknown level, an empty slot or a controller that lacks the
// operation.
void LevelControlShell::CallOnLevelController(std::string_view operation) {
  if (operation.empty()) return;
  if (Component* controller = ControllerOf(LevelNumber());
      controller && controller->HasOperation(operation))
    controller->CallOperation(operation);
}

void LevelControlShell::MyControl() { CallOnLevelController(ControlOperation(LevelNumber())); }

void LevelControlShell::ResetPosition() {
  TriggersActivateInDeath();
  CallOnLevelController("ResetP");
}

// Gates destroyed in the meantime resolve to null and are skipped. Clearing the list makes a
// repeated call do nothing.
void LevelControlShell::TriggersActivateInDeath() {
  for (const ObjectRef<GameObject>& gate : triggers)
    if (GameObject* g = gate.Get()) g->SetActive(true);
  triggers.clear();
}

// The list is what brings a gate back, so one switched off without being recorded here would not
// be restored by ResetPosition.
void LevelControlShell::TakeGate(GameObject& gate) {
  triggers.emplace_back(&gate);
  gate.SetActive(false);
}

void LevelControlShell::OnTriggerEnter(Collider& other) {
  if (!IsMine()) return;
  GameObject& touched = other.gameObject();
  if (touched.CompareTag(Tags::kEnd)) {
    SetPlayerState(kKilled);
  } else if (touched.CompareTag(Tags::kScore)) {
    OnScoreGate(touched);
  } else if (touched.CompareTag(Tags::kTrap)) {
    // A trap on layer 6 gives state 4, one on another layer state 2.
    SetPlayerState(touched.layer() == kFallTrapLayer ? kFallen : kKilled);
  } else {
    OnOtherContact(touched);
  }
}

const OperationTable* LevelControlShell::Operations() const {
  using T = LevelControlShell;
  static const OperationTable table{
      OperationTable::Op("MyControl", &T::MyControl),
      OperationTable::Op("ResetPosition", &T::ResetPosition),
      OperationTable::Op("TriggersActivateInDeath", &T::TriggersActivateInDeath),
  };
  return &table;
}

}  // namespace romp::game
