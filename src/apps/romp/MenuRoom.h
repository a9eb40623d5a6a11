#pragma once

#include <string>
#include <utility>

namespace romp {
class App;

// --room NAME [--ready]: the start menu's "create room" pressed with NAME typed, once the menu
// is in the lobby (a room of that name that exists is joined), and with --ready the roster's
// Ready pressed as a guest. Two or three games started this way meet in one roster, which is
// how its picture is taken.
class MenuRoom {
 public:
  MenuRoom(std::string room, bool ready) : room_(std::move(room)), ready_(ready) {}
  void Frame(App& app);

 private:
  bool Ask(App& app);
  bool PressReady(App& app);
  std::string room_;
  bool ready_;
  bool asked_ = false;
  bool readied_ = false;
};

}  // namespace romp
