/*
 * Checks that ShadowProjection::Fit covers the visible part of a scene with a shadow map, picks
 * the meshes that can throw shadows into it and keeps its texels fixed in the world. Frame builds
 * a scene without a renderer, Seen turns a screen position and depth back into a world point, and
 * InsideMap tests such a point against the fitted matrix. Fit comes first in each test, since the
 * matrix, distance, sizes and caster list are read from the object it filled.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "present/render/ShadowProjection.h"

namespace romp::test {
namespace {

// A frame seen from `position` turned by `euler`, 16:9, 60° high, lit along `light`.
FrameScene Frame(Vector3 position, Vector3 euler, Vector3 light, float farPlane = 1000) {
  FrameScene f;
  f.hasCamera = true;
  f.hasLight = true;
  // Unit length matters: the caster test steps along this direction by world distances such as
  // 200.
  f.lightDirection = light.Normalized();
  Quaternion q = Quaternion::Euler(euler);
  // The view matrix undoes the camera's placement. The right-hand factor acts first, so the world
  // is shifted by -position and then turned back by the inverse rotation.
  f.view = Matrix4::Rotate(Quaternion::Inverse(q)) * Matrix4::Translate(-position);
  f.projection = Matrix4::Perspective(60, 16.f / 9.f, 0.3f, farPlane);
  f.farClipPlane = farPlane;
  f.cameraPosition = position;
  return f;
}

FrameScene::Mesh Box(Vector3 at, float scale = 1) {
  FrameScene::Mesh m;
  m.mesh = PrimitiveType::Box;
  m.model = Matrix4::TRS(at, Quaternion::Identity(), {scale, scale, scale});
  return m;
}

// The world point the camera sees at a screen fraction (0..1 each way) and a depth.
Vector3 Seen(const FrameScene& f, float sx, float sy, float depth) {
  // Works backwards from the screen: the fractions become -1..1 coordinates (0.5 gives 0, the
  // middle), and the same pixel on the near and far planes gives the direction of the ray.
  Matrix4 inverse = Matrix4::Inverse(f.projection * f.view);
  Vector3 nearPoint = inverse.MultiplyPoint({sx * 2 - 1, sy * 2 - 1, -1});
  Vector3 farPoint = inverse.MultiplyPoint({sx * 2 - 1, sy * 2 - 1, 1});
  Vector3 dir = (farPoint - nearPoint).Normalized();
  Vector3 forward = Matrix4::Inverse(f.view).MultiplyVector({0, 0, 1});
  // Depth is measured along the camera's forward axis, not along the ray. Dividing by the cosine
  // between the two makes rays at the screen's corners longer, so that they reach the same depth
  // plane.
  return f.cameraPosition + dir * (depth / Vector3::Dot(dir, forward));
}

bool InsideMap(const ShadowProjection& p, Vector3 world) {
  // The shadow matrix maps the covered volume to 0..1 on all three axes, so anything outside that
  // range has no place in the map.
  Vector3 t = p.shadowMatrix().MultiplyPoint(world);
  return t.x >= 0 && t.x <= 1 && t.y >= 0 && t.y <= 1 && t.z >= 0 && t.z <= 1;
}

struct View {
  const char* what;
  Vector3 position, euler, light;
};
const View kViews[] = {
    {"looking down at a field, sun from behind", {0, 9, -22}, {22, 0, 0}, {0.3f, -0.8f, 0.5f}},
    {"level view, low sun from the side", {5, 2, 3}, {0, 70, 0}, {-1, -0.2f, 0.1f}},
    {"straight down, sun overhead", {0, 30, 0}, {90, 0, 0}, {0, -1, 0}},
    {"turned and rolled, sun towards the camera", {-8, 4, 12}, {15, 200, 10}, {0.2f, -0.5f, -1}},
};

TEST(ShadowProjectionTest, CoversWhatTheCameraSeesUpToTheShadowDistance) {
  for (const View& v : kViews) {
    SCOPED_TRACE(v.what);
    FrameScene f = Frame(v.position, v.euler, v.light);
    ShadowProjection p;
    ASSERT_TRUE(p.Fit(f, 40, 1024));
    EXPECT_FLOAT_EQ(p.distance(), 40);
    // Samples run from the near plane at 0.3 to just short of the shadow distance of 40, at the
    // corners, edge middles and centre of the screen. The corners matter most, as they lie
    // farthest from the view axis.
    for (float depth : {0.3f, 5.f, 20.f, 39.9f})
      for (float sx : {0.f, 0.5f, 1.f})
        for (float sy : {0.f, 0.5f, 1.f}) {
          Vector3 w = Seen(f, sx, sy, depth);
          EXPECT_TRUE(InsideMap(p, w)) << "depth " << depth << " at " << sx << ", " << sy;
        }
    // The map is 2 * halfSize wide in the world and is split into 1024 texels.
    EXPECT_FLOAT_EQ(p.texelWorldSize(), 2 * p.halfSize() / 1024);
  }
}

TEST(ShadowProjectionTest, KeepsCastersBetweenTheSunAndTheViewAndDropsTheRest) {
  for (const View& v : kViews) {
    SCOPED_TRACE(v.what);
    FrameScene f = Frame(v.position, v.euler, v.light);
    Vector3 seen = Seen(f, 0.5f, 0.5f, 15);
    Vector3 towardsSun = f.lightDirection * -1;
    // The order of these pushes matters: the expected caster list holds indices into meshes.
    f.meshes.push_back(Box(seen));                           // in view
    f.meshes.push_back(Box(seen + towardsSun * 200));        // far up the light, off the view
    f.meshes.push_back(Box(seen + towardsSun * 5, 3));       // a big one in between
    f.meshes.push_back(Box(seen + Vector3{500, 300, 500}));  // nowhere near
    // Light travels away from the sun, so a box this far down the light cannot shade anything in
    // view.
    f.meshes.push_back(Box(seen - towardsSun * 500));        // far behind everything seen
    // Same place as box 0, so only the castShadows flag can keep this one out.
    f.meshes.push_back(Box(seen));
    f.meshes.back().castShadows = false;
    ShadowProjection p;
    ASSERT_TRUE(p.Fit(f, 40, 2048));
    EXPECT_EQ(p.casters(), (std::vector<size_t>{0, 1, 2}));
    // The depth range reaches the farthest caster up the light, still in front of what it
    // shadows.
    Vector3 high = p.shadowMatrix().MultiplyPoint(seen + towardsSun * 200);
    Vector3 low = p.shadowMatrix().MultiplyPoint(seen);
    // Depth grows along the light, so the caster nearer the sun must have the smaller z.
    EXPECT_GE(high.z, 0);
    EXPECT_LT(high.z, low.z);
    EXPECT_LE(low.z, 1);
  }
}

TEST(ShadowProjectionTest, TexelGridStaysPutAsTheCameraMovesAndTurns) {
  const View& v = kViews[0];
  FrameScene f = Frame(v.position, v.euler, v.light);
  ShadowProjection first;
  ASSERT_TRUE(first.Fit(f, 60, 2048));
  const Vector3 probe{1.234f, 0, 5.678f};
  // Tells where inside its texel the probe falls, ignoring which texel that is: 1000.25 and
  // 1003.25 both give 0.25. The map may therefore slide by whole texels between frames, but a
  // fractional slide, which would make shadow edges shimmer, shows up. Using floor keeps the
  // fraction in 0..1 for negative positions too.
  auto texelFraction = [&](const ShadowProjection& p) {
    Vector3 t = p.shadowMatrix().MultiplyPoint(probe);
    float u = t.x * 2048, w = t.y * 2048;
    return Vector2{u - std::floor(u), w - std::floor(w)};
  };
  Vector2 expected = texelFraction(first);
  struct Move {
    Vector3 by, turn;
  };
  const Move moves[] = {{{0.013f, 0, 0}, {0, 0, 0}},
                        {{0, 0.37f, 0.11f}, {0, 0, 0}},
                        {{5.2f, -1, 3.3f}, {0, 0, 0}},
                        {{0, 0, 0}, {10, 35, 0}},
                        {{0.5f, 0, 0}, {-5, -80, 0}}};
  for (const Move& m : moves) {
    SCOPED_TRACE(testing::Message() << "moved by " << m.by.x << ", " << m.by.y << ", " << m.by.z
                                    << " turned by " << m.turn.y);
    ShadowProjection p;
    ASSERT_TRUE(p.Fit(Frame(v.position + m.by, v.euler + m.turn, v.light), 60, 2048));
    // The covered size must not depend on where the camera stands or looks, or the grid would
    // change scale as it turns.
    EXPECT_FLOAT_EQ(p.texelWorldSize(), first.texelWorldSize());
    Vector2 got = texelFraction(p);
    EXPECT_NEAR(got.x, expected.x, 0.02f);
    EXPECT_NEAR(got.y, expected.y, 0.02f);
  }
}

TEST(ShadowProjectionTest, NothingToFitWithoutCameraOrLightAndNeverPastTheFarPlane) {
  FrameScene f = Frame({0, 5, 0}, {30, 0, 0}, {0, -1, 0.3f}, 25);
  ShadowProjection p;
  // A distance of 60 is asked for, but the far plane is at 25 and nothing beyond it is drawn, so
  // the smaller one wins.
  ASSERT_TRUE(p.Fit(f, 60, 512));
  EXPECT_FLOAT_EQ(p.distance(), 25);
  f.hasLight = false;
  EXPECT_FALSE(p.Fit(f, 60, 512));
  f.hasLight = true;
  f.hasCamera = false;
  EXPECT_FALSE(p.Fit(f, 60, 512));
  EXPECT_TRUE(p.casters().empty());
}

}  // namespace
}  // namespace romp::test
