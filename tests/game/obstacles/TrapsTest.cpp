/*
 * Checks three course obstacles over simulated time: a block that rises out of a trap, a stone
 * that breaks into fragments, and a crater that fires shots. The helpers build each obstacle by
 * hand from game objects and components, the test then triggers it and advances the world with
 * Seconds or Frame. Most checks sample just before and just after a deadline, so the waits inside
 * a test add up to one running clock and changing one wait shifts every later check in that test.
 * Randomness in the stone is handled by reading the drawn value back from the component.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ObstacleTestSupport.h"
#include "game/obstacles/kamenuka_razlom.h"
#include "game/obstacles/kraterok.h"
#include "game/obstacles/spikes.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "present/audio/AudioService.h"
#include "present/audio/AudioSource.h"
#include "present/render/MeshRenderer.h"

namespace romp::game {
namespace {

using test::ObstacleWorld;

// A spike trap as a course has it: child 0 the plate, child 1 the block, 0.6 under the origin.
spikes* SpikeTrap(ObstacleWorld& w) {
  GameObject* trap = w.app.CreateObject("SpikeTrap");
  // Plate has to be created before Block, because children are found by index and BlockY reads
  // child 1.
  w.app.CreateObject("Plate", trap);
  w.app.CreateObject("Block", trap)->transform().SetLocalPosition({0, -0.6f, 0});
  auto* s = trap->AddComponent<spikes>();
  s->shipAudio = trap->AddComponent<AudioSource>();
  s->shipAudio->SetClip(w.app.Get<AudioService>().Clip("spikes"));
  return s;
}

// Local height, so it is measured from the trap's own origin: -0.6 at rest, 0 when fully out.
float BlockY(const spikes& s) { return s.gameObject().GetChild(1)->transform().localPosition().y; }

// Counts plays by clip name over the whole app, so two traps in one world would share the count.
size_t SpikeSounds(App& app) {
  return static_cast<size_t>(app.Get<AudioService>().PlayCount("spikes"));
}

// Up at 2 units a second to the origin, out for 3 s, back at half speed.
TEST(SpikeTrap, RisesStaysOutAndSinksBackOnItsOwn) {
  struct Row {
    double at;  // seconds since Up
    float y;
  };
  // The rise covers 0.6 at 2 units a second, so it ends at 0.3 s; at 0.1 s the block is at -0.6 +
  // 0.2 = -0.4. The return starts at 3 s at 1 unit a second: -0.2 at 3.2 s, -0.4 at 3.4 s, and
  // home at 3.6 s, which is why 3.7 s reads -0.6.
  const Row table[] = {{0.1, -0.4f}, {0.3, 0},     {1.5, 0},    {2.95, 0},
                       {3.2, -0.2f}, {3.4, -0.4f}, {3.7, -0.6f}};
  ObstacleWorld w;
  spikes* trap = SpikeTrap(w);
  EXPECT_EQ(trap->defaultPose(), (Vector3{0, -0.6f, 0}));
  w.Seconds(0.5);
  EXPECT_FLOAT_EQ(BlockY(*trap), -0.6f) << "at rest until touched";
  trap->Up();
  double now = 0;
  for (const Row& row : table) {
    // Rows hold absolute times, so only the difference to the last row is run; they must stay in
    // rising order.
    w.Seconds(row.at - now);
    now = row.at;
    EXPECT_NEAR(BlockY(*trap), row.y, 0.03f) << row.at << " s after Up";
  }
  EXPECT_FALSE(trap->upBool) << "back at rest";
  EXPECT_FLOAT_EQ(trap->timer, spikes::kTimer) << "ready for the next touch";
  // An exact comparison, unlike the NEAR checks above: a block that merely stopped close to its
  // pose would fail here.
  EXPECT_EQ(BlockY(*trap), -0.6f) << "snapped to its pose";
  EXPECT_EQ(SpikeSounds(w.app), 1u);
}

TEST(SpikeTrap, TouchedWhileOutOrReturningDoesNotRiseAgainUntilFullyBack) {
  ObstacleWorld w;
  spikes* trap = SpikeTrap(w);
  // The runner calls it by name on the component named "spikes".
  ASSERT_EQ(trap->TypeName(), "spikes");
  ASSERT_TRUE(trap->CallOperation("Up"));
  w.Seconds(1);
  trap->Up();      // out: nothing changes
  // 1 + 2.2 puts the clock at 3.2 s after the first Up, where the block should be near -0.2, below
  // the -0.1 limit checked next.
  w.Seconds(2.2);  // 0.2 s into the return
  const float returning = BlockY(*trap);
  EXPECT_LT(returning, -0.1f);
  trap->Up();
  // Another 0.1 s of sinking gives about -0.3. Had the touch started a new rise, the block would
  // be higher than before.
  w.Seconds(0.1);
  EXPECT_LT(BlockY(*trap), returning) << "still sinking";
  w.Seconds(0.5);
  EXPECT_FLOAT_EQ(BlockY(*trap), -0.6f);
  // A remembered touch would show by now, since a rise takes 0.3 s and the block then stays out
  // for 3 s.
  w.Seconds(1);
  EXPECT_FLOAT_EQ(BlockY(*trap), -0.6f) << "the touches while it was up are not kept";
  EXPECT_EQ(SpikeSounds(w.app), 1u);
  trap->Up();
  w.Seconds(0.3);
  EXPECT_NEAR(BlockY(*trap), 0, 0.03f) << "at rest, a touch sets it off again";
  EXPECT_EQ(SpikeSounds(w.app), 2u);
}

// A crumbling stone: a box with its collider and look, four quarters hidden in it.
struct Stone {
  GameObject* object = nullptr;
  kamenuka_razlom* crack = nullptr;
  explicit Stone(ObstacleWorld& w) {
    object = w.app.CreateObject("Stone");
    object->transform().SetPosition({0, 5, 0});
    object->AddComponent<MeshRenderer>(PrimitiveType::Box);
    object->AddComponent<BoxCollider>();
    for (int i = 0; i < 4; ++i) {
      GameObject* f = w.app.CreateObject("Fragment" + std::to_string(i), object);
      // Odd fragments sit on the +x side and fragments 2 and 3 on the +z side. The push table in
      // the test relies on this numbering.
      f->transform().SetLocalPosition({i % 2 ? 0.25f : -0.25f, 0, i < 2 ? -0.25f : 0.25f});
      // Well apart, so that only their impulses move them.
      f->transform().SetLocalScale({0.3f, 1, 0.3f});
      f->AddComponent<BoxCollider>();
      // Kinematic bodies ignore forces, so the quarters hold their places until the stone breaks
      // and frees them.
      f->AddComponent<Rigidbody>()->SetIsKinematic(true);
      f->SetActive(false);
    }
    // Added last, when the four children already exist: this fixture does not fill the component's
    // fragments list itself.
    crack = object->AddComponent<kamenuka_razlom>();
    // Enabling the component is what counts as the touch, so a stone at rest must start disabled.
    crack->SetEnabled(false);
  }
  // Gives null once the fragment has been destroyed, which the end of the test relies on.
  GameObject* Fragment(int i) const { return crack->fragments[static_cast<size_t>(i)].Get(); }
};

TEST(CrumblingStone, ShowsItsFragmentsWhenTouchedAndBreaksApartASecondLater) {
  ObstacleWorld w;
  Stone stone(w);
  EXPECT_GE(stone.crack->rand1, -4);
  EXPECT_LE(stone.crack->rand1, 3);
  w.Seconds(2);
  EXPECT_TRUE(stone.object->GetComponent<MeshRenderer>()->enabled()) << "untouched, whole";
  EXPECT_FALSE(stone.Fragment(0)->activeSelf());

  stone.crack->SetEnabled(true);  // the runner's touch on "crack"
  w.Frame();
  EXPECT_FALSE(stone.object->GetComponent<MeshRenderer>()->enabled());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(stone.Fragment(i)->activeSelf()) << i;
  w.Seconds(0.9);
  EXPECT_TRUE(stone.object->GetComponent<BoxCollider>()->enabled()) << "it holds for a second";
  EXPECT_TRUE(stone.Fragment(0)->GetComponent<Rigidbody>()->isKinematic());

  // The frame it breaks, before the fragments have had a step to tumble into each other.
  for (int frame = 0; frame < 20 && !stone.crack->broken(); ++frame) w.Frame();
  // The loop gives up after 20 frames, so a stone that does not break fails here instead of
  // hanging the test.
  EXPECT_TRUE(stone.crack->broken());
  EXPECT_FALSE(stone.crack->enabled());
  EXPECT_FALSE(stone.object->GetComponent<BoxCollider>()->enabled());
  const float r = static_cast<float>(stone.crack->rand1);
  // The x push takes its size and sign from rand1, the z push is fixed at 3 away from the centre.
  // With rand1 = 2 fragment 0 gets (-2, 0, -3) and flies outwards; with -2 it gets (2, 0, -3) and
  // crosses over in x.
  const Vector3 push[] = {{-r, 0, -3}, {r, 0, -3}, {-r, 0, 3}, {r, 0, 3}};
  const Vector3 spin[] = {{-3, 0, 3}, {3, 0, -3}, {-3, 0, 3}, {3, 0, -3}};
  for (int i = 0; i < 4; ++i) {
    auto* body = stone.Fragment(i)->GetComponent<Rigidbody>();
    EXPECT_FALSE(body->isKinematic());
    // Velocity times mass gives back the impulse of a body that started at rest, so the check does
    // not depend on the fragment's mass.
    const Vector3 v = body->velocity() * body->mass();
    EXPECT_NEAR(v.x, push[i].x, 0.05f) << "fragment " << i;
    EXPECT_NEAR(v.z, push[i].z, 0.05f) << "fragment " << i;
    const Vector3 turn = body->angularVelocity();
    // The product is positive only when both have the same sign. Sizes are not compared, because
    // they depend on the fragment's inertia.
    EXPECT_GT(turn.x * spin[i].x, 0) << "fragment " << i;
    EXPECT_GT(turn.z * spin[i].z, 0) << "fragment " << i;
  }
  w.Seconds(3.05);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(stone.Fragment(i), nullptr) << "gone 3 s after";
  EXPECT_TRUE(stone.object != nullptr && !stone.crack->enabled());
}

// The projectile: a small ball with a body.
void RegisterShot(App& app) {
  app.templates().Register("pula", [](GameObject& root) {
    root.AddComponent<SphereCollider>()->SetRadius(0.2f);
    // Without gravity the shot's velocity comes from the crater's push alone, which the direction
    // checks need.
    root.AddComponent<Rigidbody>()->SetUseGravity(false);
  });
}

// Live shots are recognised by their sphere collider, so another sphere in the scene would be
// counted too.
size_t Shots(App& app) { return app.scenes().FindObjectsOfType<SphereCollider>().size(); }

TEST(ShootingCrater, FiresEveryThreeSecondsAfterItsStartAlongItsUpAndClearsItsShots) {
  ObstacleWorld w;
  RegisterShot(w.app);
  GameObject* o = w.app.CreateObject("Crater");
  o->transform().SetPosition({1, 2, 3});
  o->transform().SetRotation(Quaternion::Euler(0, 0, -90));  // its up points sideways
  auto* crater = o->AddComponent<kraterok>();
  crater->pula = "pula";
  crater->beforeStart = 1;
  w.Seconds(3.95);
  EXPECT_EQ(crater->shots(), 0) << "1 s to start, then the first in 3 s";
  w.Seconds(0.1);
  ASSERT_EQ(crater->shots(), 1);
  auto* shot = w.app.scenes().FindObjectOfType<SphereCollider>()->GetComponent<Rigidbody>();
  const Vector3 up = o->transform().up();
  // If up still pointed skywards, the test could not tell the crater's up from the world's.
  ASSERT_NEAR(up.y, 0, 1e-3f);
  EXPECT_GT(Vector3::Dot(shot->velocity(), up), 5) << "pushed along the crater's up";
  EXPECT_NEAR(shot->velocity().y, 0, 0.5f);
  // The shot left at about 4 s and ends at about 6.5 s, so it is there at 6.4 s and gone at 6.6 s.
  w.Seconds(2.35);  // 6.4 s
  EXPECT_EQ(Shots(w.app), 1u);
  w.Seconds(0.2);
  EXPECT_EQ(Shots(w.app), 0u) << "a shot lives 2.5 s";
  w.Seconds(3.55);  // 10.15 s: shots at about 7 and 10
  EXPECT_EQ(crater->shots(), 3);
  EXPECT_EQ(Shots(w.app), 1u);
  // Now at 12.75 s: the shot from 10 s ended at 12.5 s and the next is not due until 13 s.
  w.Seconds(2.6);
  EXPECT_EQ(Shots(w.app), 0u);
  EXPECT_EQ(w.app.log().ErrorCount(), 0u);
}

TEST(ShootingCrater, DroppedShotsLastOneAndAHalfSecondsAndAMissingTemplateIsToldOnce) {
  ObstacleWorld w;
  RegisterShot(w.app);
  auto* dropper = w.Obstacle<kraterok>({}, 0);
  dropper->pula = "pula";
  dropper->vverh = false;
  w.Seconds(3.05);
  ASSERT_EQ(Shots(w.app), 1u);
  // Fired at 3 s, the dropped shot ends at 4.5 s; the checks fall at 4.45 s and 4.65 s.
  w.Seconds(1.4);
  EXPECT_EQ(Shots(w.app), 1u);
  w.Seconds(0.2);
  EXPECT_EQ(Shots(w.app), 0u);

  auto* broken = w.Obstacle<kraterok>({}, 0);
  broken->pula = "no such shot";
  // Ten seconds hold three due shots, at 3, 6 and 9 s, yet just one error may be logged. The
  // dropper still runs in this world, so the count also shows that it logs none.
  w.Seconds(10);
  EXPECT_EQ(broken->shots(), 0);
  EXPECT_EQ(w.app.log().ErrorCount(), 1u);
}

}  // namespace
}  // namespace romp::game
