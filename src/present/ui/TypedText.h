#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace romp {

// Text the player typed since the last frame (UTF-8), per app. A window backend or a test
// feeds it; the focused input field takes it. Editing keys (Backspace, Return, Escape) come
// through Input's keys.
class TypedText {
 public:
  void Feed(std::string_view utf8) { pending_.append(utf8); }
  // Hands the pending text over and clears it.
  std::string Take() { return std::exchange(pending_, std::string()); }
  bool empty() const { return pending_.empty(); }

 private:
  std::string pending_;
};

}  // namespace romp
