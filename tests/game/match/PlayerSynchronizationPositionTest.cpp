#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "game/match/PlayerSynchronizationPosition.h"

namespace romp::game {
namespace {

// The remote side of the smoothing, driven by hand-made stream updates.
struct Remote {
  App app{test::QuietApp()};
  PlayerSynchronizationPosition* sync = nullptr;
  Remote() {
    GameObject* o = app.CreateObject("Copy");
    sync = o->AddComponent<PlayerSynchronizationPosition>();
    app.Frame(0.02);
  }
  void Receive(Vector3 p) {
    net::ValueArray data{net::Value(net::ToNet(p))};
    net::NetworkStream stream(data);
    sync->OnSerializeView(stream);
  }
};

TEST(PlayerSynchronizationPosition, ReadsSetTheTargetAndTheSpeedFromTheUpdateRate) {
  Remote r;
  r.sync->timeToserialize = 0.1f;  // ten updates a second
  r.Receive({1, 0, 0});
  EXPECT_FLOAT_EQ(r.sync->svyazFps, 10.0f);
  EXPECT_FLOAT_EQ(r.sync->calculatedSpeed, 10.0f);  // 1 unit away, 10 per second
  EXPECT_EQ(r.sync->timeToserialize, 0.0f);
  EXPECT_TRUE(ApproxEqual(r.sync->lastPosition, Vector3{1, 0, 0}));

  r.sync->timeToserialize = 5.0f;  // a very late update is clamped to 1 per second
  r.Receive({2, 0, 0});
  EXPECT_FLOAT_EQ(r.sync->svyazFps, 1.0f);
  r.sync->timeToserialize = 0.0f;  // back to back: clamped to 100, no division by zero
  r.Receive({2, 0, 0});
  EXPECT_FLOAT_EQ(r.sync->svyazFps, 100.0f);

  // A wrongly typed stream leaves the target as it was.
  net::ValueArray bad{net::Value("not a position")};
  net::NetworkStream stream(bad);
  r.sync->OnSerializeView(stream);
  EXPECT_TRUE(ApproxEqual(r.sync->lastPosition, Vector3{2, 0, 0}));
}

TEST(PlayerSynchronizationPosition, TheOwnerWritesItsPosition) {
  App app(test::QuietApp());
  GameObject* o = app.CreateObject("Own");
  o->transform().SetPosition({4, 5, 6});
  auto* sync = o->AddComponent<PlayerSynchronizationPosition>();
  net::NetworkStream stream;
  sync->OnSerializeView(stream);
  ASSERT_EQ(stream.Written().size(), 1u);
  EXPECT_EQ(stream.Written()[0], net::Value(net::Vector3{4, 5, 6}));
}

}  // namespace
}  // namespace romp::game
