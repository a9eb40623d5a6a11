/*
 * Flies the starship duel with a single ship and checks what each kind of contact does to the
 * score, the finish and the camera. Every test builds its own scene; most call Begin, which opens
 * and starts the duel and finds the ship and its controller, and the other helpers rely on those
 * pointers. Contacts are made by holding the ship at a meteor, coin or portal while real frames
 * run, so the game's own physics reports them. The last test looks at the course that the host
 * lays and at its removal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/core/Tags.h"
#include "game/duels/DuelBlockFixture.h"
#include "game/duels/starship/MeteorsControll.h"
#include "game/duels/starship/StarshipController.h"
#include "game/duels/starship/StarshipNames.h"
#include "game/levels/LevelCharacterFixture.h"

// The starship duel as the duels scene builds it, alone in an offline room: the flight, the
// steering limits, meteors, coins, the portal and the host's course.
namespace romp::game {
namespace {

constexpr int kStarship = 3;

struct StarshipScene : test_duels::DuelBlockScene {
  GameObject* ship = nullptr;
  StarshipController* controller = nullptr;

  // Returns false when any step fails, so a test can stop with ASSERT_TRUE before it uses a null
  // ship.
  bool Begin() {
    if (!Open(kStarship) || !Start()) return false;
    ship = Own(starship::kShipTemplate);
    controller = ship ? ship->GetComponent<StarshipController>() : nullptr;
    EXPECT_NE(controller, nullptr);
    return controller != nullptr;
  }
  Vector3 ShipAt() const { return ship->transform().position(); }
  void Put(Vector3 at) { ship->transform().SetPosition(at); }
  // The local player's properties, as a reference into the room, so it is valid only while the
  // player is there. This name hides the base class's lookup by template, hence the using line
  // below.
  const net::PropertyMap& Own() const {
    const net::ClientRoom* room = session->client().Room();
    return room->players.at(room->localNumber).properties;
  }
  using DuelBlockScene::Own;
  // The course's formations, nearest first.
  std::vector<MeteorsControll*> Formations() const {
    // Sorted by z because the search promises no order, while the tests need the front one and the
    // gaps between neighbours.
    std::vector<MeteorsControll*> all = app->scenes().FindObjectsOfType<MeteorsControll>();
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) {
      return a->transform().position().z < b->transform().position().z;
    });
    return all;
  }
  // Keeps the ship at `at` for `seconds` (put back before each frame's physics).
  void Hold(Vector3 at, float seconds) {
    // Runs one frame for each started step: holding for kStep gives exactly one frame, for 2 *
    // kStep two. The ship is put back every time because it flies on by itself.
    for (float t = 0; t < seconds; t += test_duels::kStep) {
      Put(at);
      Frames(1);
    }
  }
  // The camera (which follows the ship) close enough to the first formation that its meteors
  // have flown in and closed.
  MeteorsControll* FirstFormationClosed() {
    // Needs a course that is already laid, as front() on an empty list is undefined.
    MeteorsControll* first = Formations().front();
    Hold({0, 0, first->transform().position().z - 20}, 0.5f);
    return first;
  }
};

TEST(StarshipDuel, TheShipWaitsTwoSecondsThenFliesAtFortyWithTheCameraBehind) {
  StarshipScene s;
  ASSERT_TRUE(s.Open(kStarship));
  // Started by hand instead of through Begin, to catch the first frame in which the ship exists
  // and count the wait from there.
  s.session->client().SetRoomProperties({{RoomKeys::kStart, net::Value(true)}});
  int waited = 0;
  for (int i = 0; i < 500 && !s.ship; ++i) {
    s.Frames(1);
    s.ship = s.Own(starship::kShipTemplate);
  }
  ASSERT_NE(s.ship, nullptr);
  s.controller = s.ship->GetComponent<StarshipController>();
  // Counts frames until the controller lets the ship go, checking on the way that it has not
  // moved; 200 is the limit if it does not start.
  for (; !s.controller->start && waited < 200; ++waited) {
    EXPECT_FLOAT_EQ(s.ShipAt().z, 0);
    s.Frames(1);
  }
  EXPECT_NEAR(waited * test_duels::kStep, 2, 0.05f);
  const float z1 = s.ShipAt().z;
  s.Seconds(1);
  // The tolerance of 0.9 is about 0.02 s of flight at this speed.
  EXPECT_NEAR(s.ShipAt().z - z1, 40, 0.9f);
  const Vector3 cam = s.controller->cam->transform().position();
  EXPECT_NEAR(cam.z, s.ShipAt().z - StarshipController::kCamBehind, 1e-3f);
}

TEST(StarshipDuel, SteeringNeverLeavesTheCorridor) {
  struct Case {
    const char* what;
    std::function<void(StarshipScene&)> steer;
    float x, y;  // where it ends: a corner of the corridor
  };
  // Presses in the middle of the screen first, so the drag has a known origin, then moves a fixed
  // amount per frame. Sixty steps of (60, 40) end 3600 and 2400 pixels away, far more than the
  // corridor needs.
  auto drag = [](float dx, float dy) {
    return [dx, dy](StarshipScene& s) {
      Input& in = s.app->input();
      in.FeedMousePosition({640, 360});
      in.FeedMouseButton(0, true);
      for (int i = 1; i <= 60; ++i) {
        in.FeedMousePosition({640 + dx * static_cast<float>(i), 360 + dy * static_cast<float>(i)});
        s.Frames(1);
      }
      in.FeedMouseButton(0, false);
      s.Frames(1);
    };
  };
  // Holds the keys for three seconds, long enough to reach the corner, then releases them and runs
  // a frame so that the release is seen.
  auto keys = [](std::vector<KeyCode> held) {
    return [held](StarshipScene& s) {
      for (KeyCode k : held) s.app->input().FeedKey(k, true);
      s.Seconds(3);
      for (KeyCode k : held) s.app->input().FeedKey(k, false);
      s.Frames(1);
    };
  };
  const std::vector<Case> cases{
      {"a drag up and right", drag(60, 40), 5, 2.5f},
      {"a drag down and left", drag(-60, -40), -5, -2.5f},
      {"the arrows up and right", keys({KeyCode::RightArrow, KeyCode::UpArrow}), 5, 2.5f},
      {"A and S", keys({KeyCode::A, KeyCode::S}), -5, -2.5f},
      {"D and W", keys({KeyCode::D, KeyCode::W}), 5, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StarshipScene s;
    ASSERT_TRUE(s.Begin());
    while (!s.controller->start) s.Frames(1);
    // Steering begins once the flight has started; the ship stands still before that.
    c.steer(s);
    EXPECT_FLOAT_EQ(s.ShipAt().x, c.x);
    EXPECT_FLOAT_EQ(s.ShipAt().y, c.y);
    EXPECT_FLOAT_EQ(s.controller->positionX, 0) << "nothing steers once let go";
  }
}

TEST(StarshipDuel, TwoMeteorsWithinAFifthOfASecondCostTenOnce) {
  StarshipScene s;
  ASSERT_TRUE(s.Begin());
  // Leaves room for both outcomes: 40 if the pair counts once, 30 if each meteor is charged.
  s.scores->SetScore(50);
  MeteorsControll* f = s.FirstFormationClosed();
  ASSERT_GE(f->meteors.size(), 3u);
  ASSERT_TRUE(f->startMove);
  GameObject* a = f->meteors[0].Get();
  GameObject* b = f->meteors[1].Get();
  GameObject* c = f->meteors[2].Get();
  ASSERT_TRUE(a->activeSelf() && b->activeSelf());
  // One frame on each meteor puts the two hits in neighbouring frames, well inside the fifth of a
  // second.
  s.Hold(a->transform().position(), test_duels::kStep);
  s.Hold(b->transform().position(), test_duels::kStep);
  EXPECT_EQ(s.scores->score, 40);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf()) << "the second meteor was not counted, so it stays";
  // Waits in front of the formation for 0.3 s, longer than the 0.2 s in which further hits are
  // ignored.
  s.Hold({0, 0, f->transform().position().z - 20}, 0.3f);
  s.Hold(c->transform().position(), test_duels::kStep);
  EXPECT_EQ(s.scores->score, 30) << "after the pause a meteor costs again";
}

TEST(StarshipDuel, AMeteorHitAtFivePointsEndsAtZero) {
  StarshipScene s;
  ASSERT_TRUE(s.Begin());
  s.scores->SetScore(5);
  MeteorsControll* f = s.FirstFormationClosed();
  s.Hold(f->meteors[0]->transform().position(), test_duels::kStep);
  // Taking the usual ten would give -5, so the score is stopped at zero.
  EXPECT_EQ(s.scores->score, 0);
}

TEST(StarshipDuel, ACoinGivesFourAndIsGone) {
  StarshipScene s;
  ASSERT_TRUE(s.Begin());
  MeteorsControll* f = s.FirstFormationClosed();
  GameObject* coin = nullptr;
  for (const auto& child : f->gameObject().children())
    if (child->CompareTag(Tags::kCoin)) coin = child.get();
  ASSERT_NE(coin, nullptr);
  // The reference turns null when the coin is destroyed, whereas the plain pointer must not be
  // used after that.
  ObjectRef<GameObject> ref(coin);
  s.Hold(coin->transform().position(), 2 * test_duels::kStep);
  EXPECT_EQ(s.scores->score, 4);
  EXPECT_FALSE(ref.Get());
}

TEST(StarshipDuel, ThePortalFinishesAndTheCameraStopsFollowing) {
  StarshipScene s;
  ASSERT_TRUE(s.Begin());
  while (!s.controller->start) s.Frames(1);
  GameObject* portal = nullptr;
  for (net::NetworkView* v : s.session->Views())
    if (v->templateName() == starship::kPortalTemplate) portal = &v->gameObject();
  ASSERT_NE(portal, nullptr);
  // Counted beforehand, so the check below is for one more play, whatever was played earlier.
  const int finishes = test_levels::ClipPlays(*s.app, "win");
  s.Hold(portal->transform().position() - Vector3{0, 0, 0.3f}, test_duels::kStep);
  EXPECT_TRUE(BoolOr(s.Own(), PlayerKeys::kFinish, false));
  EXPECT_FALSE(s.controller->camCanMove);
  EXPECT_EQ(test_levels::ClipPlays(*s.app, "win"), finishes + 1);
  // The lone player has finished, so the results come and take the ship away: hold on to the
  // scene's camera, not to the ship.
  GameObject* cam = s.controller->cam.Get();
  ASSERT_NE(cam, nullptr);
  // The camera's place is taken after the portal was touched; at 40 a second even one frame of
  // following would show.
  const float camZ = cam->transform().position().z;
  s.Frames(1);
  EXPECT_FLOAT_EQ(cam->transform().position().z, camZ) << "the camera stays";
}

TEST(StarshipDuel, TheHostLaysFortyNineFormationsAndThePortalAndTakesThemAwayAfter) {
  StarshipScene s;
  ASSERT_TRUE(s.Begin());
  int formations = 0;
  for (const char* name : starship::kFormationTemplates) formations += s.RoomObjects(name);
  EXPECT_EQ(formations, 49);
  EXPECT_EQ(s.RoomObjects(starship::kPortalTemplate), 1);
  std::vector<MeteorsControll*> all = s.Formations();
  // Stops here on a wrong count, as the checks below index into the list.
  ASSERT_EQ(all.size(), 49u);
  EXPECT_FLOAT_EQ(all.front()->transform().position().z, 100);
  // With 48 gaps of 20 to 50 after the first formation at 100, the last one lies between 1060 and
  // 2500.
  for (size_t i = 1; i < all.size(); ++i) {
    const float gap = all[i]->transform().position().z - all[i - 1]->transform().position().z;
    EXPECT_GE(gap, 20);
    EXPECT_LE(gap, 50);
  }
  // Ends the duel by switching its block off, after which the course and the ship must be gone
  // within two frames.
  s.block->SetActive(false);
  s.Frames(2);
  EXPECT_EQ(s.RoomObjects(starship::kPortalTemplate), 0);
  EXPECT_EQ(s.app->scenes().FindObjectsOfType<MeteorsControll>(true).size(), 0u);
  EXPECT_EQ(s.Own(starship::kShipTemplate), nullptr) << "the ship goes with the duel";
}

}  // namespace
}  // namespace romp::game
