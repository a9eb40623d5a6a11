/*
 * Checks the pieces of the classic race against a runner, a carrier or a switch that the tests
 * move by hand. Each test builds an ObstacleWorld, sets positions and fields, lets simulated time
 * pass and then looks at positions, active flags or whether an object still exists. Distances are
 * picked just inside and just outside each limit, so a changed threshold shows up. The ground
 * generator tests register named templates first and find the laid pieces again by those names.
 */
#include <gtest/gtest.h>

#include <set>

#include "ObstacleTestSupport.h"
#include "game/core/Tags.h"
#include "game/obstacles/OnOffTrapDistance.h"
#include "game/obstacles/destroy_zemli.h"
#include "game/obstacles/pregr_patrik.h"
#include "game/obstacles/spawn_dorojki.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"

namespace romp::game {
namespace {

using test::ObstacleWorld;

// The runner is a bare object: its name and its z are all these tests give the pieces to go by.
GameObject* Runner(ObstacleWorld& w, float z) {
  GameObject* bet = w.app.CreateObject("Bet");
  bet->transform().SetPosition({0, 0, z});
  return bet;
}

TEST(RollingBarrier, WaitsForTheRunnerThenItsDelayThenRollsTowardsIt) {
  ObstacleWorld w;
  GameObject* bet = Runner(w, 0);
  GameObject* o = w.app.CreateObject("Barrier");
  o->transform().SetPosition({0, 0, 50});
  o->AddComponent<BoxCollider>();
  auto* body = o->AddComponent<Rigidbody>();
  // While kinematic, the body is not pulled by gravity or pushed by contacts, so a change in z
  // comes from the barrier's own motion.
  body->SetIsKinematic(true);
  auto* barrier = o->AddComponent<pregr_patrik>();
  barrier->ojidanie = 1;
  // Two seconds is longer than the 1 s delay, so a delay counted from the start of the scene would
  // already have set the barrier rolling here.
  w.Seconds(2);
  EXPECT_FLOAT_EQ(o->transform().position().z, 50) << "the runner is 50 short";
  bet->transform().SetPosition({0, 0, 20.5f});  // 29.5 short
  w.Seconds(0.9);                               // woken at once, then a second's wait
  EXPECT_FALSE(barrier->rolling());
  EXPECT_FLOAT_EQ(o->transform().position().z, 50);
  w.Seconds(0.2);
  EXPECT_TRUE(barrier->rolling());
  // Measured only now because the barrier has already rolled for a fraction of the last 0.2 s.
  const float z = o->transform().position().z;
  w.Seconds(1);
  EXPECT_NEAR(o->transform().position().z, z - 2, 0.1f) << "2 units a second towards -z";
  bet->transform().SetPosition({0, 0, -100});
  w.Seconds(1);
  EXPECT_NEAR(o->transform().position().z, z - 4, 0.15f) << "once woken it keeps rolling";
}

TEST(GroundPiece, RemovesItselfOnceTheRunnerIsAHundredPast) {
  ObstacleWorld w;
  GameObject* bet = Runner(w, 0);
  auto* piece = w.Obstacle<destroy_zemli>({0, 0, 10}, 0);
  // A reference that can be asked whether its object still exists; the raw piece pointer must not
  // be used once the piece has removed itself.
  ObjectRef<GameObject> ref = &piece->gameObject();
  // With the piece at z 10, the runner is 99.9 past it here and 100.1 past it at 110.1.
  bet->transform().SetPosition({0, 0, 109.9f});
  w.Seconds(1);
  EXPECT_TRUE(ref.Get());
  bet->transform().SetPosition({0, 0, 110.1f});
  w.Seconds(0.6);
  EXPECT_FALSE(ref.Get());
}

// Each template names its root after itself, which is what lets Laid find the pieces. The name is
// captured by copy because the builder runs long after the vector is gone.
void RegisterPieces(App& app, std::vector<std::string> names) {
  for (const std::string& n : names)
    app.templates().Register(n, [n](GameObject& root) { root.SetName(n); });
}

// Returning false keeps the visit going, so all matches are gathered. The gap check below also
// relies on the pieces coming back in the order they were laid.
std::vector<GameObject*> Laid(App& app, const std::set<std::string>& names) {
  std::vector<GameObject*> out;
  app.scenes().VisitObjects([&](GameObject& o) {
    if (names.count(o.name())) out.push_back(&o);
    return false;
  });
  return out;
}

// The endless ground: the first piece at possozd, then one short (15) or long (30) piece per
// 30 units its carrier moves, each placed one length on and followed by a gap of 5 or 6.5.
TEST(GroundGenerator, LaysPiecesAheadOfItsCarrierWithGapsBetween) {
  ObstacleWorld w;
  RegisterPieces(w.app, {"Start", "Short", "Long"});
  GameObject* carrier = w.app.CreateObject("Carrier");
  carrier->SetActive(false);  // its fields are set before its set-up, as a scene has them
  auto* gen = carrier->AddComponent<spawn_dorojki>();
  gen->zemlya0 = "Start";
  gen->zemlya1 = {"Short"};
  gen->zemlya2 = {"Long"};
  gen->possozd = 10;
  // Activation runs the set-up, which lays the first piece at once; that is why it is looked up
  // before any frame has run.
  carrier->SetActive(true);
  std::vector<GameObject*> start = Laid(w.app, {"Start"});
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0]->transform().position(), (Vector3{-39.3f, -15, 10}));
  // Set-up moves possozd on by 36, from 10 to 46, the point from which the next piece is measured.
  EXPECT_FLOAT_EQ(gen->possozd, 46);

