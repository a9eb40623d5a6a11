#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"
#include "game/core/NetworkListener.h"
#include "present/audio/AudioClip.h"
#include "present/ui/UiTypes.h"

namespace romp {
class AudioSource;
class GameObject;
class Image;
class ParticleEffect;
class RectTransform;
class Text;
}  // namespace romp

namespace romp::game {

// The course progress display: a bar 500 units long with a marker for the local player, one
// marker per other player placed by their "scalePos", and the store of the furthest
// checkpoint flag reached (the key PREFSSKALENAME). The local marker's position is published
// as "scalePos", at most every 0.3 s and only when it moves by a whole unit.
//
// Transform fields hold the object whose transform they mean.
class ProgressBar : public NetworkListener<> {
 public:
  static constexpr float kBarLength = 500;
  static constexpr float kBarHeight = 8;
  static constexpr float kSendSeconds = 0.3f;

  ObjectRef<RectTransform> iconMain;  // local marker; its child 1 shows the character icon
  // Markers of the other players: child 0 the icon, child 0 of child 0 the nickname.
  std::vector<ObjectRef<RectTransform>> iconPersonages;
  std::vector<ObjectRef<GameObject>> iconPersonagesObj;
  std::vector<ObjectRef<Image>> iconPersonagesImage;
  std::vector<ObjectRef<Text>> iconPersonagesText;
  ObjectRef<GameObject> flagsParent;   // its children, in order, are the checkpoint flags
  ObjectRef<RectTransform> scale;      // the stored progress, 0 to 500 wide, 8 high
  std::vector<Sprite> ImagesForIcons;  // character icons by "NumberOfHero"
  std::vector<Vector3> flagsPos;
  float fullDistance = 0;
  int currentFlag = 0;  // the flag the player counts from
  float waitForSendPos = 0;
  int oldScaleX = 0;
  std::string localPlayerId;
  ObjectRef<GameObject> panelFinish;
  std::vector<ObjectRef<ParticleEffect>> saluts;  // fireworks after the finish
  float randomski = 0;
  ObjectRef<AudioSource> sourceAudio;
  AudioClipPtr clip;
  bool fin = false;
  std::string PREFSSKALENAME = "scalePosBet";
  bool checkPosPers = false;   // follow pers by itself every frame
  ObjectRef<GameObject> pers;  // the local character
  bool posyOn = true;          // heights count in distances

  // ---- operations ----
  void IconsInStart();
  void SetPosMainIcon(float x, float y, float z);
  void SetPosScale(int p);
  void PersToNewPos(GameObject* t, int f);
  void FinishLevel();

  // Bar units for a distance along a course of the given length (0 for a course of none).
  static float BarPosition(float distance, float fullDistance);
  // Course distance from flag 0 to the given flag.
  float DistanceToFlag(int flag) const;

  // ---- engine hooks ----
  void Start() override;
  void Update() override;
  const OperationTable* Operations() const override;

  // ---- service callbacks ----
  void OnPlayerPropertiesChanged(const net::Player& player, const net::PropertyMap& changed,
                                 uint32_t writer) override;
  void OnPlayerLeft(const net::Player& player, bool keepsSeat) override;

 private:
  int LastFlag() const { return static_cast<int>(flagsPos.size()) - 1; }
  int ClampFlag(int flag) const;
  Vector3 Flat(Vector3 p) const;
  void HideMarkersFrom(size_t index);
  void SetBarWidth(float width);
  void PublishScalePos(int value);
};

}  // namespace romp::game
