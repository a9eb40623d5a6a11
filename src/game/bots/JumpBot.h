#pragma once

#include <optional>
#include <vector>

#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"
#include "game/bots/BotApp.h"
#include "game/bots/LevelBot.h"

namespace romp {
class Collider;
}

namespace romp::game {

// Climbs the jump tower like a desktop player: it looks around the character with vertical
// rays across the tower (what stands there, how high its top is, where saws sit), picks the
// next block above within a jump, walks with A/D to a spot on its block clear of that block's
// underside, clicks to jump, and once above the block's top steers onto its safe part (away
// from saws). Riding a moving block needs nothing: the block carries the character.
class JumpBot : public LevelBot {
 public:
  // What one vertical ray saw at a z across the tower.
  struct Column {
    float z = 0;
    std::vector<std::pair<Collider*, float>> solids;  // collider and its top here
    std::vector<float> traps;                         // heights where a "trap" was met
  };
  // A block as the rays see it: its top and the z range its top covers.
  struct Seen {
    Collider* collider = nullptr;
    float top = 0;
    float zMin = 0, zMax = 0;
    // The stretch clear of saws nearest the character, and its middle; none when saws cover
    // it all.
    float safeMin = 0, safeMax = 0;
    std::optional<float> landZ;
  };

  void Frame(App& app, GameObject& character) override;
  void Release(App& app) override;

  int jumpsPressed() const { return jumpsPressed_; }

  // The tower around a point: columns from above the point down past its feet.
  static std::vector<Column> Look(App& app, const Vector3& feet, const Collider* own);
  // A collider's stretch among the columns, and where to land on it coming from `nearZ`.
  static std::optional<Seen> Find(const std::vector<Column>& columns, const Collider* collider,
                                  float nearZ);
  // The lowest block whose top is within a jump above the feet.
  static std::optional<Seen> NextAbove(const std::vector<Column>& columns, float feetY,
                                       float nearZ);

 private:
  // Where on the current block to take off: as near the target as its underside allows.
  static float LaunchZ(const Seen& ground, const Seen& target, float from);
  void SteerTo(App& app, float z, float target, float deadband);
  Collider* GroundUnder(App& app, const Vector3& feet, const Collider* own) const;

  bot::HeldKeys keys_;
  ObjectRef<Collider> target_;
  float sinceTap_ = 1;
  int jumpsPressed_ = 0;
};

}  // namespace romp::game