  w.Seconds(0.5);
  EXPECT_EQ(Laid(w.app, {"Short", "Long"}).size(), 1u) << "one piece for the first 30 units";
  carrier->transform().SetPosition({0, 0, 100});
  w.Seconds(0.5);
  std::vector<GameObject*> pieces = Laid(w.app, {"Short", "Long"});
  ASSERT_EQ(pieces.size(), 5u) << "one per 30 units until 30 ahead of z 100";
  // Five steps of 30 make 150, the first multiple beyond 100 + 30; at 120 one more piece was still
  // due.
  EXPECT_FLOAT_EQ(gen->newz, 150);
  auto length = [](GameObject* p) { return p->name() == "Long" ? 30.0f : 15.0f; };
  // Running end of the ground so far. A Short laid without a gap stands at 46 + 15 = 61 and moves
  // the end to 76; a Long after a gap of 5 then stands at 76 + 5 + 30 = 111 and moves it to 141.
  float end = 46;
  std::set<std::string> kinds;
  for (GameObject* p : pieces) {
    const Vector3 at = p->transform().position();
    EXPECT_FLOAT_EQ(at.x, -39.3f);
    EXPECT_FLOAT_EQ(at.y, -15);
    const float gap = at.z - length(p) - end;
    EXPECT_TRUE(std::abs(gap) < 1e-3f || std::abs(gap - 5) < 1e-3f || std::abs(gap - 6.5f) < 1e-3f)
        << p->name() << " at " << at.z << " after " << end;
    end = at.z + length(p);
    kinds.insert(p->name());
  }
  EXPECT_EQ(w.app.log().ErrorCount(), 0u);
}

TEST(GroundGenerator, AMissingPieceIsToldAndSkipped) {
  ObstacleWorld w;
  GameObject* carrier = w.app.CreateObject("Carrier");
  carrier->SetActive(false);
  auto* gen = carrier->AddComponent<spawn_dorojki>();
  gen->zemlya0 = "Nowhere";
  carrier->SetActive(true);
  w.Seconds(0.2);
  EXPECT_EQ(w.app.log().ErrorCount(), 1u) << "only the named first piece; empty lists lay none";
  EXPECT_GT(gen->possozd, 36) << "the ground goes on being measured";
}

// The classic race's switch: off until its start button, then every listed piece is active
// exactly while within 90 units of it.
TEST(TrapSwitch, OffUntilEnabledThenKeepsPiecesActiveWithinNinety) {
  ObstacleWorld w;
  std::vector<GameObject*> pieces;
  for (float z : {0.0f, 50.0f, 90.0f, 95.0f, 200.0f}) {
    GameObject* p = w.app.CreateObject("Piece" + std::to_string(static_cast<int>(z)));
    // The tag is what puts a piece under the switch; the untagged object at 500 must stay active
    // however far away it is.
    p->SetTag(Tags::kDistanceDisable);
    p->transform().SetPosition({0, 0, z});
    pieces.push_back(p);
  }
  w.app.CreateObject("Unlisted")->transform().SetPosition({0, 0, 500});
  auto* sw = w.Obstacle<OnOffTrapDistance>({}, 0);
  EXPECT_FALSE(sw->enabled()) << "off from set-up";
  w.Seconds(0.5);
  for (GameObject* p : pieces) EXPECT_TRUE(p->activeSelf()) << p->name();

  sw->SetEnabled(true);  // the start button
  w.Frame();
  // A piece at exactly 90 still counts as near; the one at 95 is the first to go.
  const bool nearStart[] = {true, true, true, false, false};
  for (size_t i = 0; i < pieces.size(); ++i)
    EXPECT_EQ(pieces[i]->activeSelf(), nearStart[i]) << pieces[i]->name();
  EXPECT_TRUE(w.app.scenes().Find("Unlisted")->activeSelf());

  // From 150 the distances are 150, 100, 60, 55 and 50. The last two pieces were inactive until
  // now, so the switch has to keep hold of pieces it has turned off.
  sw->transform().SetPosition({0, 0, 150});
  w.Frame();
  const bool nearLater[] = {false, false, true, true, true};
  for (size_t i = 0; i < pieces.size(); ++i)
    EXPECT_EQ(pieces[i]->activeSelf(), nearLater[i]) << pieces[i]->name() << " switched back on";
}

}  // namespace
}  // namespace romp::game
