#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/levels/CameraControl_1.h"
#include "game/levels/LevelCharacterFixture.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "present/render/Camera.h"

namespace romp::game {
namespace {

constexpr double kDt = 1.0 / 60;

// One player alone in an offline room of a party level.
struct PartyLevel {
  App app{test::QuietApp("level-camera")};
  net::NetworkSession* session = nullptr;

  explicit PartyLevel(int level) {
    RegisterGameScenes(app);
    session =
        &test_levels::OpenOfflineRoom(app, "OfflineLevel", kDt, test_levels::LevelRoom(level));
    EXPECT_TRUE(session->LoadScene(Scenes::SceneOfMode(level)));
    app.Frame(kDt);
  }
  void Seconds(double s) { test_levels::RunSeconds(app, s, kDt); }
};

TEST(LevelCameraScene, EveryPartyLevelHasTheAnchorThePivotAndTheTaggedCameraOnThem) {
  for (int level = Modes::kFly; level <= Modes::kDash; ++level) {
    SCOPED_TRACE(level);
    PartyLevel p(level);
    GameObject* anchor = p.app.scenes().Find(CameraControl::kAnchorName);
    ASSERT_NE(anchor, nullptr);
    ASSERT_EQ(anchor->childCount(), 1u);
    GameObject* pivot = anchor->GetChild(0);
    EXPECT_EQ(pivot->name(), CameraControl::kPivotName);
    ASSERT_EQ(pivot->childCount(), 1u);
    GameObject* camera = pivot->GetChild(0);
    EXPECT_EQ(camera->name(), "Main Camera");
    EXPECT_TRUE(camera->CompareTag("MainCamera"));
    EXPECT_NE(camera->GetComponent<Camera>(), nullptr);
    EXPECT_EQ(p.app.scenes().Find("Main Camera"), camera) << "found by name as before";

    // The camera rides on the pivot: its pose is the anchor's position and the pivot's aim.
    EXPECT_NEAR(camera->transform().localPosition().Magnitude(), 0, 1e-6f);
    EXPECT_NEAR(Quaternion::Angle(camera->transform().localRotation(), Quaternion{}), 0, 1e-3f);
    if (level == Modes::kRun) continue;  // the obstacle run frames its own course
    if (level == Modes::kGrab) continue;  // so does the swing course, from the side
    if (level == Modes::kLeap) continue;  // and the shaft, from the side
    if (level == Modes::kJump) continue;  // and the tower, from its +x side
    // The framing before the character takes over: 6 to the left, 6 up and 8 behind the start
    // area, looking at a point half a unit above it and 2 ahead.
    Vector3 along = Vector3{6, -5.5f, 10}.Normalized();
    Vector3 forward = camera->transform().forward();
    EXPECT_NEAR(forward.x, along.x, 1e-4f);
    EXPECT_NEAR(forward.y, along.y, 1e-4f);
    EXPECT_NEAR(forward.z, along.z, 1e-4f);
  }
}

TEST(LevelCameraScene, TheOwnCharactersStatesDriveTheCameraEveryFrame) {
  PartyLevel p(Modes::kJump);
  p.Seconds(0.7);  // the spawner creates the character half a second in
  auto* camera = p.app.scenes().FindObjectOfType<CameraControl_1>();
  ASSERT_NE(camera, nullptr) << "the level character carries the party camera";
  ASSERT_TRUE(camera->GetComponent<net::NetworkView>()->isMine());
  GameObject* anchor = p.app.scenes().Find(CameraControl::kAnchorName);
  EXPECT_EQ(camera->cameraPosition.Get(), anchor);
  for (int frame = 0; frame < 30; ++frame) {
    p.app.Frame(kDt);
    Vector3 c = camera->transform().position();
    Vector3 a = anchor->transform().position();
    // The side view of "Jump", taken on the frame's character pose (the physics may move the
    // character after the states ran, so within a frame's fall).
    EXPECT_FLOAT_EQ(a.x, 10.386f);
    EXPECT_NEAR(a.y, c.y + 2.27f, 0.2f);
    EXPECT_NEAR(a.z, c.z * 0.5f, 0.2f);
  }
}

}  // namespace
}  // namespace romp::game
