#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class App;
class GameObject;
class Transform;
}  // namespace romp

namespace romp::game {

// Shows a screen panel while the local player's character stands within `distance` of a
// spot: the item stands' buttons come up as the player walks up to a stand.
class ShowWhenClose : public Component {
 public:
  ObjectRef<Transform> spot;
  ObjectRef<GameObject> panel;
  float distance = 2.3f;

  // This client's own walking character in the scene, or null before it exists.
  static Transform* OwnWalker(App& app);

  void Update() override;

 private:
  ObjectRef<Transform> walker_;
};

}  // namespace romp::game
