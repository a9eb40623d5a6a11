/*
 * Checks that what a walking character does on one client shows up on another in the same room.
 * Two apps load the same small scene and join one room; the first instantiates the character and
 * the second finds its network copy by view id. Each test then acts on one side, advances the
 * shared simulated clock and reads the character, log or room properties on the other, so a wait
 * comes before those checks.
 */
#include <gtest/gtest.h>

#include "ScenarioWorld.h"
#include "game/core/InitializationObjects.h"
#include "game/core/NetworkKeys.h"
#include "game/core/SoundController2.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/HubCharacterTemplate.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioSource.h"

namespace romp::test {
namespace {

using game::ControllerPersFreeWalk;

// A floor, the camera object and the registry with its sound bank: what a walking scene holds.
void SetUpWalkScene(App& app) {
  game::RegisterHubCharacterTemplate(app);
  app.scenes().AddScene(0, "Walk", [](App& a) {
    GameObject* floor = a.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    a.CreateObject("Main Camera");
    GameObject* reg = a.CreateObject("Registry");
    auto* registry = reg->AddComponent<game::InitializationObjects>();
    reg->AddComponent<AudioSource>();
    registry->soundController2 = reg->AddComponent<game::SoundController2>();
  });
}

// SetUp brings each app into the room before the next one connects, so the first pass creates
// "hub" and the second joins it. A failed ASSERT there keeps the test body from running, which is
// why the tests use these pointers unchecked.
class WalkingCharacter : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"owner", "viewer"}) {
      App& app = world.AddApp(name, SetUpWalkScene);
      app.scenes().LoadScene(0);
      auto& c = ScenarioWorld::ClientOf(app);
      c.Connect();
      ASSERT_TRUE(world.RunUntil([&] { return c.IsConnected(); }));
      c.JoinOrCreateRoom("hub", net::RoomOptions{});
      ASSERT_TRUE(world.RunUntil([&] { return c.InRoom(); }));
      apps.push_back(&app);
    }
    owner = apps[0];
    viewer = apps[1];
    GameObject* own =
        ScenarioWorld::Session(*owner).Instantiate(game::kHubCharacterTemplate, {0, 0.02f, 0}, {});
    ASSERT_NE(own, nullptr);
    mine = own->GetComponent<ControllerPersFreeWalk>();
    mine->PC = true;
    mine->fallDeep = -10;
    viewId = own->GetComponent<net::NetworkView>()->viewId();
    // The spawn reaches the viewer over the network, so its view has to be waited for; both sides
    // know the character by the same id.
    ASSERT_TRUE(world.RunUntil([&] { return ScenarioWorld::Session(*viewer).FindView(viewId); }));
    copy = ScenarioWorld::Session(*viewer).FindView(viewId)->GetComponent<ControllerPersFreeWalk>();
    ASSERT_NE(copy, nullptr);
    world.Seconds(0.5);
  }

  int CopyEmotion() const { return copy->anim->GetInteger("emotions"); }

  ScenarioWorld world;
  std::vector<App*> apps;
  App* owner = nullptr;
  App* viewer = nullptr;
  ControllerPersFreeWalk* mine = nullptr;
  ControllerPersFreeWalk* copy = nullptr;
  uint32_t viewId = 0;
};

TEST_F(WalkingCharacter, TheOwnerWalksWithKeysAndTheCopyFollows) {
  EXPECT_TRUE(mine->enabled());
  EXPECT_FALSE(copy->enabled()) << "another player's copy is passive";
  EXPECT_TRUE(copy->GetComponent<Rigidbody>()->isKinematic());

  world.sim().HoldKey(*owner, KeyCode::W);
  world.Seconds(1.0);
  // The second after the release lets the character stop and its copy catch up before the two
  // positions are compared within 0.05.
  world.sim().ReleaseKey(*owner, KeyCode::W);
  world.Seconds(1.0);

  Vector3 walked = mine->transform().position();
  EXPECT_GT(walked.z, 2.0f) << "about 3 units per second, after the axis ramps up";
  EXPECT_NEAR(walked.x, 0, 0.05f);
  Vector3 seen = copy->transform().position();
  EXPECT_NEAR(seen.z, walked.z, 0.05f);
  EXPECT_NEAR(seen.x, walked.x, 0.05f);
  EXPECT_FALSE(viewer->log().Contains("teleport")) << "walking is smoothed, not snapped";
}

