/*
 * Checks the camera rules of the party levels and of the obstacle course on a hand-built scene
 * instead of the real ones. The rig holds an anchor, a pivot under it, a level number and a bare
 * character. A test places the character, lets one frame run the camera's set-up, then calls the
 * move, revival or checkpoint method itself and compares anchor, look-at point and aim. Whatever
 * set-up reads (room property, stored checkpoint, rows, the character's spot) must therefore exist
 * before that frame.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/levels/CameraControl_1.h"
#include "game/levels/CameraControl_Full1.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {
namespace {

// The glide limits in the expected values are multiples of this frame length: 16 per second
// becomes 16 * 0.02 = 0.32 per move.
constexpr float kDt = 0.02f;
// Well below the smallest moves the cases look for, such as 14.9 to 15, so an anchor that stayed
// where it was cannot pass for one that arrived.
constexpr float kEps = 1e-4f;

// Compares axis by axis, so a failure tells which coordinate is off. The failure is reported at
// these lines and not at the caller's, which is why `what` has to name the quantity.
void ExpectNear(const Vector3& got, const Vector3& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, kEps) << what;
  EXPECT_NEAR(got.y, want.y, kEps) << what;
  EXPECT_NEAR(got.z, want.z, kEps) << what;
}

// A level scene's camera pieces around one character: the synchroniser's level number, the
// anchor "pos_cam" with the pivot "rot_cam" under it, and optionally the start rows "Spawns"
// or checkpoints "Saves" (children at y = 1, 2, 3 and z = 0, 10, 20).
struct CameraRig {
  App app{test::QuietApp("camera")};
  net::NetworkSession* session = nullptr;
  SyncScreept1* sync = nullptr;
  GameObject* anchor = nullptr;
  GameObject* pivot = nullptr;
  GameObject* character = nullptr;

  // Its x of 0 differs from the 7 of the rows and checkpoints, so a camera that wrongly took a
  // row's x would show up in the expected poses.
  static constexpr Vector3 kAnchorStart{0, 5, -10};

  explicit CameraRig(int level, std::optional<net::Value> bet = std::nullopt) {
    // Without a bet no session is attached at all, so those tests also show that the camera's
    // set-up works with no room to ask.
    if (bet) {
      session = &net::NetworkSession::Attach(app, {}, nullptr);
      session->client().SetOfflineMode(true);
      net::RoomOptions options;
      options.initialProperties = {{RoomKeys::kBet, *bet}};
      session->client().CreateRoom("OfflineRun", options);
      // Runs the frame that enters the room before the camera exists, so the bet is already
      // readable when set-up asks for it.
      app.Frame(kDt);
    }
    sync = app.CreateObject("SyncScreept1")->AddComponent<SyncScreept1>();
    sync->levelId = level;
    sync->SetEnabled(false);  // only its level number is needed here
    anchor = app.CreateObject(CameraControl::kAnchorName);
    anchor->transform().SetPosition(kAnchorStart);
    pivot = app.CreateObject(CameraControl::kPivotName, anchor);
    character = app.CreateObject("Pers");
  }

  // Must be called before SetUp, since set-up looks the parent up by name. Child i stands at (7, i
  // + 1, 10 * i): child 2 is at (7, 3, 20), which makes both height and distance tell which child
  // was chosen.
  void Checkpoints(const char* parentName) {
    GameObject* parent = app.CreateObject(parentName);
    for (int i = 0; i < 3; ++i)
      app.CreateObject("Flag" + std::to_string(i), parent)
          ->transform()
          .SetPosition({7, static_cast<float>(i + 1), 10.0f * static_cast<float>(i)});
  }

  // Adds the camera and runs its set-up (the frame after it was added).
  template <class Camera>
  Camera* SetUp(Vector3 characterAt = {}) {
    // The position comes before the component because set-up derives its start values from it.
    // That one frame does not follow the character by itself: on level 3 the anchor is still at
    // its start afterwards, so a move happens when a test calls MoveCamera.
    character->transform().SetPosition(characterAt);
    auto* camera = character->AddComponent<Camera>();
    app.Frame(kDt);
    return camera;
  }

  Vector3 AnchorAt() const { return anchor->transform().position(); }
  // Whether the pivot aims at the point.
  void ExpectAimsAt(const Vector3& point, const std::string& what) const {
    // Compares directions from where the pivot stands now, so it says nothing about distance. The
    // anchor's position needs its own check beside it, and the point must not coincide with the
    // pivot, where no direction exists.
    Vector3 wanted = (point - pivot->transform().position()).Normalized();
    ExpectNear(pivot->transform().forward(), wanted, what + ": aim");
  }
};

// ---- one frame of each level's rule, from a given pose ----

enum class Aim { kFixed, kLooksAtOldobj, kLooksAt, kPitch };

// One move of the camera: the pose before it and what must hold after it. The value of `aim`
// decides which expectation counts; expectedAim and expectedPitch are ignored by the kinds that do
// not name them.
struct FrameCase {
  const char* what;
  int level;
  bool full;  // the course's camera instead of the party one
  Vector3 anchor;
  Vector3 character;
  Vector3 oldobj;  // the smoothed look-at point before the frame (levels 1, 2)
  float betheightcam;
  Vector3 expectedAnchor;
  Aim aim;
  Vector3 expectedAim;  // oldobj (kLooksAtOldobj) or the aimed point (kLooksAt)
  float expectedPitch;  // kPitch
};

// Runs set-up first and then overwrites everything it placed, so the case's numbers are the
// complete starting state of a single MoveCamera call. No frame runs after the overwrite, which
// keeps other moves out of the result.
void RunFrameCase(const FrameCase& c) {
  SCOPED_TRACE(c.what);
  CameraRig rig(c.level);
  GameObject* spot = rig.app.CreateObject("forcam");
  spot->transform().SetPosition({5, 6, 7});
  // One branch is cast to the base class because both sides of the conditional need a common type.
  CameraControl* camera = c.full ? static_cast<CameraControl*>(rig.SetUp<CameraControl_Full1>())
                                 : rig.SetUp<CameraControl_1>();
  // The rig's character has no spot child of its own, so the dash level gets this one by hand.
  camera->forcam = spot;
  ASSERT_EQ(camera->cameraPosition.Get(), rig.anchor);
  rig.anchor->transform().SetPosition(c.anchor);
  // Set-up turns the pivot toward the character on levels 1 and 2; clearing that gives each case
  // the same neutral aim to start from.
  rig.pivot->transform().SetLocalRotation(Quaternion{});
  rig.character->transform().SetPosition(c.character);
  camera->oldobj = c.oldobj;
  camera->betheightcam = c.betheightcam;
  Quaternion aimBefore = rig.pivot->transform().rotation();

  camera->MoveCamera();

  ExpectNear(rig.AnchorAt(), c.expectedAnchor, "anchor");
  switch (c.aim) {
    case Aim::kFixed:
      EXPECT_NEAR(Quaternion::Angle(rig.pivot->transform().rotation(), aimBefore), 0, 1e-3f)
          << "the aim does not move";
      break;
    case Aim::kLooksAtOldobj:
      // The point is compared as well as the aim, because a point at the wrong distance along the
      // same line would still give the right direction.
      ExpectNear(camera->oldobj, c.expectedAim, "look-at point");
      rig.ExpectAimsAt(c.expectedAim, "pivot");
      break;
    case Aim::kLooksAt:
      rig.ExpectAimsAt(c.expectedAim, "pivot");
      break;
    case Aim::kPitch:
      // The pitch is read relative to the anchor. Comparing rotations by the angle between them
      // avoids trouble with Euler angles that differ by a full turn.
      EXPECT_NEAR(Quaternion::Angle(rig.pivot->transform().localRotation(),
                                    Quaternion::Euler(c.expectedPitch, 0, 0)),
                  0, 1e-2f);
      break;
  }
}

// Fly, far: the aim target is (0, (-2 + 2) * 0.55, 10), 10 away, so the point stops at z = 1;
// near, (-1.5 + 2) * 0.55 = 0.275 is within one step. Turn uses the same 0.55 factor, (-4 + 4.5) *
// 0.55 = 0.275, and its anchor covers 5.48 of the 20 to go, ending at z = 5.25. Grab moves 0.32 to
// z = 3.32, while from 14.9 it stops on 15.
TEST(LevelCamera, EachLevelMovesTheAnchorAndTheAimByItsRuleInOneFrame) {
  // Leap: the target height is 2.53 + 2.47 = 5, so from 10 the anchor eases by 0.04 * 5 = 0.2 to
  // 9.8. The pitch uses the gap left after that move, 4.8, giving 7.2 degrees above and -14.4
  // below. Run: one glide is 0.24, so 17 becomes 17.24 with 3 to go, while 20 to go makes the
  // course camera snap. In the last run case z already fits and the height gap of 8.72 alone
  // causes the snap.
  const FrameCase cases[] = {
      // 1 "Fly": the anchor trails 3.1 behind; the aim point steps at most 1 toward
      // (x, (y + 2) * 0.55, z).
      {"fly: far aim steps 1",
       1,
       false,
       {2, 5, 0},
       {0, -2, 10},
       {},
       0,
       {2, 5, 6.9f},
       Aim::kLooksAtOldobj,
       {0, 0, 1},
       0},
      {"fly: near aim is reached",
       1,
       false,
       {2, 5, 0},
       {0, -1.5f, 0},
       {},
       0,
       {2, 5, -3.1f},
       Aim::kLooksAtOldobj,
       {0, 0.275f, 0},
       0},
      // 2 "Turn": the anchor glides at most 5.5 - dt toward (x + 4.13, 6.1, z - 0.23); the aim
      // rises by 4.5.
      {"turn: glide limit",
       2,
       false,
       {4.13f, 6.1f, -0.23f},
       {0, -4.5f, 20},
       {},
       0,
       {4.13f, 6.1f, -0.23f + 5.5f - kDt},
       Aim::kLooksAtOldobj,
       {0, 0, 1},
       0},
      {"turn: near target is reached",
       2,
       false,
       {4, 6, 0},
       {0, -4, 0},
       {},
       0,
       {4.13f, 6.1f, -0.23f},
       Aim::kLooksAtOldobj,
       {0, 0.275f, 0},
       0},
      // 3 "Jump": side view.
      {"jump", 3, false, {1, 1, 1}, {3, 1, 8}, {}, 0, {10.386f, 3.27f, 4}, Aim::kFixed, {}, 0},
      // 4 "Grab": at most 16 * dt toward 5 ahead.
      {"grab: glide limit",
       4,
       false,
       {1, 2, 3},
       {0, 0, 10},
       {},
       0,
       {1, 2, 3 + 16 * kDt},
       Aim::kFixed,
       {},
       0},
      {"grab: never past the target",
       4,
       false,
       {1, 2, 14.9f},
       {0, 0, 10},
       {},
       0,
       {1, 2, 15},
       Aim::kFixed,
       {},
       0},
      // 5 "Leap": y eases by 2 * dt toward y + 2.47; the pitch is 1.5 * gap above, 3 * gap below.
      {"leap: above",
       5,
       false,
       {1, 10, 3},
       {0, 2.53f, 0},
       {},
       0,
       {1, 9.8f, 3},
       Aim::kPitch,
       {},
       1.5f * 4.8f},
      {"leap: below",
       5,
       false,
       {1, 0, 3},
       {0, 2.53f, 0},
       {},
       0,
       {1, 0.2f, 3},
       Aim::kPitch,
       {},
       3 * -4.8f},
      // 6 "Run": at most 12 * dt toward (x, betheightcam, z - 0.1); the course snaps beyond 5.
      {"run party: far glides",
       6,
       false,
       {0, 2, 0},
       {0, 0, 20.1f},
       {},
       2,
       {0, 2, 12 * kDt},
       Aim::kFixed,
       {},
       0},
      {"run course: far snaps",
       6,
       true,
       {0, 2, 0},
       {0, 0, 20.1f},
       {},
       2,
       {0, 2, 20},
       Aim::kFixed,
       {},
       0},
      {"run course: near glides",
       6,
       true,
       {0, 2, 17},
       {0, 0, 20.1f},
       {},
       2,
       {0, 2, 17 + 12 * kDt},
       Aim::kFixed,
       {},
       0},
      {"run course: height change beyond 5 snaps",
       6,
       true,
       {0, -6.72f, 20},
       {0, 0, 20.1f},
       {},
       2,
       {0, 2, 20},
       Aim::kFixed,
       {},
       0},
      // 7 "Dash": the anchor rides on forcam above the water line; the aim is 2.2 above.
      {"dash: above water",
       7,
       false,
       {0, 0, 0},
       {1, 1, 1},
       {},
       0,
       {5, 6, 7},
       Aim::kLooksAt,
       {1, 3.2f, 1},
       0},
      {"dash: below water the anchor stays",
       7,
       false,
       {0, 9, 0},
       {1, -1, 1},
       {},
       0,
       {0, 9, 0},
       Aim::kLooksAt,
       {1, 1.2f, 1},
       0},
  };
  for (const FrameCase& c : cases) RunFrameCase(c);
}

// ---- set-up ----

TEST(LevelCamera, SetUpFindsWhatTheLevelMovesAndPlacesTheAnchor) {
  struct Row {
    int level;
    bool findsPivot;
    Vector3 anchor;  // after set-up, character at (1, 2, 3)
  };
  const Vector3 a = CameraRig::kAnchorStart;
  // Level 1 keeps the anchor's x and y and trails in z: 3 - 3.1 = -0.1. Level 2 goes straight to
  // its target, (1 + 4.13, 6.1, 3 - 0.23), without gliding. The pivot is looked up on 1, 2, 5 and
  // 7, the levels whose rule turns it.
  for (const Row& r :
       {Row{1, true, {a.x, a.y, 3 - 3.1f}}, Row{2, true, {5.13f, 6.1f, 2.77f}}, Row{3, false, a},
        Row{4, false, a}, Row{5, true, a}, Row{6, false, a}, Row{7, true, a}}) {
    SCOPED_TRACE(r.level);
    CameraRig rig(r.level);
    auto* camera = rig.SetUp<CameraControl_1>({1, 2, 3});
    EXPECT_EQ(camera->cameraPosition.Get(), rig.anchor);
    EXPECT_EQ(camera->cameraRotation.Get(), r.findsPivot ? rig.pivot : nullptr);
    ExpectNear(rig.AnchorAt(), r.anchor, "anchor");
    ExpectNear(camera->startCameraPosition, r.anchor, "start pose");
    EXPECT_FLOAT_EQ(camera->betheightcam, 2 + 1.5f) << "party: race height from the character";
    if (r.level <= 2) {
      ExpectNear(camera->oldobj, {1, 2, 3}, "look-at point");
      ExpectNear(camera->startCameraRotation, {1, 2, 3}, "start look-at point");
      rig.ExpectAimsAt({1, 2, 3}, "pivot");
    }
  }
}

TEST(LevelCamera, OutsideTheSevenLevelsTheCameraLeavesTheSceneAlone) {
  // Values on both sides of the range 1 to 7. The anchor reference stays null there, so moving and
  // resetting must both cope with having nothing to move.
  for (int level : {0, 8, 9, -1}) {
    SCOPED_TRACE(level);
    CameraRig rig(level);
    auto* camera = rig.SetUp<CameraControl_1>({1, 2, 3});
    EXPECT_EQ(camera->cameraPosition.Get(), nullptr);
    camera->MoveCamera();
    camera->ResetPosition();
    ExpectNear(rig.AnchorAt(), CameraRig::kAnchorStart, "anchor untouched");
  }
}

TEST(CameraControl_Full1, StartsWithTheCourseHeightAndNoPartyHeight) {
  CameraRig rig(6);
  auto* camera = rig.SetUp<CameraControl_Full1>({1, 2, 3});
  EXPECT_FLOAT_EQ(camera->betheightcam, CameraControl::kRaceCameraHeight)
      << "no \"Saves\": the course height stays";
  ExpectNear(rig.AnchorAt(), CameraRig::kAnchorStart, "the course camera never moves at set-up");
}

TEST(LevelCamera, OnTheDashLevelTheCharactersOwnSpotCarriesTheCamera) {
  CameraRig rig(7);
  GameObject* spot = rig.app.CreateObject(CameraControl::kSpotName, rig.character);
  // The character is not turned, so the spot's world position is a plain sum: (1, 2, 3) + (0, 3,
  // -4) = (1, 5, -1). The character's y of 2 is above the water line, which the anchor needs to
  // follow the spot.
  spot->transform().SetLocalPosition({0, 3, -4});
  auto* camera = rig.SetUp<CameraControl_1>({1, 2, 3});
  EXPECT_EQ(camera->forcam.Get(), spot);
  camera->MoveCamera();
  ExpectNear(rig.AnchorAt(), {1, 5, -1}, "on the spot");
}

// ---- revival ----

TEST(LevelCamera, RevivalPutsTheAnchorBackAndOnLevels1And2TheAimToo) {
  struct Row {
    int level;
    bool anchorBack;
    bool aimBack;
  };
  // On level 7 the anchor rides on the spot and is not put back, and its height value keeps the
  // 100. Levels 3 to 5 restore the anchor but leave the look-at point as it was.
  for (const Row& r : {Row{1, true, true}, Row{2, true, true}, Row{3, true, false},
                       Row{4, true, false}, Row{5, true, false}, Row{7, false, false}}) {
    SCOPED_TRACE(r.level);
    CameraRig rig(r.level);
    auto* camera = rig.SetUp<CameraControl_1>({1, 2, 3});
    Vector3 start = camera->startCameraPosition;
    rig.anchor->transform().SetPosition({40, 41, 42});
    camera->oldobj = {9, 9, 9};
    camera->betheightcam = 100;
    camera->ResetPosition();
    ExpectNear(rig.AnchorAt(), r.anchorBack ? start : Vector3{40, 41, 42}, "anchor");
    // Where the anchor returns, the race height takes the start pose's y too, so the next move
    // does not pull toward a height from the previous life.
    EXPECT_FLOAT_EQ(camera->betheightcam, r.anchorBack ? start.y : 100);
    ExpectNear(camera->oldobj, r.aimBack ? Vector3{1, 2, 3} : Vector3{9, 9, 9}, "look-at point");
    if (r.aimBack) rig.ExpectAimsAt({1, 2, 3}, "pivot");
  }
}

// ---- the race start ----

TEST(CameraControl_1, TheRunStartsAboveTheRoomsRowClampedToTheRowsThereAre) {
  struct Row {
    net::Value bet;
    int row;
  };
  // Three rows give valid indexes 0 to 2, so 99 ends at 2 and -5 at 0. A bet that is no integer
  // counts as row 0.
  for (const Row& r : {Row{net::Value(int32_t{1}), 1}, Row{net::Value(int32_t{2}), 2},
                       Row{net::Value(int32_t{99}), 2}, Row{net::Value(int32_t{-5}), 0},
                       Row{net::Value(std::string("x")), 0}}) {
    SCOPED_TRACE(r.row);
    CameraRig rig(6, r.bet);
    rig.Checkpoints(CameraControl_1::kRowsName);
    auto* camera = rig.SetUp<CameraControl_1>();
    // Row 1 stands at y = 2, z = 10, so the camera starts at y = 3.5, z = 9.9. The x stays the
    // anchor's own.
    Vector3 expected{CameraRig::kAnchorStart.x, r.row + 1 + 1.5f, 10.0f * r.row - 0.1f};
    ExpectNear(camera->startCameraPosition, expected, "start pose");
    ExpectNear(rig.AnchorAt(), expected, "the anchor moves there");
  }
}

TEST(CameraControl_1, TheRowRuleIsOnlyForTheRunLevel) {
  // Both the bet and the rows are present, so the level number is the one thing that keeps the
  // rule from applying.
  CameraRig rig(4, net::Value(int32_t{2}));
  rig.Checkpoints(CameraControl_1::kRowsName);
  auto* camera = rig.SetUp<CameraControl_1>();
  ExpectNear(camera->startCameraPosition, CameraRig::kAnchorStart, "start pose");
}

TEST(CameraControl_Full1, TheCourseStartsAboveTheStoredCheckpointClampedToTheCheckpoints) {
  struct Row {
    std::optional<int> stored;
    int checkpoint;
  };
  for (const Row& r : {Row{std::nullopt, 0}, Row{1, 1}, Row{2, 2}, Row{7, 2}, Row{-4, 0}}) {
    SCOPED_TRACE(r.checkpoint);
    CameraRig rig(6);
    // Stored before SetUp, because set-up reads it. With nothing stored the course begins at
    // checkpoint 0.
    if (r.stored) rig.app.store().SetInt(ProfileKeys::kScalePosBet, *r.stored);
    rig.Checkpoints(CameraControl_Full1::kCheckpointsName);
    auto* camera = rig.SetUp<CameraControl_Full1>();
    float y = r.checkpoint + 1 + 1.5f;
    ExpectNear(camera->startCameraPosition,
               {CameraRig::kAnchorStart.x, y, 10.0f * r.checkpoint - 0.1f}, "start pose");
    EXPECT_FLOAT_EQ(camera->betheightcam, y);
    ExpectNear(rig.AnchorAt(), CameraRig::kAnchorStart, "the anchor is not moved");
  }
}

TEST(CameraControl_Full1, EachCheckpointReachedBecomesTheRevivalPoseAndARespawnSnaps) {
  CameraRig rig(6);
  rig.Checkpoints(CameraControl_Full1::kCheckpointsName);
  auto* camera = rig.SetUp<CameraControl_Full1>();
  // Sets the revival pose without needing a frame: checkpoint 2 at y = 3, z = 20 gives y = 4.5, z
  // = 19.9. Going back to a lower index afterwards is allowed and takes effect as well.
  camera->BetStartPosCamera(2);
  ExpectNear(camera->startCameraPosition, {0, 4.5f, 19.9f}, "checkpoint 2");
  camera->BetStartPosCamera(50);
  ExpectNear(camera->startCameraPosition, {0, 4.5f, 19.9f}, "an index past the end: the last");
  camera->BetStartPosCamera(1);
  ExpectNear(camera->startCameraPosition, {0, 3.5f, 9.9f}, "checkpoint 1");

  // Revival at the checkpoint, then the runner is put at a dropped flag far ahead of it.
  rig.anchor->transform().SetPosition({0, 3.5f, 60});
  camera->ResetPosition();
  ExpectNear(rig.AnchorAt(), {0, 3.5f, 9.9f}, "revival: back to the checkpoint");
  rig.character->transform().SetPosition({0, 2, 70});
  // The anchor at z = 9.9 has 60 to go, beyond the limit of 5, so it jumps to 70 - 0.1 instead of
  // gliding 0.24 a frame. The height of 3.5 comes from checkpoint 1, not from the runner.
  camera->MoveCamera();
  ExpectNear(rig.AnchorAt(), {0, 3.5f, 69.9f}, "at the runner at once");
}

}  // namespace
}  // namespace romp::game
