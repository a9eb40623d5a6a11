/*
 * Plays by tapping the left or right half of the screen at random short intervals. Frame waits
 * until the spawn is under control, the duel is in play and the pause has run out; BranchSideOf
 * then reads the coming block and ChooseSide answers with a side. That side is kept in lastSide_,
 * which the next branchless block starts from.
 */
#include "game/bots/duels/WoodBot.h"

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "game/bots/BotApp.h"
#include "game/core/Tags.h"
#include "game/duels/DuelLookups.h"
#include "game/duels/wood/WoodSpawn.h"
#include "physics/BoxCollider.h"

namespace romp::game {

WoodBot::WoodBot(uint64_t seed) : random_(seed) { lastSide_ = random_.Range(0, 2); }

int WoodBot::BranchSideOf(const WoodSpawn& spawn, int index) {
  if (index < 0 || static_cast<size_t>(index) >= spawn.treeCubes.size() || spawn.woodBase.empty())
    return 0;
  const GameObject* block = spawn.treeCubes[static_cast<size_t>(index)].Get();
  const GameObject* foot = spawn.woodBase[0].Get();
  if (!block || !foot) return 0;
  // The foot of the trunk is the dividing line: a tagged collider left of its x gives -1,
  // otherwise 1.
  const float middle = foot->transform().position().x;
  for (const BoxCollider* box : block->GetComponentsInChildren<BoxCollider>())
    if (box->gameObject().CompareTag(Tags::kEnd))
      return box->gameObject().transform().position().x < middle ? -1 : 1;
  return 0;
}

int WoodBot::ChooseSide(int nextBranch) {
  // The two scales differ: branch -1 (left) gives side 1 (right), and branch 1 gives side 0.
  if (nextBranch < 0) return 1;
  if (nextBranch > 0) return 0;
  // Nothing coming: stay where it stands, now and then cross over like a player would.
  if (random_.Range(0, 6) == 0) lastSide_ = 1 - lastSide_;
  return lastSide_;
}

void WoodBot::Frame(App& app, GameObject& block) {
  auto* spawn = block.GetComponentInChildren<WoodSpawn>();
  if (!spawn || !spawn->isControl || !DuelLookups::InPlay(app)) return;
  const double now = app.time().unscaledTime();
  if (now < nextChopAt_) return;
  nextChopAt_ = now + random_.Range(kMinPause, kMaxPause);
  // An index past the top of the tree reads as no branch.
  lastSide_ = ChooseSide(BranchSideOf(*spawn, spawn->currentNumberOfBlocks + 1));
  const float w = static_cast<float>(app.screen().width());
  const float h = static_cast<float>(app.screen().height());
  Input& input = app.input();
  input.FeedMousePosition({lastSide_ == 0 ? w * 0.25f : w * 0.75f, h * 0.4f});
  bot::Tap(input);
  ++chops_;
}

void WoodBot::Release(App& app) {
  (void)app;
  // Lets the next Frame in play chop without waiting out an old pause.
  nextChopAt_ = 0;
}

}  // namespace romp::game
