#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ObjectRef.h"
#include "present/audio/AudioClip.h"

namespace romp {
class App;
class AudioSource;
class GameObject;
class ParticleEffect;
class Text;
}  // namespace romp

namespace romp::net {
struct ClientRoom;
}

namespace romp::game {

// What the two podiums (the party's final results and the duels' finish room) share: the
// ranking, the placing of the characters on the steps and the fireworks. Both components keep
// their own fields; they hand them to these functions through a PodiumView.
inline constexpr int kPodiumPlaces = 4;

using PodiumModels = std::vector<ObjectRef<GameObject>>;  // entry k: the model of character k
using PodiumTexts = std::vector<ObjectRef<Text>>;

struct PodiumView {
  std::array<const PodiumModels*, kPodiumPlaces> models{};
  const PodiumTexts* names = nullptr;
  const PodiumTexts* values = nullptr;
};

// The room this client is in, or null (no session, or not in a room).
const net::ClientRoom* PodiumRoom(App& app);

// Fills both lists from the room's players in the room's own order (nickname, integer player
// property `key`, 0 when absent) and sorts them with the tables' sort (descending). `numbers`,
// when given, gets the players' numbers in the same order: two players may share a nickname,
// a number is theirs alone.
void RankPlayers(const net::ClientRoom& room, std::string_view key,
                 std::vector<std::string>& nicknames, std::vector<int>& scores,
                 std::vector<uint32_t>* numbers = nullptr);

// Which model of a place's array shows character `numberOfHero`: model 0 for numbers the array
// has no model for.
size_t PodiumModelIndex(int numberOfHero, size_t modelCount);

// Writes the places' names and values and puts each listed player's character on its step
// (matched by nickname), wearing the player's items, with its animator's "stop" off so it
// celebrates.
void MestaIgrokov(const PodiumView& podium, const std::vector<std::string>& nicknames,
                  const std::vector<int>& scores, const net::ClientRoom& room);

// One frame of fireworks: counts `randomski` down and, when it runs out, sets it again to a
// random 0.2 to 0.8 s, starts one random firework and plays `clip` once.
void FireworksStep(App& app, float& randomski, const std::vector<ObjectRef<ParticleEffect>>& saluts,
                   const ObjectRef<AudioSource>& sourceAudio, const AudioClipPtr& clip);

}  // namespace romp::game
