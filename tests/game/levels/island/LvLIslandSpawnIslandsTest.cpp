/*
 * Tests how the ring of 64 islands is laid: the range each radius is drawn from, the numbering and
 * spacing, the start island's angle, and who lays the ring. The radius tests call static functions
 * alone, and most others use the island scene fixture, which has already loaded the scene as host.
 * The last test builds its own app, because it needs the scene to start before there is a room.
 * Radii are in the map centre's local units, so world distances are divided by its scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "IslandSceneFixture.h"
#include "engine/math/Mathf.h"
#include "game/core/Tags.h"
#include "physics/Collider.h"

namespace romp::game::test_island {
namespace {

using Ring = LvLIslandSpawnIslands;

TEST(IslandRadius, EachRadiusIsDrawnWithinReachOfTheLastAndInsideTheRange) {
  struct Case {
    float previous, low, high;
  };
  // The reach is 0.11 either way, cut to the range from 0.85 to 1.1. From 0.95 this gives 0.84 to
  // 1.06, and the low end is raised to 0.85. From 0.74 the upper end just touches 0.85, so a
  // single radius remains.
  const Case cases[] = {
      {0.95f, 0.85f, 1.06f},  // both sides within reach
      {0.86f, 0.85f, 0.97f},  // the range's low end cuts the band
      {1.05f, 0.94f, 1.1f},   // and its high end
      {0.74f, 0.85f, 0.85f},  // the furthest a scene's cursor may sit: one radius left
      {1.21f, 1.1f, 1.1f},
  };
  for (const Case& c : cases) {
    const auto [low, high] = Ring::NextRadiusRange(c.previous);
    EXPECT_NEAR(low, c.low, 1e-5f) << c.previous;
    EXPECT_NEAR(high, c.high, 1e-5f) << c.previous;
    EXPECT_LE(low, high) << c.previous << ": the band is never empty";
  }
}

TEST(IslandRadius, AStartRadiusNoIslandCanFollowIsPutIntoTheRange) {
  struct Case {
    float start, used;
  };
  // A start outside the range is kept as long as one step can get back into it. 0.74 + 0.11
  // reaches 0.85 and stays, whereas 0.73 gets no further than 0.84 and is replaced by 0.85. In the
  // same way 1.21 stays and 1.3 becomes 1.1.
  const Case cases[] = {{0.95f, 0.95f}, {0.74f, 0.74f}, {1.21f, 1.21f}, {0.5f, 0.85f},
                        {0.73f, 0.85f}, {1.3f, 1.1f},   {-2, 0.85f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Ring::UsableStartRadius(c.start), c.used) << c.start;
    const auto [low, high] = Ring::NextRadiusRange(Ring::UsableStartRadius(c.start));
    // The two functions must fit together: whatever start radius is given, the first draw has a
    // range that is not upside down.
    EXPECT_LE(low, high) << c.start;
  }
}

using IslandRing = IslandScene;

// Angle of a point about the map centre, in degrees.
float AngleAbout(const Vector3& centre, const Vector3& p) {
  // The result lies between -180 and 180 degrees, so differences of two such angles have to be
  // wrapped before they are compared.
  return std::atan2(p.z - centre.z, p.x - centre.x) * Mathf::kRad2Deg;
}

TEST_F(IslandRing, SixtyFourIslandsAreLaidRoundTheCentreAndNumberedAlongTheRing) {
  Frames(2);
  ASSERT_TRUE(ring->RingReady());
  EXPECT_EQ(ring->islandsCreated, Ring::kIslandCount);
  ASSERT_EQ(ring->islandss.size(), static_cast<size_t>(Ring::kIslandCount));
  GameObject* start = Island(0);
  ASSERT_NE(start, nullptr);
  EXPECT_FALSE(start->CompareTag(Tags::kScore)) << "the start island scores nothing";
  const Vector3 centre = ring->CenterOfMap->transform().position();
  const float scale = ring->CenterOfMap->transform().lossyScale().x;
  Vector3 before = start->transform().position();
  for (int n = 1; n <= Ring::kIslandCount; ++n) {
    GameObject* island = Island(n);
    ASSERT_NE(island, nullptr) << n;
    // The list leaves out the start island, so island n is found at index n - 1.
    EXPECT_EQ(ring->islandss[static_cast<size_t>(n - 1)].Get(), island);
    EXPECT_TRUE(island->CompareTag(Tags::kScore)) << n;
    ASSERT_NE(island->GetComponent<Collider>(), nullptr) << n;
    const Vector3 p = island->transform().position();
    EXPECT_NEAR(p.y, before.y, 1e-3f) << n << ": every surface at the same height";
    // Measured flat, without the height, and divided by the centre's scale to match the limits of
    // the ring.
    const float radius = Vector3{p.x - centre.x, 0, p.z - centre.z}.Magnitude() / scale;
    EXPECT_GE(radius, Ring::kMinRadius - 1e-3f) << n;
    EXPECT_LE(radius, Ring::kMaxRadius + 1e-3f) << n;
    const float radiusBefore =
        Vector3{before.x - centre.x, 0, before.z - centre.z}.Magnitude() / scale;
    // For n = 1 this compares with the start island, so the step limit holds from the very first
    // island laid.
    EXPECT_LE(std::fabs(radius - radiusBefore), Ring::kMaxRadiusStep + 1e-3f) << n;
    // The centre turns by -3.7 to -6.7 degrees about its y axis per island.
    float turn = AngleAbout(centre, p) - AngleAbout(centre, before);
    // Wraps the jump at 180 degrees: from 178 to -177 the plain difference is -355, which becomes
    // 5.
    turn = std::remainder(turn, 360.0f);
    EXPECT_GE(std::fabs(turn), 3.7f - 0.01f) << n;
    EXPECT_LE(std::fabs(turn), 6.7f + 0.01f) << n;
    before = p;
  }
}

TEST_F(IslandRing, TheNextIslandOfTheLastIsTheLastAndNoNumberIndexesPastTheRing) {
  Frames(2);
  ASSERT_TRUE(ring->RingReady());
  struct Case {
    int number;
    int next;
  };
  // Numbers outside the ring are brought to its ends: -5 gives the first island and 1000 the last.
  // 64 has no successor and gives itself.
  const Case cases[] = {{0, 1}, {1, 2}, {63, 64}, {64, 64}, {65, 64}, {1000, 64}, {-5, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(ring->GetnextTransform(c.number), Island(c.next)) << c.number;
}

TEST_F(IslandRing, TheStartIslandStandsAtTheRoomsAngleUnderTheCursor) {
  const Vector3 centre = ring->CenterOfMap->transform().position();
  const Vector3 start = Island(0)->transform().position();
  // Yaw a about y takes local +x to (cos a, 0, -sin a).
  const float expected = -static_cast<float>(kIslandAngle);
  // The remainder treats angles a full turn apart as equal, so it does not matter in which form
  // the angle comes back.
  EXPECT_NEAR(std::remainder(AngleAbout(centre, start) - expected, 360.0f), 0, 0.01f);
}

TEST_F(IslandRing, ACursorTooFarOutLogsAnErrorAndStillLaysAUsableRing) {
  Frames(2);
  const size_t errorsBefore = app->log().ErrorCount();
  // 3 is further out than one step can bring back, so the start radius has to be replaced by one
  // inside the range before drawing.
  ring->spasnPos->transform().SetLocalPosition({3, 0, 0});
  const int before = ring->islandsCreated;
  ring->SpawnI();  // returns: the draw cannot loop for ever
  // The fixture's scene has already laid a ring, so the islands of this call are counted from the
  // number before it.
  EXPECT_EQ(ring->islandsCreated - before, Ring::kIslandCount);
  EXPECT_GT(app->log().ErrorCount(), errorsBefore);
  EXPECT_GE(ring->oldPosSpawnX, Ring::kMinRadius);
  EXPECT_LE(ring->oldPosSpawnX, Ring::kMaxRadius);
}

TEST_F(IslandRing, TheCharacterAppearsOnTheStartIslandOnceTheRingIsThere) {
  Play();
  const Vector3 start = Island(0)->transform().position();
  const Vector3 p = pers->transform().position();
  EXPECT_NEAR(p.y, start.y, 0.05f) << "standing on it";
  EXPECT_LE(std::fabs(p.x - start.x), 1.21f);
  EXPECT_LE(std::fabs(p.z - start.z), 1.21f);
  EXPECT_EQ(controller->loocAtIsl.Get(), Island(1));
  EXPECT_FLOAT_EQ(PhysicsWorld::Of(*app).gravity().y, IslandController::kGravity);
}

// A client that was not host when the scene started (the host was still to lay the ring) and
// becomes host lays it; a second host change leaves the ring as it is.
TEST(IslandRingHostChange, TheNewHostLaysTheRingWhenThereIsNoneAndOnlyThen) {
  AppConfig config;
  config.echoLog = false;
  App app(config);
  auto& session = net::NetworkSession::Attach(app, {}, nullptr);
  // Offline mode alone does not open a room, so there is no host while the scene starts and no
  // ring is laid.
  session.client().SetOfflineMode(true);
  RegisterGameScenes(app);
  ASSERT_TRUE(app.scenes().LoadScene(Scenes::SceneOfMode(Modes::kDash)));
  app.Frame(kStep);
  auto* ring = app.scenes().FindObjectOfType<LvLIslandSpawnIslands>(true);
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->islandsCreated, 0) << "not host: outside a room";

  session.client().CreateRoom("OfflineDash", {});
  app.Frame(kStep);
  ASSERT_TRUE(session.client().IsHost());
  // Called by hand with the local player's number, in place of the notice a client gets when the
  // host changes.
  ring->OnHostChanged(session.client().LocalPlayerNumber());
  EXPECT_EQ(ring->islandsCreated, Ring::kIslandCount);
  app.Frame(kStep);
  EXPECT_TRUE(ring->RingReady());

  // With the flag cleared, the islands already in the scene are what must keep the host from
  // laying a second ring.
  ring->spawned = false;  // even a host that never laid one: the ring is there
  ring->OnHostChanged(session.client().LocalPlayerNumber());
  EXPECT_EQ(ring->islandsCreated, Ring::kIslandCount);
  // Counts the objects themselves as well, since a second ring would show here as 128 tagged
  // islands.
  EXPECT_EQ(app.scenes().FindGameObjectsWithTag(Tags::kScore).size(),
            static_cast<size_t>(Ring::kIslandCount));
}

}  // namespace
}  // namespace romp::game::test_island
