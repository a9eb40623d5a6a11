// Trigger and contact handlers: order, every kind of mover, exits on removal, receivers.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

namespace romp {
namespace {

using test::PhysicsScene;

// Enter first, at least one stay, exit last, nothing else, for the given side.
void ExpectOnePass(const std::vector<std::string>& entries, const std::string& prefix,
                   const std::string& other) {
  // ASSERT_GE returns from this helper alone, so a calling test carries on after a failure here.
  // It has to come first, because front() and back() need a non-empty vector, and three entries
  // leave room for at least one stay.
  ASSERT_GE(entries.size(), 3u) << prefix;
  EXPECT_EQ(entries.front(), prefix + "Enter:" + other);
  EXPECT_EQ(entries.back(), prefix + "Exit:" + other);
  for (size_t i = 1; i + 1 < entries.size(); ++i) EXPECT_EQ(entries[i], prefix + "Stay:" + other);
}

enum class MoverKind { Dynamic, Kinematic, TransformMoved, Trigger };

// Each case gets a fresh scene, so no pair or journal entry carries over. The mover starts left of
// the trigger at x = -3 and crosses it in small steps, so the overlap lasts several frames and
// stays can be seen between enter and exit.
TEST(TriggerTest, EveryKindOfMoverGetsEnterStayExitInOrderOnBothSides) {
  const struct {
    const char* name;
    MoverKind kind;
  } cases[] = {{"dynamic body", MoverKind::Dynamic},
               {"kinematic body", MoverKind::Kinematic},
               {"static collider moved by its transform", MoverKind::TransformMoved},
               {"trigger against trigger", MoverKind::Trigger}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    GameObject* trigger = s.Box("T", {0, 0, 0}, {1, 1, 1});
    trigger->GetComponent<Collider>()->SetIsTrigger(true);
    s.Record(trigger, "T");
    GameObject* mover = s.Box("M", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
    s.Record(mover, "M");
    // The dynamic body is driven by its velocity. At a step of 0.02 s, 5 units a second is 0.1 a
    // frame, the same pace as the Translate call that drives the other kinds. Gravity is off so
    // that it doesn't drop out of the trigger's path.
    if (c.kind == MoverKind::Dynamic) {
      auto* rb = mover->AddComponent<Rigidbody>();
      rb->SetUseGravity(false);
      rb->SetVelocity({5, 0, 0});
    }
    if (c.kind == MoverKind::Kinematic) mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
    if (c.kind == MoverKind::Trigger) mover->GetComponent<Collider>()->SetIsTrigger(true);
    for (int i = 0; i < 60; ++i) {
      // The move comes before the frame, so the step sees the new pose. Sixty moves of 0.1 take
      // the mover from -3 to about 3.
      if (c.kind != MoverKind::Dynamic) mover->transform().Translate({0.1f, 0, 0}, Space::World);
      s.Frames(1);
    }
    // Without this check, a mover that stopped inside the trigger would show up only as a puzzling
    // missing exit.
    ASSERT_GT(mover->transform().position().x, 2.5f);
    // Asking for "M." instead of "M.Trigger" takes in the mover's collision entries too, so a
    // stray collision callback fails the pass.
    ExpectOnePass(s.Entries("M."), "M.Trigger", "T");
    ExpectOnePass(s.Entries("T."), "T.Trigger", "M");
    EXPECT_EQ(s.Entries("M.Trigger").size(), s.Entries("T.Trigger").size());
  }
}

// Neither object moves after set-up, yet the pair is reported in every frame: ten frames give one
// enter and nine stays. The frame of the enter adds no stay of its own.
TEST(TriggerTest, StaticTriggerAndStaticColliderThatNeverMoveStillStay) {
  PhysicsScene s;
  s.Ground();
  GameObject* water = s.Box("Water", {0, 0, 0}, {2, 1, 2});
  water->GetComponent<Collider>()->SetIsTrigger(true);
  s.Record(water, "W");
  s.Frames(10);
  auto entries = s.Entries("W.");
  ASSERT_EQ(entries.size(), 10u);
  EXPECT_EQ(entries[0], "W.TriggerEnter:Ground");
  EXPECT_EQ(entries[9], "W.TriggerStay:Ground");
}

enum class Removal { DisableCollider, DeactivateObject, DestroyObject };

// The ball starts on the ground and inside the zone, so it holds a contact and a trigger pair at
// once. Each way of removing it must end both.
TEST(TriggerTest, RemovedCollidersSendExitsOnce) {
  const struct {
    const char* name;
    Removal removal;
    bool ownSideHears;  // the removed collider's own object still gets the exit
  } cases[] = {{"collider disabled", Removal::DisableCollider, true},
               {"object deactivated", Removal::DeactivateObject, false},
               {"object destroyed", Removal::DestroyObject, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    s.Ground();
    GameObject* zone = s.Box("Zone", {0, 1, 0}, {4, 2, 4});
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    s.Record(zone, "Z");
    GameObject* ground = s.app.scenes().Find("Ground");
    s.Record(ground, "G");
    GameObject* ball = s.Ball("Ball", {0, 0.5f, 0});
    s.Record(ball, "B");
    s.Frames(20);
    ASSERT_EQ(s.Entries("Z.TriggerEnter:Ball").size(), 1u);
    ASSERT_EQ(s.Entries("G.CollisionEnter:Ball").size(), 1u);
    // The journal is cleared once both pairs are known to exist, so the counts below cover only
    // what follows the removal.
    s.journal.clear();

    if (c.removal == Removal::DisableCollider) ball->GetComponent<Collider>()->SetEnabled(false);
    if (c.removal == Removal::DeactivateObject) ball->SetActive(false);
    if (c.removal == Removal::DestroyObject) s.app.Destroy(ball);
    // Ten frames rather than one, so that a repeated exit or a late stay would be caught as well.
    s.Frames(10);

    EXPECT_EQ(s.Entries("Z.TriggerExit:Ball").size(), 1u);
    EXPECT_EQ(s.Entries("G.CollisionExit:Ball").size(), 1u);
    EXPECT_EQ(s.Entries("Z.TriggerStay:Ball").size(), 0u);
    EXPECT_EQ(s.Entries("G.CollisionStay:Ball").size(), 0u);
    // The ball's own side expects one trigger exit plus one collision exit, so 2. With only the
    // collider disabled, its object is still active and its recorder hears both; a deactivated or
    // destroyed object hears neither, so 0.
    size_t own =
        s.Entries("B.TriggerExit:Zone").size() + s.Entries("B.CollisionExit:Ground").size();
    EXPECT_EQ(own, c.ownSideHears ? 2u : 0u);
    if (c.removal == Removal::DestroyObject) {
      // Exits came before the object went, at the end of the frame of the Destroy call.
      EXPECT_EQ(s.app.scenes().Find("Ball"), nullptr);
    }
  }
}

// Three frames in each state give seven entries: enter and two stays at 0 to 2, a single exit at 3
// for the whole disabled stretch, then enter and two stays at 4 to 6. Enabling the collider again
// starts a new pair instead of resuming the old one with a stay.
TEST(TriggerTest, ReenabledColliderEntersAgain) {
  PhysicsScene s;
  GameObject* zone = s.Box("Zone", {0, 0, 0}, {4, 4, 4});
  zone->GetComponent<Collider>()->SetIsTrigger(true);
  s.Record(zone, "Z");
  GameObject* box = s.Box("Box", {0, 0, 0}, {1, 1, 1});
  s.Frames(3);
  box->GetComponent<Collider>()->SetEnabled(false);
  s.Frames(3);
  box->GetComponent<Collider>()->SetEnabled(true);
  s.Frames(3);
  auto e = s.Entries("Z.");
  ASSERT_EQ(e.size(), 7u);
  EXPECT_EQ(e[0], "Z.TriggerEnter:Box");
  EXPECT_EQ(e[3], "Z.TriggerExit:Box");
  EXPECT_EQ(e[4], "Z.TriggerEnter:Box");
}

TEST(TriggerTest, LandingReportsContactPointsAndTheOtherCollider) {
  PhysicsScene s;
  GameObject* ground = s.Ground();
  auto* groundRec = s.Record(ground, "G");
  GameObject* ball = s.Ball("Ball", {0, 3, 0});
  auto* ballRec = s.Record(ball, "B");
  s.Frames(60);
  ASSERT_EQ(ballRec->enters.size(), 1u);
  // This refers into the recorder's own list, so it is used only before the next call to Frames,
  // which could add another enter.
  const Collision& c = ballRec->enters[0];
  EXPECT_EQ(c.collider, ground->GetComponent<Collider>());
  EXPECT_EQ(c.gameObject, ground);
  // The ground has a collider but no body, so the field is null. The ground's own report, checked
  // below, names the ball's body.
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_GE(c.contactCount(), 1u);
  for (const ContactPoint& p : c.contacts) {
    // Midway between the surfaces: the ball sinks into the ground on the landing step.
    EXPECT_LT(p.separation, 0.021f);
    // The ground's surface is at y = 0 and the ball's lowest point is at y = separation, so the
    // midpoint is half of that: a separation of -0.04 puts the point at -0.02.
    EXPECT_NEAR(p.point.y, p.separation / 2, 0.01f);
    EXPECT_NEAR(p.point.x, 0, 0.03f);
    EXPECT_NEAR(p.normal.y, 1, 1e-3f) << "from the ground towards the ball";
    EXPECT_EQ(p.thisCollider, ball->GetComponent<Collider>());
    EXPECT_EQ(p.otherCollider, ground->GetComponent<Collider>());
  }
  // The ball moves down, yet the value is positive: it is the ground's velocity as seen from the
  // ball. A drop of about 2.5 units at 9.81 ends near 7 units a second, well above the bound.
  EXPECT_GT(c.relativeVelocity.y, 5) << "the ball was falling onto the ground";
  EXPECT_GT(c.impulse.y, 0);

  ASSERT_EQ(groundRec->enters.size(), 1u);
  EXPECT_EQ(groundRec->enters[0].rigidbody, ball->GetComponent<Rigidbody>());
  // Each side gets the normal pointing towards itself, so the ground sees the opposite sign from
  // the ball.
  EXPECT_NEAR(groundRec->enters[0].GetContact(0).normal.y, -1, 1e-3f);
  EXPECT_GT(s.Entries("B.CollisionStay:Ground").size(), 10u);

  // Ten frames at this speed lift the ball clear of the ground without giving it time to land
  // again, so exactly one exit is expected and it is the last entry.
  ball->GetComponent<Rigidbody>()->SetVelocity({0, 10, 0});
  s.Frames(10);
  auto e = s.Entries("B.");
  EXPECT_EQ(e.front(), "B.CollisionEnter:Ground");
  EXPECT_EQ(e.back(), "B.CollisionExit:Ground");
  EXPECT_EQ(s.Entries("B.CollisionExit").size(), 1u);
}

// The body sits on the root and the only collider on its child, so one contact has two receivers
// on that side. The ground still gets a single enter, which names the child as the object and the
// root's component as the body.
TEST(TriggerTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
  PhysicsScene s;
  GameObject* ground = s.Ground();
  GameObject* root = s.app.CreateObject("Root");
  root->transform().SetPosition({0, 2, 0});
  auto* rb = root->AddComponent<Rigidbody>();
  s.Record(root, "R");
  GameObject* foot = s.app.CreateObject("Foot", root);
  foot->AddComponent<SphereCollider>();
  s.Record(foot, "F");
  auto* groundRec = s.Record(ground, "G");
  s.Frames(60);
  EXPECT_EQ(s.Entries("R.CollisionEnter:Ground").size(), 1u);
  EXPECT_EQ(s.Entries("F.CollisionEnter:Ground").size(), 1u);
  ASSERT_EQ(groundRec->enters.size(), 1u);
  EXPECT_EQ(groundRec->enters[0].gameObject, foot) << "the other side names the collider's object";
  EXPECT_EQ(groundRec->enters[0].rigidbody, rb);
}

// Deactivates another object from its trigger handler, as pickups do.
class Collector : public Component {
 public:
  void OnTriggerEnter(Collider& other) override {
    // The tag check keeps the count to coins. Deactivating the coin here changes the pair whose
    // callbacks are still being sent.
    if (other.gameObject().CompareTag("Coin")) {
      other.gameObject().SetActive(false);
      ++coins;
    }
  }
  int coins = 0;
};

// The player moves from x = -2 to about 3 and so passes the coins at 0, 1 and 2. Each coin carries
// a recorder too, so the dispatch has a receiver on the side that has just been deactivated. A
// count of exactly 3 shows that no coin was collected twice.
TEST(TriggerTest, HandlersMayDeactivateTheOtherSideMidDispatch) {
  PhysicsScene s;
  GameObject* player = s.Box("Player", {-2, 0, 0}, {1, 1, 1});
  player->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* collector = player->AddComponent<Collector>();
  std::vector<GameObject*> coins;
  for (int i = 0; i < 3; ++i) {
    GameObject* coin =
        s.Box("Coin" + std::to_string(i), {static_cast<float>(i), 0, 0}, {0.3f, 0.3f, 0.3f});
    coin->SetTag("Coin");
    coin->GetComponent<Collider>()->SetIsTrigger(true);
    s.Record(coin, "C" + std::to_string(i));
    coins.push_back(coin);
  }
  for (int i = 0; i < 50; ++i) {
    player->transform().Translate({0.1f, 0, 0}, Space::World);
    s.Frames(1);
  }
  EXPECT_EQ(collector->coins, 3);
  for (GameObject* coin : coins) EXPECT_FALSE(coin->activeSelf());
  // A coin's pair must go away with its deactivation, even though that happened inside the pair's
  // own callback.
  EXPECT_EQ(s.world.pairCount(), 0u);
}

}  // namespace
}  // namespace romp
