#include "game/levels/CameraControl.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/math/Mathf.h"
#include "game/core/IndexClamp.h"
#include "game/core/NetworkKeys.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkView.h"

namespace romp::game {

namespace {

// Level numbers are the room modes.
using Modes::kDash;
using Modes::kFly;
using Modes::kGrab;
using Modes::kJump;
using Modes::kLeap;
using Modes::kRun;
using Modes::kTurn;

// Level 1 "Fly" and 2 "Turn": the anchor trails the character and the aim rises with it.
constexpr float kFlyBehind = 3.1f;
constexpr float kFlyAimRise = 2;
constexpr float kTurnAimRise = 4.5f;
constexpr float kAimHeightShare = 0.55f;
constexpr float kAimStep = 1;  // per frame
constexpr Vector3 kTurnOffset{4.13f, 0, -0.23f};
constexpr float kTurnHeight = 6.1f;
constexpr float kTurnStep = 5.5f;  // per frame, less the frame time
// Level 3 "Jump": a side view at a fixed x.
constexpr float kJumpX = 10.386f;
constexpr float kJumpRise = 2.27f;
constexpr float kJumpDepthShare = 0.5f;
// Level 4 "Grab": ahead of the character.
constexpr float kGrabAhead = 5;
constexpr float kGrabSpeed = 16;
// Level 5 "Leap": the height eases in, the pitch follows the height left to go.
constexpr float kLeapRise = 2.47f;
constexpr float kLeapEase = 2;
constexpr float kLeapPitchBelow = 3;
constexpr float kLeapPitchAbove = 1.5f;
// Level 6 "Run": the anchor glides behind the runner.
constexpr float kRunSpeed = 12;
// Level 7 "Dash": the aim sits above the character.
constexpr float kDashAimRise = 2.2f;

}  // namespace

const OperationTable* CameraControl::Operations() const {
  static const OperationTable table{
      OperationTable::Op("MoveCamera", &CameraControl::MoveCamera),
      OperationTable::Op("ResetPosition", &CameraControl::ResetPosition),
      OperationTable::Op("IslandCamera", &CameraControl::IslandCamera),
  };
  return &table;
}

int CameraControl::LevelNumber() const {
  const SyncScreept1* sync = syncScreept1.Get();
  return sync ? sync->levelId : 0;
}

bool CameraControl::IsOwnCharacter() const {
  const auto* view = GetComponent<net::NetworkView>();
  return !view || view->isMine();
}

Vector3 CameraControl::CharacterPosition() const { return transform().position(); }

void CameraControl::LookAtPoint(const Vector3& point) {
  if (GameObject* pivot = cameraRotation.Get()) pivot->transform().LookAt(point);
}

GameObject* CameraControl::ClampedChild(std::string_view parent, int index) const {
  GameObject* holder = app().scenes().Find(parent);
  if (!holder || holder->childCount() == 0) {
    app().log().Warning(TypeName() + ": no \"" + std::string(parent) + "\" with children");
    return nullptr;
  }
  // The index comes from the room or the profile: keep it to the children there are.
  return holder->GetChild(*ClampIndex(app().log(), TypeName() + ": " + std::string(parent), index,
                                      holder->childCount()));
}

Vector3 CameraControl::RaceStartAbove(const GameObject& checkpoint) const {
  Vector3 p = checkpoint.transform().position();
  float anchorX = cameraPosition ? cameraPosition->transform().position().x : 0;
  return {anchorX, p.y + kRaceStartRise, p.z - kRaceStartBack};
}

void CameraControl::Start() {
  if (IsOwnCharacter()) SetUp();
}

void CameraControl::SetUp() {
  BeforeSetUp();
  if (!syncScreept1) syncScreept1 = app().scenes().FindObjectOfType<SyncScreept1>();
  int level = LevelNumber();
  if (!Modes::IsSinglePartyLevel(level)) return;
  if (!cameraPosition) cameraPosition = app().scenes().Find(kAnchorName);
  bool pivoted = level == kFly || level == kTurn || level == kLeap || level == kDash;
  if (pivoted && !cameraRotation) cameraRotation = app().scenes().Find(kPivotName);
  if (level == kDash && !forcam)
    if (Transform* spot = transform().Find(kSpotName)) forcam = &spot->gameObject();
  GameObject* anchor = cameraPosition.Get();
  if (!anchor) {
    app().log().Warning(TypeName() + ": no camera anchor \"" + kAnchorName + "\"");
    return;
  }
  Vector3 c = CharacterPosition();
  Vector3 a = anchor->transform().position();
  if (level == kFly) anchor->transform().SetPosition({a.x, a.y, c.z - kFlyBehind});
  if (level == kTurn)
    anchor->transform().SetPosition({c.x + kTurnOffset.x, kTurnHeight, c.z + kTurnOffset.z});
  AfterSetUp();
}

void CameraControl::MoveCamera() {
  GameObject* anchor = cameraPosition.Get();
  if (!anchor) return;  // not set up: another player's copy, or no camera in the scene
  Vector3 c = CharacterPosition();
  Vector3 a = anchor->transform().position();
  float dt = app().time().deltaTime();
  switch (LevelNumber()) {
    case kFly:
      anchor->transform().SetPosition({a.x, a.y, c.z - kFlyBehind});
      MoveFly(kFlyAimRise);
      break;
    case kTurn:
      MoveAnchorToward({c.x + kTurnOffset.x, kTurnHeight, c.z + kTurnOffset.z}, kTurnStep - dt);
      MoveFly(kTurnAimRise);
      break;
    case kJump:
      MoveJump();
      break;
    case kGrab:
      MoveAnchorToward({a.x, a.y, c.z + kGrabAhead}, kGrabSpeed * dt);
      break;
    case kLeap:
      MoveLeap();
      break;
    case kRun:
      MoveRun();
      break;
    case kDash:
      IslandCamera();
      break;
    default:
      break;
  }
}

void CameraControl::MoveFly(float aimRise) {
  Vector3 c = CharacterPosition();
  Vector3 aim{c.x, (c.y + aimRise) * kAimHeightShare, c.z};
  oldobj = Vector3::MoveTowards(oldobj, aim, kAimStep);
  LookAtPoint(oldobj);
}

void CameraControl::MoveAnchorToward(const Vector3& target, float maxStep) {
  Transform& anchor = cameraPosition->transform();
  anchor.SetPosition(Vector3::MoveTowards(anchor.position(), target, maxStep));
}

void CameraControl::MoveJump() {
  Vector3 c = CharacterPosition();
  cameraPosition->transform().SetPosition({kJumpX, c.y + kJumpRise, c.z * kJumpDepthShare});
}

void CameraControl::MoveLeap() {
  Transform& anchor = cameraPosition->transform();
  Vector3 a = anchor.position();
  float wanted = CharacterPosition().y + kLeapRise;
  a.y = Mathf::Lerp(a.y, wanted, Mathf::Clamp01(kLeapEase * app().time().deltaTime()));
  anchor.SetPosition(a);
  // Still below the character the camera looks down more steeply than above it.
  float gap = a.y - wanted;
  float pitch = gap <= 0 ? kLeapPitchBelow * gap : kLeapPitchAbove * gap;
  if (GameObject* pivot = cameraRotation.Get()) {
    Vector3 e = pivot->transform().localEulerAngles();
    pivot->transform().SetLocalEulerAngles({pitch, e.y, e.z});
  }
}

void CameraControl::MoveRun() {
  Transform& anchor = cameraPosition->transform();
  Vector3 a = anchor.position();
  Vector3 target{a.x, betheightcam, CharacterPosition().z - kRaceStartBack};
  // After a respawn far away the race camera is there at once instead of gliding.
  if (SnapsWhenFar() && Vector3::Distance(a, target) > kRaceSnapDistance) {
    anchor.SetPosition(target);
    return;
  }
  MoveAnchorToward(target, kRunSpeed * app().time().deltaTime());
}

void CameraControl::IslandCamera() {
  Vector3 c = CharacterPosition();
  // Below the water line the camera stays where it was and watches the fall.
  if (GameObject* anchor = cameraPosition.Get(); anchor && c.y >= 0)
    if (GameObject* spot = forcam.Get())
      anchor->transform().SetPosition(spot->transform().position());
  LookAtPoint(c + Vector3{0, kDashAimRise, 0});
}

void CameraControl::ResetPosition() {
  int level = LevelNumber();
  GameObject* anchor = cameraPosition.Get();
  if (!anchor || !Modes::IsSinglePartyLevel(level) || level == kDash) return;
  anchor->transform().SetPosition(startCameraPosition);
  betheightcam = startCameraPosition.y;
  if (level == kFly || level == kTurn) {
    oldobj = startCameraRotation;
    LookAtPoint(oldobj);
  }
}

}  // namespace romp::game
