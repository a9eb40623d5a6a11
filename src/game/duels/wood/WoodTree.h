#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace romp {
class Log;
}

namespace romp::game {

// The shape of a wood duel tree and the checks on what peers say about theirs.
namespace WoodTree {

inline constexpr int kBlocks = 101;        // blocks per tree, bottom first
inline constexpr float kBlockRise = 0.4f;  // height of one block
inline constexpr int kKnockedOut = -1;     // "currentNumberOfCube" of a knocked-out player
// The pattern digits: plain trunk, and the two branch blocks.
inline constexpr char kTrunk = '0';
inline constexpr char kBranchLeft = '1';
inline constexpr char kBranchRight = '2';

// A "blocksNumbers" as a peer wrote it: exactly kBlocks digits of 0 to 2, or else a tree of
// plain trunk only (logged with `who`), so a damaged pattern can neither crash nor knock out.
std::string CheckedPattern(Log& log, std::string_view who, std::string_view pattern);

// A "currentNumberOfCube" from a peer: kKnockedOut, or a block index of a tree of `blocks`;
// none (logged) for anything else.
std::optional<int> CheckedCube(Log& log, std::string_view who, int cube, int blocks);

// The branch side of a pattern digit: -1 left, 1 right, 0 none.
int BranchSide(char digit);

}  // namespace WoodTree

}  // namespace romp::game
