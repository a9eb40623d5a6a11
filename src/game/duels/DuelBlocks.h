#pragma once

#include <vector>

namespace romp {
class App;
}

namespace romp::game {

struct DuelSceneParts;

// The duels of the duels scene, in the order the digits of "Block" index them. Each duel plugs
// in here with one row; its builder fills the duel's root with the arena, its pieces and its
// components.
struct DuelBlockEntry {
  const char* rootName;  // the name of the duel's root object
  const char* nameKey;   // the text key of the duel's display name
  int levelTime;         // seconds of play
  void (*build)(DuelSceneParts&);
};
const std::vector<DuelBlockEntry>& DuelBlocks();

// Registers the networked templates of every duel (characters, boats, tentacles, ...), so each
// client can make what the others create.
void RegisterDuelTemplates(App& app);

}  // namespace romp::game
