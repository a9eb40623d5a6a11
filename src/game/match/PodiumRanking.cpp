/*
 * Ranks a room's players by a chosen property, stands their characters on the podium steps and
 * times the fireworks. RankPlayers fills parallel lists, which MestaIgrokov then takes to write
 * the texts and to pick and dress a model for each listed player. Nothing is kept here between
 * calls: the lists, the podium's references and the firework timer belong to the caller.
 */
#include "game/match/PodiumRanking.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/core/WornItemsHook.h"
#include "game/match/PlayersScore.h"
#include "game/match/Sortirovka.h"
#include "net/client/ClientRoom.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioSource.h"
#include "present/render/ParticleEffect.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

constexpr float kFireworkMin = 0.2f;
constexpr float kFireworkMax = 0.8f;

// A missing text array, a place past its end and an empty reference all give null, so podiums with
// fewer labels work too.
Text* TextAt(const PodiumTexts* texts, size_t i) {
  return texts && i < texts->size() ? (*texts)[i].Get() : nullptr;
}

void Write(const PodiumTexts* texts, size_t i, const std::string& s) {
  if (Text* t = TextAt(texts, i)) t->SetText(s);
}

void PutCharacterOnStep(const PodiumModels& models, const net::Player& player) {
  const int numberOfHero = PlayerInt(player, PlayerKeys::kNumberOfHero);
  if (models.empty()) return;
  // The whole step is cleared first, so a repeated call with another player leaves one model
  // showing, not two.
  for (const auto& m : models)
    if (GameObject* o = m.Get()) o->SetActive(false);
  GameObject* shown = models[PodiumModelIndex(numberOfHero, models.size())].Get();
  if (!shown) return;
  shown->SetActive(true);
  if (auto* animator = shown->GetComponent<Animator>()) animator->SetBool("stop", false);
  if (auto* items = shown->GetComponentInChildren<WornItemsHook>(true))
    items->ApplyItems(PlayerInt(player, PlayerKeys::kHeroHeadItem),
                      PlayerInt(player, PlayerKeys::kHeroFaceItem),
                      PlayerInt(player, PlayerKeys::kHeroBackItem));
}

}  // namespace

const net::ClientRoom* PodiumRoom(App& app) { return CurrentRoom(app); }

void RankPlayers(const net::ClientRoom& room, std::string_view key,
                 std::vector<std::string>& nicknames, std::vector<int>& scores,
                 std::vector<uint32_t>* numbers) {
  nicknames.clear();
  scores.clear();
  std::vector<uint32_t> order;
  // PlayerInt wants a null-terminated string, which a string_view does not promise, hence the
  // copy.
  const std::string k(key);
  for (const auto& [number, player] : room.players) {
    nicknames.push_back(player.nickname);
    scores.push_back(PlayerInt(player, k.c_str()));
    order.push_back(number);
  }
  // The player numbers are sorted along with the scores, so numbers[i] still belongs to
  // nicknames[i].
  Sortirovka(scores, nicknames, order);
  if (numbers) *numbers = std::move(order);
}

// The number comes from a player property, so it may not fit this podium: with 5 models, 4 gives
// 4, while 5 and -1 give 0. An empty list gives 0 too, so callers must rule that out before
// indexing.
size_t PodiumModelIndex(int numberOfHero, size_t modelCount) {
  return numberOfHero >= 0 && static_cast<size_t>(numberOfHero) < modelCount
             ? static_cast<size_t>(numberOfHero)
             : 0;
}

void MestaIgrokov(const PodiumView& podium, const std::vector<std::string>& nicknames,
                  const std::vector<int>& scores, const net::ClientRoom& room) {
  // Bounded by both lists as well as the steps: two players fill places 0 and 1, and further steps
  // are left as they are.
  const size_t listed = std::min({nicknames.size(), scores.size(), size_t{kPodiumPlaces}});
  for (size_t p = 0; p < listed; ++p) {
    Write(podium.names, p, nicknames[p]);
    Write(podium.values, p, std::to_string(scores[p]));
    // Place 1 is always on show; the lower steps' values appear only when someone stands there.
    if (p > 0)
      if (Text* value = TextAt(podium.values, p)) value->gameObject().SetActive(true);
  }
  // The lists hold names and scores only, so the room is searched by nickname for the player whose
  // hero and items are needed.
  for (const auto& [number, player] : room.players)
    for (size_t p = 0; p < listed; ++p)
      if (nicknames[p] == player.nickname && podium.models[p])
        PutCharacterOnStep(*podium.models[p], player);
}

void FireworksStep(App& app, float& randomski, const std::vector<ObjectRef<ParticleEffect>>& saluts,
                   const ObjectRef<AudioSource>& sourceAudio, const AudioClipPtr& clip) {
  // The caller keeps this timer between frames. Starting at 0, it fires on the first frame with
  // any elapsed time, then waits a new random 0.2 to 0.8 seconds.
  randomski -= app.time().deltaTime();
  if (randomski >= 0) return;
  randomski = app.random().Range(kFireworkMin, kFireworkMax);
  // Empty references are dropped before the draw, so it cannot land on one and waste the turn. The
  // sound does not depend on an effect being found.
  std::vector<ParticleEffect*> live;
  for (const auto& s : saluts)
    if (ParticleEffect* p = s.Get()) live.push_back(p);
  if (!live.empty())
    live[static_cast<size_t>(app.random().Range(0, static_cast<int>(live.size())))]->Play();
  if (AudioSource* source = sourceAudio.Get())
    if (clip) source->PlayOneShot(clip);
}

}  // namespace romp::game
