/*
 * Checks where and when the two course spawners create the player's character, and what they hand
 * it to. CourseRoom supplies an offline room, the templates and three checkpoints; a test then
 * stores a checkpoint index, sets up a spawner and runs a frame, on which the spawner picks its
 * position in randPos. The character itself appears half a second later, so the tests look once
 * before and once after that delay. ParkourRoom adds the panel, bar, emotion row and coin text
 * that the walking character is connected to.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/core/ProfileKeys.h"
#include "game/hub/ButtonsEmotionChose.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/HubCharacterTemplate.h"
#include "game/levels/ChangeSpawn.h"
#include "game/levels/SpawnPersNaProhojdenie.h"
#include "game/levels/SpawnPersParkour1.h"
#include "game/match/ProgressBar.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "physics/Rigidbody.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

constexpr double kDt = 1.0 / 60;
// Serves both as the template's key and as the name expected in the log message of the last test.
constexpr const char* kRunnerTemplate = "CourseRunner";

// A course scene in an offline room: three checkpoints at y = 1, 2, 3 and z = 0, 100, 200
// (x = 4, off the centre line, so the race spawner's x = 0 shows).
struct CourseRoom {
  App app{test::QuietApp("course-spawn")};
  net::NetworkSession* session = nullptr;
  GameObject* checkpoints = nullptr;

  // The room is opened and given a frame before the templates and checkpoints are added. The
  // spawners come later, from the tests, so they start with all of this in place.
  CourseRoom() {
    session = &net::NetworkSession::Attach(app, {}, nullptr);
    session->client().SetOfflineMode(true);
    session->client().CreateRoom("OfflineCourse", {});
    Frame();
    // Kinematic here, so a dynamic body later proves that the spawner released it.
    app.templates().Register(kRunnerTemplate, [](GameObject& o) {
      o.AddComponent<net::NetworkView>();
      o.AddComponent<Rigidbody>()->SetIsKinematic(true);  // the template's body waits
    });
    RegisterHubCharacterTemplate(app);
    // The order of the children is the checkpoint index, so the loop must create them from first
    // to last.
    checkpoints = app.CreateObject("Saves");
    for (int i = 0; i < 3; ++i)
      app.CreateObject("Save", checkpoints)
          ->transform()
          .SetPosition({4, static_cast<float>(i + 1), 100.0f * static_cast<float>(i)});
  }
  void Frame() { app.Frame(kDt); }
  // Runs whole frames until the time is reached, so it may go slightly over but not stop short by
  // a frame.
  void Seconds(double s) {
    for (double t = 0; t < s; t += kDt) Frame();
  }
  // The index must be one of the three checkpoints, 0 to 2; a negative one would turn into a huge
  // size_t.
  Vector3 Checkpoint(int i) const {
    return checkpoints->GetChild(static_cast<size_t>(i))->transform().position();
  }
};

// An empty stored value means the key is not written at all, which is a different case from
// storing 0. checkpoint is the index the spawner should end up using.
struct StoredIndex {
  std::optional<int> stored;
  int checkpoint;
};
// Nothing stored, in range, the last, past the last (a longer course's or a damaged value),
// negative.
const StoredIndex kStoredIndices[] = {{std::nullopt, 0}, {1, 1}, {2, 2}, {3, 2}, {40, 2}, {-2, 0}};

// A new room is built for each row, so a stored index or a runner from one row cannot reach the
// next.
TEST(SpawnPersNaProhojdenie, TheRunnerStartsOnTheCentreLineAtTheStoredCheckpoint) {
  for (const StoredIndex& r : kStoredIndices) {
    SCOPED_TRACE(r.stored ? std::to_string(*r.stored) : "nothing stored");
    CourseRoom room;
    if (r.stored) room.app.store().SetInt(ProfileKeys::kScalePosBet, *r.stored);
    auto* spawner = room.app.CreateObject("Spawner")->AddComponent<SpawnPersNaProhojdenie>();
    spawner->pers = kRunnerTemplate;
    // The list is filled after the component is added but before the first frame, on which the
    // spawner reads it.
    for (const auto& child : room.checkpoints->children()) spawner->flags.push_back(child.get());
    room.Frame();

    Vector3 flag = room.Checkpoint(r.checkpoint);
    EXPECT_FLOAT_EQ(spawner->randPos.x, 0);
    EXPECT_FLOAT_EQ(spawner->randPos.y, flag.y);
    // The position along the course varies within kSpread, so only the distance from the
    // checkpoint can be checked. x and y are exact: 0 instead of the checkpoint's 4, and the
    // checkpoint's own height.
    EXPECT_LE(std::abs(spawner->randPos.z - flag.z), SpawnPersNaProhojdenie::kSpread);
    EXPECT_TRUE(spawner->IsInvoking("InvokeSpawn"));
    // The spawner is the only source of bodies in this room, so finding no Rigidbody means there
    // is no runner yet.
    EXPECT_EQ(room.app.scenes().FindObjectOfType<Rigidbody>(), nullptr) << "not before 0.5 s";

    // Goes just beyond the half-second delay.
    room.Seconds(0.55);
    auto* body = room.app.scenes().FindObjectOfType<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic()) << "the body is made dynamic";
    EXPECT_TRUE(body->GetComponent<net::NetworkView>()->isMine()) << "networked, owned here";
    // The height is left out of the comparison: the body is dynamic by now and may already have
    // moved vertically.
    Vector3 at = body->transform().position();
    EXPECT_NEAR(at.x, 0, 1e-3f);
    EXPECT_NEAR(at.z, spawner->randPos.z, 1e-3f);
    EXPECT_EQ(room.app.scenes().FindObjectsOfType<Rigidbody>().size(), 1u) << "one runner only";
  }
}

// The room does have checkpoints, but the spawner knows only its own flags list, which stays empty
// here. One second is twice the usual delay, so a late spawn would be noticed.
TEST(SpawnPersNaProhojdenie, WithoutCheckpointsItSaysSoAndCreatesNothing) {
  CourseRoom room;
  auto* spawner = room.app.CreateObject("Spawner")->AddComponent<SpawnPersNaProhojdenie>();
  spawner->pers = kRunnerTemplate;
  room.Seconds(1);
  EXPECT_EQ(room.app.scenes().FindObjectOfType<Rigidbody>(), nullptr);
  EXPECT_TRUE(room.app.log().Contains("SpawnPersNaProhojdenie: no checkpoints"));
}

// The parkour course's pieces the walking character is handed to.
struct ParkourRoom : CourseRoom {
  // Filled in by the constructor, except that the spawner stays inactive until Start(), so a test
  // can still change its fields and the store.
  SpawnPersParkour1* spawner = nullptr;
  ChangeSpawn* panel = nullptr;
  ProgressBar* bar = nullptr;
  ButtonsEmotionChose* emotions = nullptr;
  Text* coins = nullptr;

  explicit ParkourRoom(const std::string& key = ProfileKeys::kScalePosParkour) {
    GameObject* barObject = app.CreateObject("ProgressBar");
    bar = barObject->AddComponent<ProgressBar>();
    bar->flagsParent = checkpoints;
    panel = barObject->AddComponent<ChangeSpawn>();
    GameObject* row = app.CreateObject("PanelEmotions");
    emotions = row->AddComponent<ButtonsEmotionChose>();
    // An inactive row has to be found all the same when the character is connected.
    row->SetActive(false);  // the row starts closed
    coins = app.CreateObject("CoinsText")->AddComponent<Text>();
    GameObject* o = app.CreateObject("Spawner");
    // Switched off before the component is added, so it cannot start with its fields unset.
    o->SetActive(false);
    spawner = o->AddComponent<SpawnPersParkour1>();
    spawner->pers = kHubCharacterTemplate;
    spawner->flagsParent = checkpoints;
    spawner->nameScale = key;
    spawner->textCoin = coins;
  }
  // Call it after the store and the spawner's fields are final; the spawner reads them on the
  // frame run here.
  void Start() {
    spawner->gameObject().SetActive(true);
    Frame();
  }
};

// Unlike the runner, the walker keeps the checkpoint's x, give or take kSpread, and starts exactly
// 1 above it. For the stored value 40 that is the last checkpoint, so y = 3 + 1 = 4.
TEST(SpawnPersParkour1, TheWalkerStartsAboveTheStoredCheckpointAndJoinsTheCourse) {
  for (const StoredIndex& r : kStoredIndices) {
    SCOPED_TRACE(r.stored ? std::to_string(*r.stored) : "nothing stored");
    ParkourRoom room;
    if (r.stored) room.app.store().SetInt(ProfileKeys::kScalePosParkour, *r.stored);
    room.app.store().SetInt(ProfileKeys::kCoin, 321);
    room.Start();

    EXPECT_EQ(room.coins->text(), "321");
    Vector3 flag = room.Checkpoint(r.checkpoint);
    Vector3 offset = room.spawner->randPos - flag;
    EXPECT_LE(std::abs(offset.x), SpawnPersParkour1::kSpread);
    EXPECT_FLOAT_EQ(offset.y, 1);
    EXPECT_LE(std::abs(offset.z), SpawnPersParkour1::kSpread);
    // The position is already chosen but the character must not exist yet.
    EXPECT_EQ(room.app.scenes().FindObjectOfType<ControllerPersFreeWalk>(), nullptr);

    room.Seconds(0.55);
    auto* walker = room.app.scenes().FindObjectOfType<ControllerPersFreeWalk>();
    ASSERT_NE(walker, nullptr);
    GameObject* character = &walker->gameObject();
    EXPECT_TRUE(character->GetComponent<net::NetworkView>()->isMine());
    EXPECT_EQ(room.panel->pers.Get(), character);
    EXPECT_EQ(room.bar->pers.Get(), character);
    EXPECT_TRUE(room.bar->checkPosPers);
    EXPECT_EQ(room.emotions->controllerPersFreeWalk.Get(), walker) << "the closed row too";
    EXPECT_TRUE(walker->fallDetector);
    // fallD is not set in this test, so 180 is the spawner's own default passed on to the walker.
    EXPECT_FLOAT_EQ(walker->fallDeep, 180);
  }
}

// Both keys hold a value and they differ: the tower's 1 means z near 100, while reading the
// parkour key by mistake would give z near 200.
TEST(SpawnPersParkour1, EachCourseReadsItsOwnKeyAndFallDepth) {
  ParkourRoom room(ProfileKeys::kScalePosTower);
  room.app.store().SetInt(ProfileKeys::kScalePosParkour, 2);
  room.app.store().SetInt(ProfileKeys::kScalePosTower, 1);
  // Differs from the default of 180, so the walker's value must come from this field.
  room.spawner->fallD = 60;
  room.Start();
  EXPECT_LE(std::abs(room.spawner->randPos.z - room.Checkpoint(1).z), SpawnPersParkour1::kSpread);
  room.Seconds(0.55);
  auto* walker = room.app.scenes().FindObjectOfType<ControllerPersFreeWalk>();
  ASSERT_NE(walker, nullptr);
  EXPECT_FLOAT_EQ(walker->fallDeep, 60);
}

// The runner template has a network view and a body but no ControllerPersFreeWalk. The spawner
// must then leave the panel without a character and name the template in the log.
TEST(SpawnPersParkour1, ATemplateWithoutAWalkingControllerIsReported) {
  ParkourRoom room;
  room.spawner->pers = kRunnerTemplate;
  room.Start();
  room.Seconds(0.55);
  EXPECT_EQ(room.panel->pers.Get(), nullptr);
  EXPECT_TRUE(room.app.log().Contains("SpawnPersParkour1: template \"CourseRunner\""));
}

}  // namespace
}  // namespace romp::game
