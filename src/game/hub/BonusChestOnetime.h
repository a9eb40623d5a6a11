#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class Animator;
class WorldLabel;
}  // namespace romp

namespace romp::game {

class InitializationObjects;

// A chest that pays its coins once per device: the walking character opens it by stepping into
// its trigger (tag "ChestOneTime"). Opened once, it shows open in every later visit, after a
// restart too, and never pays again. Sits on the trigger object; any scene may place one.
class BonusChestOnetime : public Component {
 public:
  ObjectRef<Animator> chestAnim;  // bool "open"
  // The chest's own name, set per chest in the scene; stored under StoredKey(chestName).
  std::string chestName = "ooo";
  int raward = 1;                                          // coins inside
  ObjectRef<InitializationObjects> initializationObjects;  // found in the scene when left empty
  ObjectRef<WorldLabel> textInsideChest;  // shows the reward once opened; may be empty

  // The profile key a chest name is kept under: prefixed, so a scene's name cannot clash with
  // the game's own keys.
  static std::string StoredKey(const std::string& chestName);
  bool IsOpened();

  void OpenChest();

  void Awake() override;
  void OnEnable() override;
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
