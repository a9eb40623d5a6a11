#include "game/online/NetworkedShablon.h"

#include <algorithm>
#include <cctype>

namespace romp::game {

std::string NetworkedShablon::ReturnShablonPathModified(std::string_view path) {
  std::string lower(path);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const size_t found = lower.find("resources");
  if (found == std::string::npos) return "";
  // "resources" and the separator after it.
  const size_t start = found + 10;
  if (start >= path.size()) return "";
  std::string_view rest = path.substr(start);
  // The extension is the last dot of the file name, not a dot in a folder above it.
  const size_t slash = rest.find_last_of("/\\");
  const size_t dot = rest.find_last_of('.');
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
    rest = rest.substr(0, dot);
  return std::string(rest);
}

}  // namespace romp::game
