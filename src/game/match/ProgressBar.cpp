/*
 * Turns distances along a chain of checkpoint flags into positions on a 500 unit bar, for the
 * stored progress, the local marker and the other players' markers. Start caches the flag
 * positions, the course length and the marker parts that the later calls read, so it has to run
 * first. The local marker's way leads from a world position through DistanceToFlag and BarPosition
 * to the screen and, throttled, into the kScalePos player property. The others' markers go the
 * opposite way: IconsInStart reads that property from the room and places them.
 */
#include "game/match/ProgressBar.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/math/Mathf.h"
#include "game/core/NetworkKeys.h"
#include "game/match/PodiumRanking.h"
#include "net/sync/NetworkSession.h"
#include "present/audio/AudioSource.h"
#include "present/render/ParticleEffect.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

net::Client* ClientOf(App& app) {
  auto* session = net::NetworkSession::Of(app);
  return session ? &session->client() : nullptr;
}

// A player who has not set the key counts as 0, which means the first icon and the start of the
// bar.
int IntProperty(const net::PropertyMap& props, const char* key) {
  auto it = props.find(key);
  return it == props.end() ? 0 : it->second.AsInt(0);
}

}  // namespace

const OperationTable* ProgressBar::Operations() const {
  static const OperationTable table{
      OperationTable::Op("IconsInStart", &ProgressBar::IconsInStart),
      OperationTable::Op("SetPosScale", &ProgressBar::SetPosScale),
      OperationTable::Op("FinishLevel", &ProgressBar::FinishLevel),
  };
  return &table;
}

// The distance becomes a percentage of the course and then, times 5, bar units: 30 of 120 is 25
// percent, so 125. Distances beyond the full length stay at 500.
float ProgressBar::BarPosition(float distance, float full) {
  // The full length is 0 with fewer than three flags, and dividing by it must not happen.
  if (full <= 0) return 0;
  return Mathf::Clamp(distance / (full / 100.0f) * 5.0f, 0.0f, kBarLength);
}

// Both the cached flags and the points measured against them pass through here, so they lie in the
// same plane. The flags are flattened once in Start, so a later change of posyOn would mix the
// two.
Vector3 ProgressBar::Flat(Vector3 p) const {
  if (!posyOn) p.y = 0;
  return p;
}

// With no flags the 0 returned is not a valid index, so callers check flagsPos before indexing
// with it. The early return also keeps std::clamp from getting an upper bound of -1.
int ProgressBar::ClampFlag(int flag) const {
  if (flagsPos.empty()) return 0;
  return std::clamp(flag, 0, LastFlag());
}

// Adds up the segments before the flag: with flags at 0, 10 and 30 on a line, flag 2 gives 30.
// Flag 0 and an empty course give 0.
float ProgressBar::DistanceToFlag(int flag) const {
  float d = 0;
  for (int i = 1; i <= ClampFlag(flag); ++i)
    d += Vector3::Distance(flagsPos[static_cast<size_t>(i - 1)], flagsPos[static_cast<size_t>(i)]);
  return d;
}

void ProgressBar::SetBarWidth(float width) {
  if (RectTransform* bar = scale.Get()) bar->SetSizeDelta({width, kBarHeight});
}

void ProgressBar::PublishScalePos(int value) {
  net::Client* client = ClientOf(app());
  if (client && client->InRoom())
    client->SetLocalPlayerProperties({{PlayerKeys::kScalePos, net::Value(value)}});
}

// ---- engine hooks ----

void ProgressBar::Start() {
  net::Client* client = ClientOf(app());
  if (client) localPlayerId = client->Settings().userId;

  flagsPos.clear();
  if (GameObject* flags = flagsParent.Get())
    for (const auto& child : flags->children())
      flagsPos.push_back(Flat(child->transform().position()));
  // The first segment (flag 0 to 1) is left out, while progress counts from flag 0: the bar
  // fills a little before the last flag.
  fullDistance = 0;
  // Flags at 0, 10, 30 and 60 give 50 here, so the bar is full 10 units before the last flag.
  for (size_t i = 2; i < flagsPos.size(); ++i)
    fullDistance += Vector3::Distance(flagsPos[i - 1], flagsPos[i]);

  iconPersonagesObj.clear();
  iconPersonagesImage.clear();
  iconPersonagesText.clear();
  // The three lists run parallel to iconPersonages. A missing part still adds an empty entry, or
  // index k would mean different players in different lists.
  for (const auto& marker : iconPersonages) {
    RectTransform* rect = marker.Get();
    GameObject* object = rect ? &rect->gameObject() : nullptr;
    GameObject* icon = object ? object->GetChild(0) : nullptr;
    GameObject* label = icon ? icon->GetChild(0) : nullptr;
    iconPersonagesObj.emplace_back(object);
    iconPersonagesImage.emplace_back(icon ? icon->GetComponent<Image>() : nullptr);
    iconPersonagesText.emplace_back(label ? label->GetComponent<Text>() : nullptr);
  }
  if (RectTransform* main = iconMain.Get()) {
    const net::Player* local = client && client->Room() ? client->Room()->Local() : nullptr;
    int hero = local ? IntProperty(local->properties, PlayerKeys::kNumberOfHero) : 0;
    GameObject* iconObject = main->gameObject().GetChild(1);
    Image* icon = iconObject ? iconObject->GetComponent<Image>() : nullptr;
    if (icon && hero >= 0 && static_cast<size_t>(hero) < ImagesForIcons.size())
      icon->SetSprite(ImagesForIcons[static_cast<size_t>(hero)]);
  }

  ProfileStore& store = app().store();
  int stored = store.GetInt(PREFSSKALENAME);
  // The others see the flag index until the marker first moves.
  PublishScalePos(stored);
  // A saved flag past this course's end is lowered in the store too; otherwise SetPosScale would
  // refuse every flag of this course as already reached.
  if (!flagsPos.empty() && stored > LastFlag()) {
    stored = LastFlag();
    store.SetInt(PREFSSKALENAME, stored);
  }
  currentFlag = ClampFlag(stored);
  SetBarWidth(BarPosition(DistanceToFlag(currentFlag), fullDistance));
  IconsInStart();
}

