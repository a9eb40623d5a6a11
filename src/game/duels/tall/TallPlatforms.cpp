/*
 * Registers column platforms as templates that can be created by name. Register stores a builder
 * for the shapes of both sets, and Set0 and Set1 hand out the names of those same shapes, so
 * Register has to run before one of the names is instantiated. The builder puts a column, a thin
 * cap and a row of trigger coins under the template's root.
 */
#include "game/duels/tall/TallPlatforms.h"

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/Tags.h"
#include "game/duels/tall/CoinRotations.h"
#include "game/kit/SceneKit.h"
#include "physics/BoxCollider.h"

namespace romp::game::TallPlatforms {

namespace {

struct Shape {
  const char* name;
  float width;  // along x
  float top;    // the standing surface above the platform's point
  int coins;    // in a row along the middle
  Color color;
};

// The odd places are plain columns; the even ones step up or down a little, within a walk's
// jump (1.5) either way.
constexpr Shape kSet1[] = {
    {"TallColumnWide", 4, 0, 3, {0.55f, 0.62f, 0.75f, 1}},
    {"TallColumnNarrow", 2.6f, 0, 2, {0.5f, 0.58f, 0.7f, 1}},
};
constexpr Shape kSet0[] = {
    {"TallColumnRaised", 3.4f, 0.6f, 2, {0.75f, 0.6f, 0.45f, 1}},
    {"TallColumnSunk", 3.4f, -0.5f, 3, {0.7f, 0.55f, 0.5f, 1}},
};
constexpr float kHeight = 30;
constexpr float kCoinHeight = 0.45f;
constexpr Color kCoinColor{1, 0.82f, 0.15f, 1};

void Coin(App& app, GameObject& platform, Vector3 at) {
  GameObject* coin = app.CreateObject("DuelCoin", &platform);
  coin->transform().SetLocalPosition(at);
  coin->SetTag(Tags::kDuelCoin);
  auto* box = coin->AddComponent<BoxCollider>();
  box->SetSize({0.6f, 0.6f, 0.6f});
  box->SetIsTrigger(true);
  // Child 0 is the visual: a disc standing up, spun about its own axis.
  GameObject* face = app.CreateObject("Face", coin);
  face->transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
  SceneKit::Prop(app, face, "Disc", PrimitiveType::Cylinder, {}, {0.5f, 0.05f, 0.5f}, kCoinColor);
  coin->AddComponent<CoinRotations>();
}

void BuildPlatform(GameObject& root, const Shape& shape) {
  App& app = root.app();
  // The block is centred half its height below the standing surface: for a top of 0.6 the centre
  // is at 0.6 - 15 = -14.4, which puts the upper face at 0.6.
  SceneKit::Block(app, &root, "Column", {0, shape.top - kHeight * 0.5f, 0},
                  {shape.width, kHeight, kDepth}, shape.color);
  SceneKit::Prop(app, &root, "Cap", PrimitiveType::Box, {0, shape.top + 0.01f, 0},
                 {shape.width - 0.2f, 0.02f, kDepth - 0.2f}, {0.92f, 0.92f, 0.95f, 1});
  // Dividing by coins + 1 keeps the row off both edges: 3 coins give 7.4 / 4 = 1.85, so they stand
  // at z -1.85, 0 and 1.85.
  const float spacing = kDepth / static_cast<float>(shape.coins + 1);
  for (int i = 1; i <= shape.coins; ++i)
    Coin(app, root, {0, shape.top + kCoinHeight, -kDepth * 0.5f + spacing * static_cast<float>(i)});
}

template <size_t N>
std::vector<std::string> Names(const Shape (&shapes)[N]) {
  std::vector<std::string> out;
  for (const Shape& s : shapes) out.emplace_back(s.name);
  return out;
}

template <size_t N>
void RegisterSet(App& app, const Shape (&shapes)[N]) {
  for (const Shape& shape : shapes) {
    // Names already present are skipped, so calling Register again on the same App changes
    // nothing.
    if (app.templates().Has(shape.name)) continue;
    // The builder keeps a reference to the shape and runs later, which works because the arrays
    // have static storage; a shape from a local array would dangle.
    app.templates().Register(shape.name,
                             [&shape](GameObject& root) { BuildPlatform(root, shape); });
  }
}

}  // namespace

const std::vector<std::string>& Set0() {
  static const std::vector<std::string> names = Names(kSet0);
  return names;
}

const std::vector<std::string>& Set1() {
  static const std::vector<std::string> names = Names(kSet1);
  return names;
}

void Register(App& app) {
  RegisterSet(app, kSet0);
  RegisterSet(app, kSet1);
}

}  // namespace romp::game::TallPlatforms