TEST_F(WalkingCharacter, AnEmotionAppearsOnTheCopyAndEndsAfterOneOrTwoSeconds) {
  struct Case {
    int emotion;
    double lasts;
  };
  for (Case k : {Case{1, 1.0}, Case{2, 2.0}, Case{4, 2.0}}) {
    SCOPED_TRACE("emotion " + std::to_string(k.emotion));
    // Without this, the "SetEmotion 0" of the round before would satisfy the check at the end of
    // this one. The owner's log is left uncleared, so the last check covers all three rounds.
    viewer->log().Clear();
    mine->EmotionCharacter(k.emotion);
    ASSERT_TRUE(world.RunUntil([&] { return CopyEmotion() == k.emotion; }, 0.5));
    EXPECT_TRUE(viewer->log().Contains("SetEmotion " + std::to_string(k.emotion)));
    // For emotion 1 the copy must still play 0.7 s after its start was seen and be back at 0 by
    // 1.3 s; for the two-second ones the bounds are 1.7 and 2.3.
    world.Seconds(k.lasts - 0.3);
    EXPECT_EQ(CopyEmotion(), k.emotion) << "still playing on the copy";
    ASSERT_TRUE(world.RunUntil([&] { return CopyEmotion() == 0; }, 0.6));
    EXPECT_TRUE(viewer->log().Contains("SetEmotion 0"));
    EXPECT_EQ(mine->anim->GetInteger("emotions"), 0);
  }
  EXPECT_FALSE(owner->log().Contains("SetEmotion")) << "events are never echoed to the sender";
}

TEST_F(WalkingCharacter, AnEmotionEventForAnUnknownViewChangesNothing) {
  auto& client = ScenarioWorld::ClientOf(*viewer);
  // A good payload is an array of emotion number and view id. These break it in turn: an id that
  // is not the character's, no id, a string for the number, and no array at all.
  const net::Value bad[] = {
      net::Value(net::ValueArray{net::Value(3), net::Value(static_cast<int32_t>(viewId + 999))}),
      net::Value(net::ValueArray{net::Value(3)}),
      net::Value(net::ValueArray{net::Value("3"), net::Value(static_cast<int32_t>(viewId))}),
      net::Value(7),
  };
  for (const net::Value& payload : bad)
    ASSERT_TRUE(client.RaiseEvent(game::EventCodes::kEmotion, payload, true));
  // The valid event below gets the same half second to arrive, so silence here means the payloads
  // were ignored and not merely late.
  world.Seconds(0.5);
  EXPECT_EQ(mine->anim->GetInteger("emotions"), 0);
  EXPECT_FALSE(owner->log().Contains("SetEmotion"));
  EXPECT_EQ(owner->log().ErrorCount(), 0u);

  // The same code with the right id does reach the owner's character.
  ASSERT_TRUE(client.RaiseEvent(
      game::EventCodes::kEmotion,
      net::Value(net::ValueArray{net::Value(3), net::Value(static_cast<int32_t>(viewId))}), true));
  ASSERT_TRUE(world.RunUntil([&] { return owner->log().Contains("SetEmotion 3"); }, 0.5));
  EXPECT_EQ(mine->anim->GetInteger("emotions"), 3);
}

TEST_F(WalkingCharacter, AFallenFloorTileReachesTheRoom) {
  auto& ownerClient = ScenarioWorld::ClientOf(*owner);
  // One character per tile, so five tiles. Breaking tile 3 turns its '0' into '2' and gives
  // "00020"; index 9 is past the last tile, 4.
  ownerClient.SetRoomProperties({{game::RoomKeys::kFallFoorsSync, net::Value("00000")}});
  world.Seconds(0.3);
  mine->FallFloorChangeValue(3);
  mine->FallFloorChangeValue(9);  // no such tile: nothing is written
  auto floors = [&](App& app) {
    const auto& props = ScenarioWorld::ClientOf(app).Room()->properties;
    auto it = props.find(game::RoomKeys::kFallFoorsSync);
    return it == props.end() ? std::string() : it->second.AsString();
  };
  ASSERT_TRUE(world.RunUntil([&] { return floors(*viewer) == "00020"; }, 1));
  EXPECT_EQ(floors(*owner), "00020");
  EXPECT_TRUE(owner->log().Contains("no floor tile 9"));
}

}  // namespace
}  // namespace romp::test
