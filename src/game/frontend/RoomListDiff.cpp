/*
 * Compares the shown rooms with a new full list by name, using lookup tables so that neither list
 * is searched repeatedly. With A and B shown, an update of changed B, C, C gives gone A, changed
 * B, added C and dropped 1.
 */
#include "game/frontend/RoomListDiff.h"

#include <map>
#include <set>

namespace romp::game {

RoomListChanges DiffRoomList(const std::vector<net::RoomListEntry>& shown,
                             const std::vector<net::RoomListEntry>& update) {
  RoomListChanges changes;
  // The first entry of a name counts; a peer-made list could repeat one.
  std::map<std::string, const net::RoomListEntry*, std::less<>> listed;
  for (const net::RoomListEntry& entry : update) {
    if (entry.name.empty() || !listed.emplace(entry.name, &entry).second) ++changes.dropped;
  }
  std::set<std::string, std::less<>> shownNames;
  for (const net::RoomListEntry& row : shown) {
    shownNames.insert(row.name);
    auto it = listed.find(row.name);
    if (it == listed.end()) {
      changes.gone.push_back(row.name);
    } else if (!(*it->second == row)) {
      changes.changed.push_back(*it->second);
    }
  }
  for (const net::RoomListEntry& entry : update) {
    auto it = listed.find(entry.name);
    // Comparing addresses, not contents, tells a repeated name's first entry from its later
    // copies.
    if (it == listed.end() || it->second != &entry) continue;  // dropped
    if (!shownNames.count(entry.name)) changes.added.push_back(entry);
  }
  return changes;
}

}  // namespace romp::game
