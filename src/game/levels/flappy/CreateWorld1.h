#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Vector3.h"

namespace romp {
class GameObject;
class Random;
}  // namespace romp

namespace romp::game {

// The "Fly" course generator (one per scene). The host lays 50 obstacles along +z at set-up
// as room objects, so every client has the same course; four gap obstacles first, then gap or
// long obstacles at random, each gap's height drawn away from the last one. As the leading
// flyer nears the end of what is laid, the host lays more, a few at a time, so the course
// lasts the level's whole clock. A player who becomes the host takes over where the course
// ends.
class CreateWorld1 : public Component {
 public:
  static constexpr int kFirstObstacles = 50;
  static constexpr int kFirstGapObstacles = 4;
  static constexpr float kGapStep = 10;
  static constexpr float kLongStep = 20;
  static constexpr float kAfterLong = 10;
  static constexpr float kLowestGap = -4.5f;
  static constexpr float kHighestGap = -0.5f;
  static constexpr float kLongHeight = -2;
  static constexpr float kRedrawNear = 1;         // a height this close to the last is drawn again
  static constexpr float kLastRedrawNear = 0.5f;  // ... and once more if still this close
  static constexpr int kGateOffInTen = 2;         // chance in ten that a gate pays nothing
  // The host keeps this much course laid ahead of the leading flyer.
  static constexpr float kLayAhead = 160;
  // Never more than this many obstacles in a level (300 s at the flyers' pace is ~110).
  static constexpr int kMostObstacles = 240;

  // One obstacle to lay: which template, where, its kind and the gates that pay nothing.
  struct Placement {
    std::string templateName;
    Vector3 position;
    int kind = 0;
    uint32_t gateMask = 0;
  };

  std::vector<std::string> pregrada_easy;  // the three gap obstacles
  std::vector<std::string> pregradi_20m;   // the long obstacles
  Vector3 pos{0, -3, -5};
  float oldd = 0;
  int rand_vibora = 0;
  int rand_vibora_old = 0;
  int cube_col = 0;

  // Host only, once: the first 50 obstacles.
  void SpawnWorld();
  // The next obstacle by the course's rules; moves the generator on.
  Placement NextObstacle(Random& random);
  // The gates of a template switched off by a draw of 2 in 10 each (bit i: gate i).
  static uint32_t DrawGateMask(Random& random, int gates);
  // Switches off the "score" gates of the block whose bits are set; returns how many.
  static int ScoreDisabler(GameObject& block, uint32_t mask);
  // The furthest point along z any flyer has reached in this scene.
  float LeadingZ() const;

  void Start() override;
  void Update() override;
  const OperationTable* Operations() const override;

 private:
  Placement spawnPregrad20m(Random& random);
  void Lay(const Placement& p);
  bool IsHost() const;
  // A new host takes the course's end from the obstacles there are.
  void TakeOver();

  bool laidHere_ = false;
};

}  // namespace romp::game