void ProgressBar::Update() {
  if (fin) FireworksStep(app(), randomski, saluts, sourceAudio, clip);
  if (checkPosPers)
    if (GameObject* p = pers.Get()) {
      Vector3 at = p->transform().position();
      SetPosMainIcon(at.x, at.y, at.z);
    }
}

// ---- operations ----

void ProgressBar::SetPosMainIcon(float x, float y, float z) {
  // Progress is the course length up to currentFlag plus the straight line from that flag. With
  // flags at 0, 10 and 30, a point 5 beyond flag 1 gives 15 of a full 20, so 375.
  float position = 0;
  if (!flagsPos.empty()) {
    float d = DistanceToFlag(currentFlag);
    float e =
        Vector3::Distance(Flat({x, y, z}), flagsPos[static_cast<size_t>(ClampFlag(currentFlag))]);
    position = BarPosition(d + e, fullDistance);
  }
  if (RectTransform* main = iconMain.Get()) main->SetAnchoredPosition({position, 0});
  waitForSendPos -= app().time().deltaTime();
  const int whole = static_cast<int>(position);
  // The timer keeps falling below zero while the marker rests, so the first whole-unit move after
  // a pause is sent at once.
  if (waitForSendPos < 0 && whole != oldScaleX) {
    waitForSendPos = kSendSeconds;
    oldScaleX = whole;
    PublishScalePos(whole);
  }
}

void ProgressBar::SetPosScale(int p) {
  // Set before the early return, so the marker counts from this flag even when the stored progress
  // is already further.
  currentFlag = p;
  ProfileStore& store = app().store();
  if (store.GetInt(PREFSSKALENAME) >= p) return;  // an earlier flag never lowers the progress
  SetBarWidth(BarPosition(DistanceToFlag(p), fullDistance));
  store.SetInt(PREFSSKALENAME, p);
  store.Flush();
}

void ProgressBar::PersToNewPos(GameObject* t, int f) {
  currentFlag = f;
  GameObject* flags = flagsParent.Get();
  if (!t || !flags || f < 0 || static_cast<size_t>(f) >= flags->childCount()) return;
  // The position comes from the flag object itself, since flagsPos has lost its heights when
  // posyOn is false.
  t->transform().SetPosition(flags->GetChild(static_cast<size_t>(f))->transform().position());
}

void ProgressBar::FinishLevel() {
  if (GameObject* panel = panelFinish.Get()) panel->SetActive(true);
  fin = true;
}

// ---- markers of the other players ----

void ProgressBar::HideMarkersFrom(size_t index) {
  for (size_t i = index; i < iconPersonagesObj.size(); ++i)
    if (GameObject* o = iconPersonagesObj[i].Get()) o->SetActive(false);
}

void ProgressBar::IconsInStart() {
  net::Client* client = ClientOf(app());
  const net::ClientRoom* room = client ? client->Room() : nullptr;
  size_t k = 0;
  if (room) {
    // k advances for the other players only, so their markers fill up from 0 without gaps. Players
    // beyond the last marker are not shown.
    for (const auto& [number, player] : room->players) {
      // The local player is told apart by the seat, not by the self-declared user id.
      if (player.isLocal || number == room->localNumber) continue;
      if (k >= iconPersonagesObj.size()) break;
      if (GameObject* o = iconPersonagesObj[k].Get()) o->SetActive(true);
      int hero = IntProperty(player.properties, PlayerKeys::kNumberOfHero);
      if (Image* icon = iconPersonagesImage[k].Get())
        if (hero >= 0 && static_cast<size_t>(hero) < ImagesForIcons.size())
          icon->SetSprite(ImagesForIcons[static_cast<size_t>(hero)]);
      if (Text* text = iconPersonagesText[k].Get()) text->SetText(player.nickname);
      if (RectTransform* rect = iconPersonages[k].Get())
        rect->SetAnchoredPosition(
            {static_cast<float>(IntProperty(player.properties, PlayerKeys::kScalePos)), 0});
      ++k;
    }
  }
  HideMarkersFrom(k);
}

void ProgressBar::OnPlayerPropertiesChanged(const net::Player& player,
                                            const net::PropertyMap& changed, uint32_t writer) {
  if (player.isLocal) return;
  net::Client* client = ClientOf(app());
  const net::ClientRoom* room = client ? client->Room() : nullptr;
  size_t count = room ? room->PlayerCount() : 0;
  // One is taken off for the local player, who has no marker in this list. The test for 0 keeps
  // the unsigned count from wrapping round.
  HideMarkersFrom(count > 0 ? count - 1 : 0);
  if (changed.count(PlayerKeys::kScalePos)) IconsInStart();
}

void ProgressBar::OnPlayerLeft(const net::Player& player, bool keepsSeat) {
  net::Client* client = ClientOf(app());
  const net::ClientRoom* room = client ? client->Room() : nullptr;
  size_t count = room ? room->PlayerCount() : 0;
  HideMarkersFrom(count > 0 ? count - 1 : 0);
  // Everyone listed after the player who left moves down one marker, so all of them are written
  // again.
  IconsInStart();
}

}  // namespace romp::game
