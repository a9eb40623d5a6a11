#pragma once

#include <string>
#include <string_view>

namespace romp::game {

// One entry of the networked template registry: a template and the path under which the
// multiplayer service creates it on every client.
class NetworkedShablon {
 public:
  NetworkedShablon(std::string shablon, std::string_view path)
      : Shablon(std::move(shablon)), Path(ReturnShablonPathModified(path)) {}

  std::string Shablon;  // the template's own name
  std::string Path;     // its creation path; empty when the stored path names no such folder

  // A template stored under a "resources" folder (any case) is created by its path relative to
  // that folder, without the extension: "Assets/Resources/Net/Cube.prefab" → "Net/Cube".
  // A path without that folder gives "".
  static std::string ReturnShablonPathModified(std::string_view path);
};

}  // namespace romp::game
