#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
class Text;
}  // namespace romp

namespace romp::game {

// What the player sees while a full-screen advert is up. The advertising service only reports
// that an advert is on screen; this card covers the game for as long as it is, counts down to
// its end and offers the close button. It rides on the run's advert object, so it lives as long.
class AdvertScreen : public Component {
 public:
  ObjectRef<GameObject> panel;   // the card over the whole screen; shown only during an advert
  ObjectRef<Text> countdown;     // "Closes in N s"

  void Close();  // the card's close button

  void Update() override;
  const OperationTable* Operations() const override;

 private:
  bool shown_ = false;
  double shownAt_ = 0;
};

}  // namespace romp::game
