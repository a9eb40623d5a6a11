#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "present/ui/UiTypes.h"

namespace romp {
class Image;
class Transform;
}  // namespace romp

namespace romp::game {

// The older character carousel: a horizontal drag (or the arrow keys, a step each) walks
// through the characters standing in a row; the chosen one steps forward with its neighbours
// half way, its icon shows, and the camera follows. Nothing is stored: it only shows.
class PersSelect : public Component {
 public:
  static constexpr float kDragRate = 0.003f;  // pointer pixels to character widths
  static constexpr float kChosenZ = -1.2f;
  static constexpr float kNeighbourZ = -0.6f;

  std::vector<ObjectRef<Transform>> personages;  // one per character, in a row along x
  ObjectRef<Transform> camera1;
  ObjectRef<Transform> podiumFirst;  // stands in for the left neighbour of the first
  ObjectRef<Transform> podiumLast;   // and the right neighbour of the last
  ObjectRef<Image> iconHero;
  std::vector<Sprite> icons;  // one per character
  int currentNumberPers = 0;
  float cameraDeltaPosition = 0;
  float floatNumberPers = 0;  // the drag gathered since the last step, in character widths
  float oldMousePos = 0;

  // One drag step: gathers `step` widths; past one whole width the selection moves by one
  // (left for a drag to the right) and the gathering starts over. Returns the new selection.
  static int Drag(int current, float& gathered, float step, int count);
  // On release: a residual past half a width moves the selection by one.
  static int Release(int current, float gathered, int count);

  void Update() override;

 private:
  void ReadPointer();
  void PlaceModels();
  void FollowWithCamera();
};

}  // namespace romp::game
