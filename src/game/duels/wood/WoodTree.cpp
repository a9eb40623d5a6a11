/*
 * Screens the tree pattern and block numbers that peers send, so that a bad one is logged and
 * replaced or dropped instead of reaching the duel.
 */
#include "game/duels/wood/WoodTree.h"

#include <algorithm>

#include "engine/Log.h"

namespace romp::game::WoodTree {

std::string CheckedPattern(Log& log, std::string_view who, std::string_view pattern) {
  // This is also true for an empty pattern, so the length test below is what rejects that.
  const bool digits = std::all_of(pattern.begin(), pattern.end(),
                                  [](char c) { return c >= kTrunk && c <= kBranchRight; });
  if (pattern.size() == static_cast<size_t>(kBlocks) && digits) return std::string(pattern);
  log.Warning("WoodSpawn: \"blocksNumbers\" of " + std::string(who) + " is not " +
              std::to_string(kBlocks) + " digits of 0 to 2 (" + std::to_string(pattern.size()) +
              " characters); its tree is plain trunk");
  return std::string(static_cast<size_t>(kBlocks), kTrunk);
}

std::optional<int> CheckedCube(Log& log, std::string_view who, int cube, int blocks) {
  // With 101 blocks, -1 and 0 to 100 pass, while -2 and 101 are logged and dropped.
  if (cube == kKnockedOut || (cube >= 0 && cube < blocks)) return cube;
  log.Warning("WoodSpawn: \"currentNumberOfCube\" " + std::to_string(cube) + " of " +
              std::string(who) + " is outside its tree of " + std::to_string(blocks) +
              " blocks; ignored");
  return std::nullopt;
}

int BranchSide(char digit) {
  if (digit == kBranchLeft) return -1;
  if (digit == kBranchRight) return 1;
  return 0;
}

}  // namespace romp::game::WoodTree
