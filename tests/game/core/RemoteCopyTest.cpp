#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/core/RemoteCopy.h"
#include "physics/CapsuleCollider.h"
#include "physics/Rigidbody.h"
#include "present/audio/AudioSource.h"

// Another player's copy simulates nothing of its own: a copy that kept its physics or its
// collider would fight the stream and meet traps meant for the owner's copy.
namespace romp::game {
namespace {

TEST(SetUpRemoteCopy, TheCopyFollowsTheStreamOnlyAndSoundsQuieter) {
  App app{test::QuietApp("copy")};
  GameObject* character = app.CreateObject("Character");
  auto* body = character->AddComponent<Rigidbody>();
  body->SetInterpolation(RigidbodyInterpolation::Interpolate);
  body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
  auto* capsule = character->AddComponent<CapsuleCollider>();
  auto* sound = character->AddComponent<AudioSource>();

  SetUpRemoteCopy(body, capsule, sound, 0.4f);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(body->interpolation(), RigidbodyInterpolation::None);
  EXPECT_EQ(body->collisionDetectionMode(), CollisionDetectionMode::Discrete);
  EXPECT_FALSE(capsule->enabled());
  EXPECT_FLOAT_EQ(sound->volume(), 0.4f);

  // A copy without some of its parts (a character built without sound) is set up as far as
  // it goes.
  GameObject* bare = app.CreateObject("Bare");
  auto* bareBody = bare->AddComponent<Rigidbody>();
  SetUpRemoteCopy(bareBody, nullptr, nullptr, 0.4f);
  EXPECT_TRUE(bareBody->isKinematic());
}

}  // namespace
}  // namespace romp::game
