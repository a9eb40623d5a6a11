// Ray casts: nearest hit, masks, triggers, the start-inside rule, meshes, screen rays.
#include <gtest/gtest.h>

#include <memory>

#include "PhysicsTestSupport.h"
#include "physics/MeshCollider.h"

namespace romp {
namespace {

using test::PhysicsScene;

// Two unit boxes on the x axis at x = 2 ("Near") and x = 5 ("Far"); rays go along +x.
struct Lane : PhysicsScene {
  // The base scene is built before these members, so Box can already be used here. The faces
  // towards the origin lie at x = 1.5 and x = 4.5.
  GameObject* nearBox = Box("Near", {2, 0, 0}, {1, 1, 1});
  GameObject* farBox = Box("Far", {5, 0, 0}, {1, 1, 1});
};

TEST(RaycastTest, CasesAlongALane) {
  const struct {
    const char* name;
    Vector3 origin;
    float maxDistance;
    int mask;
    // May be null; the loop then casts against the lane as it was built.
    void (*setup)(Lane&);
    const char* expected;  // nullptr: no hit
    // From the origin to the face that is hit: 2 - 0.5 = 1.5 for Near and 5 - 0.5 = 4.5 for Far.
    // The ray that starts inside Near at x = 2 has 4.5 - 2 = 2.5 left to Far, and a ray of 1.4
    // stops 0.1 short of Near.
    float distance;
  } cases[] = {
      {"nearest of two", {0, 0, 0}, 100, Layers::kAllMask, nullptr, "Near", 1.5f},
      {"short ray misses", {0, 0, 0}, 1.4f, Layers::kAllMask, nullptr, nullptr, 0},
      {"mask skips the near layer",
       {0, 0, 0},
       100,
       ~Layers::MaskOf(6),
       [](Lane& l) { l.nearBox->SetLayer(6); },
       "Far",
       4.5f},
      {"mask with only that layer",
       {0, 0, 0},
       100,
       Layers::MaskOf(6),
       [](Lane& l) { l.nearBox->SetLayer(6); },
       "Near",
       1.5f},
      {"triggers are hit",
       {0, 0, 0},
       100,
       Layers::kAllMask,
       [](Lane& l) { l.nearBox->GetComponent<Collider>()->SetIsTrigger(true); },
       "Near",
       1.5f},
      {"start inside skips that collider", {2, 0, 0}, 100, Layers::kAllMask, nullptr, "Far", 2.5f},
      {"disabled collider is not hit",
       {0, 0, 0},
       100,
       Layers::kAllMask,
       [](Lane& l) { l.nearBox->GetComponent<Collider>()->SetEnabled(false); },
       "Far",
       4.5f},
      {"inactive object is not hit",
       {0, 0, 0},
       100,
       Layers::kAllMask,
       [](Lane& l) { l.nearBox->SetActive(false); },
       "Far",
       4.5f},
      {"body collider is hit",
       {0, 0, 0},
       100,
       Layers::kAllMask,
       [](Lane& l) { l.nearBox->AddComponent<Rigidbody>()->SetIsKinematic(true); },
       "Near",
       1.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Lane lane;
    lane.Frames(1);
    // Runs after the frame with no further step before the ray, so a change of layer, trigger
    // flag, enabled state or body must show in queries at once.
    if (c.setup) c.setup(lane);
    RaycastHit hit;
    bool got = lane.world.Raycast(c.origin, {1, 0, 0}, hit, c.maxDistance, c.mask);
    if (!c.expected) {
      EXPECT_FALSE(got);
      continue;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.x, c.origin.x + c.distance, 1e-3f);
    // Each ray goes along +x and meets a face that looks back at it.
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    EXPECT_EQ(hit.transform(), &hit.collider->transform());
  }
}

TEST(RaycastTest, RaycastAllListsEachColliderNearestFirst) {
  Lane lane;
  // The direction has length 2, not 1. The checks cover the count and the order of the hits, not
  // their exact distances.
  auto hits = lane.world.RaycastAll({0, 0, 0}, {2, 0, 0}, 100);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->gameObject().name(), "Near");
  EXPECT_EQ(hits[1].collider->gameObject().name(), "Far");
  EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST(RaycastTest, ShapesAndRotationsGiveExactSurfaces) {
  PhysicsScene s;
  GameObject* ball = s.app.CreateObject("Ball");
  ball->transform().SetPosition({0, 0, 10});
  ball->AddComponent<SphereCollider>()->SetRadius(2);
  GameObject* post = s.app.CreateObject("Post");
  post->transform().SetPosition({0, 0, -10});
  auto* capsule = post->AddComponent<CapsuleCollider>();
  // The height of 6 includes the caps, so with radius 1 the straight part runs from x = -2 to 2
  // and the caps end at -3 and 3.
  capsule->SetDirection(0);  // lying along x
  capsule->SetHeight(6);
  capsule->SetRadius(1);
  GameObject* turned = s.Box("Turned", {10, 0, 0}, {2, 2, 2});
  // Turned by 45°, the box points an edge at the origin, half a diagonal or √2 from its centre. No
  // frame runs in this test, so the first query must already use the poses set after the colliders
  // were added.
  turned->transform().SetEulerAngles({0, 45, 0});
  GameObject* scaled = s.Box("Scaled", {-10, 0, 0}, {1, 1, 1});
  scaled->transform().SetLocalScale({4, 1, 1});

  RaycastHit hit;
  ASSERT_TRUE(s.world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 8, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
  ASSERT_TRUE(s.world.Raycast({1.5f, 5, -10}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, capsule);
  EXPECT_NEAR(hit.distance, 4, 1e-4f) << "the straight part of the capsule reaches x = 2";
  ASSERT_TRUE(s.world.Raycast({2.5f, 5, -10}, {0, -1, 0}, hit));
  // x = 2.5 is 0.5 past the cap's centre, where the surface is √(1 - 0.25) ≈ 0.87 high, so the ray
  // from y = 5 travels about 4.13.
  EXPECT_NEAR(hit.distance, 5 - std::sqrt(0.75f), 1e-3f) << "on the round cap";
  EXPECT_FALSE(s.world.Raycast({3.1f, 5, -10}, {0, -1, 0}, hit)) << "past the cap";
  ASSERT_TRUE(s.world.Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-3f) << "edge of the turned box";
  ASSERT_TRUE(s.world.Raycast({0, 0, 0}, {-1, 0, 0}, hit));
  // Half of the scaled width is 2, so the near face is at x = -8.
  EXPECT_NEAR(hit.distance, 8, 1e-4f) << "the box is scaled to 4 along x";
}

TEST(RaycastTest, MeshIsHitFromItsFrontOnlyAndCarriesBodies) {
  PhysicsScene s;
  auto mesh = std::make_shared<CollisionMesh>();
  // A 20 x 20 quad at y = 0 facing up: clockwise seen from above.
  mesh->vertices = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
  // The vertex order decides which side is the front; reversing it would make the ray from above
  // miss and the one from below hit.
  mesh->indices = {0, 1, 2, 0, 2, 3};
  GameObject* floor = s.app.CreateObject("Floor");
  floor->AddComponent<MeshCollider>()->SetMesh(mesh);
  RaycastHit hit;
  // x = z lies on the diagonal shared by both triangles, so this ray also checks that there is no
  // gap along the seam.
  ASSERT_TRUE(s.world.Raycast({1, 5, 1}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 5, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
  EXPECT_FALSE(s.world.Raycast({1, -5, 1}, {0, 1, 0}, hit)) << "back faces are not hit";

  GameObject* ball = s.Ball("Ball", {0, 3, 0});
  s.Frames(150);
  // The ball rests at its own radius above the quad, so the mesh stops bodies as well as rays.
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
}

TEST(RaycastTest, CollidersMadeThisFrameAreHitAndRemovedOnesAreNot) {
  PhysicsScene s;
  GameObject* box = s.Box("New", {0, 0, 3}, {1, 1, 1});
  // No frame has run yet: a new collider must be found by the first query, and disabling it below
  // takes effect just as soon.
  EXPECT_TRUE(s.world.Raycast({0, 0, 0}, {0, 0, 1}, 10));
  box->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_FALSE(s.world.Raycast({0, 0, 0}, {0, 0, 1}, 10));
}

TEST(RaycastTest, QueriesSeeTransformMovesAfterSyncTransforms) {
  PhysicsScene s;
  GameObject* box = s.Box("Box", {0, 0, 3}, {1, 1, 1});
  s.Frames(1);
  box->transform().SetPosition({0, 0, 6});
  RaycastHit hit;
  ASSERT_TRUE(s.world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // The box's face was at 3 - 0.5 = 2.5 when the last step ran. Moving the transform alone changes
  // nothing for queries until SyncTransforms brings the face to 5.5.
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f) << "until synced, rays see the last step";
  s.world.SyncTransforms();
  ASSERT_TRUE(s.world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

TEST(RaycastTest, ScreenRaysUseTheRegisteredSource) {
  PhysicsScene s;
  s.Box("Button", {0, 0, 2}, {1, 1, 0.2f});
  RaycastHit hit;
  // With no source set there is no ray to cast, so the call reports a miss.
  EXPECT_FALSE(s.world.RaycastFromScreen({10, 10}, hit, 3)) << "no camera yet";
  s.world.SetScreenRaySource([](const Vector2& p) -> std::optional<Ray> {
    // Pixel (10, 10) starts the ray at x = 0.1, within the button's half width of 0.5, and its
    // face at z = 1.9 is inside the range of 3. Pixel (90, 10) starts at x = 0.9 and passes beside
    // it.
    return Ray{{p.x / 100, p.y / 100, 0}, {0, 0, 1}};
  });
  EXPECT_TRUE(s.world.RaycastFromScreen({10, 10}, hit, 3));
  EXPECT_EQ(hit.collider->gameObject().name(), "Button");
  EXPECT_FALSE(s.world.RaycastFromScreen({90, 10}, hit, 3));
}

// Long floors and ground slabs: a short ray near the far end of a long box must hit it as
// surely as one near its middle, and a thin box far from the origin as well.
TEST(RaycastTest, LongAndDistantBoxesAreHitAlongTheirWholeLength) {
  PhysicsScene s;
  // Each box here has its top at y = 0, so the expected distance equals the height the ray starts
  // from. This slab spans z = 0 to 290, FarSlab 855 to 1145 and FarPlate 1885 to 1915.
  s.Box("Slab", {0, -0.5f, 145}, {6, 1, 290});
  s.Box("FarPlate", {0, -0.05f, 1900}, {4, 0.1f, 30});
  s.Box("FarSlab", {0, -0.5f, 1000}, {6, 1, 290});
  // Sized by its scale, as scenery blocks are.
  s.Box("ScaledSlab", {20, -0.5f, 1000}, {1, 1, 1})->transform().SetLocalScale({6, 1, 290});
  const struct {
    const char* name;
    Vector3 origin;
    // The footstep ray has only 0.65 to cover 0.6, so even a small error in the surface height
    // would make it miss.
    float maxDistance;
    float distance;
  } cases[] = {
      {"middle of the slab", {0, 1, 145}, 5, 1},
      {"near its far end", {0, 1, 289}, 5, 1},
      {"near a corner", {2.9f, 1, 0.5f}, 5, 1},
      {"a footstep ray", {0, 0.6f, 280}, 0.65f, 0.6f},
      {"thin and far away", {0, 1, 1914}, 5, 1},
      {"far end of a distant slab", {0, 1, 1144}, 5, 1},
      {"near end of a distant slab", {0, 1, 856}, 5, 1},
      {"side of a distant slab", {2.95f, 0.2f, 1140}, 5, 0.2f},
      {"far end of a scaled slab", {20, 1, 1144}, 5, 1},
      {"near end of a scaled slab", {20, 1, 856}, 5, 1},
  };
  for (const auto& c : cases) {
    RaycastHit hit;
    // A miss ends the test here, as the distance below would have no hit to describe.
    ASSERT_TRUE(s.world.Raycast(c.origin, Vector3::Down(), hit, c.maxDistance)) << c.name;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
  }
}

}  // namespace
}  // namespace romp
