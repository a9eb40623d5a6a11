#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
class Text;
}  // namespace romp

namespace romp::game {

// A one-line message on a backing panel that tells the player what the game is doing on its
// own: a connection being restored, a game that could not be started. It sits on an object that
// stays active (a hidden panel's components get no frames) and shows or hides the panel.
class StatusNotice : public Component {
 public:
  // Seconds a message that only reports something stays up.
  static constexpr float kBriefSeconds = 3;

  ObjectRef<GameObject> panel;  // the backing panel, shown with a message
  ObjectRef<Text> text;         // the message line on it

  // seconds <= 0: the message stays until the next one or Hide.
  void Show(const std::string& message, float seconds = 0);
  void Hide();
  bool IsShown() const;
  const std::string& message() const { return message_; }

  void Update() override;

 private:
  std::string message_;
  float remaining_ = 0;  // 0: no time limit
};

}  // namespace romp::game
