/*
 * Counts session callbacks on a listener component while the component or its object is switched
 * off and on around connecting, joining the lobby and disconnecting. A callback that must not come
 * is checked after a fixed wait, since its absence cannot be polled for.
 */
#include <gtest/gtest.h>

#include "ScenarioWorld.h"
#include "game/core/NetworkListener.h"

// A network listener hears the session exactly while it is enabled: enabling subscribes,
// disabling unsubscribes, and enabling again subscribes once more (not twice).
namespace romp::test {
namespace {

class CallbackCounter : public game::NetworkListener<> {
 public:
  int connected = 0;
  int joinedLobby = 0;
  int disconnected = 0;
  void OnConnected() override { ++connected; }
  void OnJoinedLobby() override { ++joinedLobby; }
  void OnDisconnected(net::DisconnectCause) override { ++disconnected; }
};

// Members are initialised in this order and each builds on an earlier one; the listener therefore
// exists before anything connects.
struct ListenerWorld {
  ScenarioWorld world;
  App& app = world.AddApp("p1");
  CallbackCounter* counter = app.CreateObject("Listener")->AddComponent<CallbackCounter>();
  net::Client& client = ScenarioWorld::ClientOf(app);

  // A failed ASSERT here leaves only this helper, and the calling test carries on to its own
  // checks.
  void Connect() {
    ASSERT_TRUE(client.Connect());
    ASSERT_TRUE(world.RunUntil([&] { return client.IsConnected(); }, 10));
  }
};

TEST(NetworkListener, AnEnabledListenerHearsTheSessionAndADisabledOneDoesNot) {
  ListenerWorld w;
  w.Connect();
  EXPECT_EQ(w.counter->connected, 1) << "subscribed when it was enabled";

  w.counter->SetEnabled(false);
  ASSERT_TRUE(w.client.JoinLobby());
  w.world.Seconds(1);
  EXPECT_EQ(w.counter->joinedLobby, 0) << "unsubscribed when it was disabled";

  w.counter->SetEnabled(true);
  w.client.Disconnect();
  w.world.Seconds(1);
  // Exactly one: a subscription left over from before the disabling would make it two.
  EXPECT_EQ(w.counter->disconnected, 1) << "subscribed again, once, when enabled again";
}

TEST(NetworkListener, AListenerOnAnInactiveObjectHearsNothingUntilTheObjectIsActive) {
  ListenerWorld w;
  // Only the object is switched off, the component's own flag stays as it was, so this covers the
  // other way a listener can become disabled.
  w.counter->gameObject().SetActive(false);
  w.Connect();
  EXPECT_EQ(w.counter->connected, 0);

  w.counter->gameObject().SetActive(true);
  ASSERT_TRUE(w.client.JoinLobby());
  ASSERT_TRUE(w.world.RunUntil([&] { return w.counter->joinedLobby == 1; }, 5));
}

}  // namespace
}  // namespace romp::test
