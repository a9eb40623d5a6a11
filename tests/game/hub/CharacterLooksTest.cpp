/*
 * Checks the table of character looks and the figures built from it. The table tests compare looks
 * in pairs, by summed colour differences and by a count of differing features, so that no two
 * characters are easily confused. The figure tests build a CharacterFigure under a moved and
 * scaled holder and measure in world space that the item anchors lie on the body and that the
 * items stay near them. The last two check which items show and what survives a change of
 * character.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/hub/CharacterFigure.h"
#include "game/hub/CharacterLooks.h"
#include "present/render/MeshRenderer.h"

namespace romp::game {
namespace {

// Sums the absolute channel differences and ignores alpha. For example (1, 0.5, 0) against (0.8,
// 0.5, 0.1) gives 0.2 + 0 + 0.1 = 0.3.
float ColourGap(Color a, Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The features a player can tell apart across the hub: each counts once.
int VisibleDifferences(const CharacterLook& a, const CharacterLook& b) {
  // Height, girth and head size form a single feature, so two characters that differ in all three
  // still score 1 and need another difference to reach 2. A colour counts from a gap of 0.25, so a
  // gap of 0.2 adds nothing.
  constexpr float kShape = 0.1f, kColour = 0.25f;
  const bool shape = std::abs(a.height - b.height) >= kShape ||
                     std::abs(a.girth - b.girth) >= kShape || std::abs(a.head - b.head) >= kShape;
  const bool features[] = {shape,
                           ColourGap(a.body, b.body) >= kColour,
                           ColourGap(a.belly, b.belly) >= kColour,
                           ColourGap(a.limbs, b.limbs) >= kColour,
                           a.pattern != b.pattern,
                           a.eyes != b.eyes,
                           a.brows != b.brows,
                           a.mouth != b.mouth,
                           a.ears != b.ears,
                           a.horns != b.horns,
                           a.tuft != b.tuft,
                           a.tail != b.tail};
  return static_cast<int>(std::count(std::begin(features), std::end(features), true));
}

TEST(CharacterLooks, EveryTwoCharactersDifferInAtLeastTwoVisibleFeatures) {
  const auto& looks = CharacterLooks();
  // Asserted before the loops because an empty table would pass them without a single comparison.
  // With 28 looks they cover 28 * 27 / 2 = 378 pairs.
  ASSERT_EQ(looks.size(), 28u);
  for (size_t i = 0; i < looks.size(); ++i)
    for (size_t j = i + 1; j < looks.size(); ++j)
      EXPECT_GE(VisibleDifferences(looks[i], looks[j]), 2) << "characters " << i << " and " << j;
}

TEST(CharacterLooks, BodyColoursAreTellApartAndNumbersOutsideTheTableGetTheFirst) {
  const auto& looks = CharacterLooks();
  // The limit of 0.1 is lower than the 0.25 that counts as a visible difference, so two bodies may
  // be fairly alike as long as other features tell the characters apart.
  for (size_t i = 0; i < looks.size(); ++i)
    for (size_t j = i + 1; j < looks.size(); ++j)
      EXPECT_GE(ColourGap(looks[i].body, looks[j].body), 0.1f) << i << " and " << j;
  // Addresses are compared, so the fallback must be the table's own first entry and not an equal
  // copy. 28 is the first number past the end.
  for (int n : {-1, 28, 1000}) EXPECT_EQ(&CharacterLookOf(n), &looks[0]) << n;
  EXPECT_EQ(CharacterBodyMaterial(5).name, "Character5");
  EXPECT_EQ(CharacterBodyMaterial(5).color, looks[5].body);
}

struct FigureBench {
  // Must stay declared before holder, whose initializer calls it; members are initialized in the
  // order of declaration.
  App app{test::QuietApp("character figure")};
  GameObject* holder = app.CreateObject("Holder");
  CharacterFigure* figure = nullptr;

  explicit FigureBench(int n) {
    // Placed and scaled as a podium does, so the check is made in world space.
    holder->transform().SetPosition({3, 1, -2});
    holder->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    figure = CharacterFigure::Build(*holder, n);
  }
  // Looks only inside the active child named "Look", so a look that has been switched off is
  // passed over. Returns null when there is no active look or it has no such part.
  GameObject* Part(const char* name) const {
    GameObject* look = nullptr;
    for (size_t i = 0; i < holder->childCount(); ++i)
      if (holder->GetChild(i)->activeSelf() && holder->GetChild(i)->name() == "Look")
        look = holder->GetChild(i);
    if (!look) return nullptr;
    for (size_t i = 0; i < look->childCount(); ++i)
      if (look->GetChild(i)->name() == name) return look->GetChild(i);
    return nullptr;
  }
  // Adds the item's name once for each visible renderer, so an item of two parts appears twice in
  // a row. The order is head, face, back.
  std::vector<std::string> ShownItemParts() const {
    std::vector<std::string> out;
    for (ItemSlot slot : {ItemSlot::Head, ItemSlot::Face, ItemSlot::Back})
      for (const auto& item : figure->items(slot))
        for (MeshRenderer* r : item->GetComponentsInChildren<MeshRenderer>())
          if (r->gameObject().activeInHierarchy()) out.push_back(item->name());
    return out;
  }
};

// How far `world` is from the surface of the capsule primitive under `torso`, in the
// primitive's own units (radius 0.5, straight part y -0.5..0.5).
float OffCapsule(const Transform& torso, Vector3 world) {
  // The local point is compared with the nearest point of the capsule's axis, and the radius is
  // taken off that distance. For local (0, 0.8, -0.4), y clamps to 0.5, d is (0, 0.3, -0.4) with
  // length 0.5, and the result is 0: the point is on the surface.
  const Vector3 p = torso.InverseTransformPoint(world);
  const float y = std::clamp(p.y, -0.5f, 0.5f);
  const Vector3 d{p.x, p.y - y, p.z};
  return std::abs(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) - 0.5f);
}

TEST(CharacterFigure, ItemAnchorsSitOnTheHeadFaceAndBackOfEveryCharacter) {
  for (int n = 0; n < kCharacterCount; ++n) {
    SCOPED_TRACE("character " + std::to_string(n));
    FigureBench bench(n);
    GameObject* head = bench.Part("Head");
    ASSERT_NE(head, nullptr);
    const Vector3 centre = head->transform().position();
    // The head is taken as a sphere of radius 0.5 in its own units, so half its world scale is its
    // world radius, with the holder's 1.5 included.
    const float radius = 0.5f * head->transform().lossyScale().x;
    for (ItemSlot slot : {ItemSlot::Head, ItemSlot::Face}) {
      const float d = Vector3::Distance(bench.figure->anchor(slot)->transform().position(), centre);
      EXPECT_NEAR(d, radius, 0.06f * radius) << "slot " << static_cast<int>(slot);
    }
    // The distance check alone would accept any point on the sphere, so the next checks fix the
    // direction: up for the head anchor, forward along z for the face anchor.
    const Vector3 top = bench.figure->anchor(ItemSlot::Head)->transform().position();
    EXPECT_GT(top.y, centre.y + 0.95f * radius) << "the head point is on top";
    const Vector3 face = bench.figure->anchor(ItemSlot::Face)->transform().position();
    EXPECT_GT(face.z, centre.z + 0.9f * radius) << "the face point is in front";
    const Transform& torso = bench.figure->torso()->gameObject().transform();
    const Vector3 back = bench.figure->anchor(ItemSlot::Back)->transform().position();
    // The limit is in the primitive's units, 6% of its 0.5 radius, so it does not depend on how
    // large the figure is.
    EXPECT_LT(OffCapsule(torso, back), 0.03f) << "the back point is on the torso";
    EXPECT_LT(back.z, torso.position().z) << "behind it";
  }
}

TEST(CharacterFigure, WornItemsStayCloseToTheirAnchorOnEveryCharacter) {
  for (int n = 0; n < kCharacterCount; ++n) {
    SCOPED_TRACE("character " + std::to_string(n));
    FigureBench bench(n);
    bench.figure->ApplyItems(1, 1, 1);
    // One item per slot is worn, but the loops go through the whole lists and include inactive
    // renderers, so items that are not worn are measured too.
    for (ItemSlot slot : {ItemSlot::Head, ItemSlot::Face, ItemSlot::Back})
      for (const auto& item : bench.figure->items(slot))
        for (MeshRenderer* r : item->GetComponentsInChildren<MeshRenderer>(true)) {
          const Transform& anchor = bench.figure->anchor(slot)->transform();
          const float reach = 0.4f * anchor.lossyScale().x;
          EXPECT_LT(Vector3::Distance(r->gameObject().transform().position(), anchor.position()),
                    reach)
              << item->name() << "/" << r->gameObject().name();
        }
  }
}

TEST(CharacterFigure, ShowsExactlyTheWornItemOfEachSlot) {
  // Item numbers start at 1 and 0 means nothing worn: head 2 shows "Cap", the second entry of the
  // head list.
  struct Case {
    int character, head, face, back;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {0, 0, 0, 0, {}},
      {9, 2, 3, 1, {"Cap", "Moustache", "Backpack"}},
      {27, 1, 0, 3, {"Hat", "Cape"}},
      {14, 3, 1, 2, {"Crown", "Glasses", "Wings"}},
      {5, 4, -1, 9, {}},  // numbers past the lists (a newer shop, a peer) show nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("character " + std::to_string(c.character));
    FigureBench bench(c.character);
    bench.figure->ApplyItems(c.head, c.face, c.back);
    std::vector<std::string> shown = bench.ShownItemParts();
    // std::unique removes only neighbouring repeats, which is enough because the parts of one item
    // are added together: Hat, Hat, Cape becomes Hat, Cape.
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(CharacterFigure, ChangingCharacterKeepsTorsoAndItemsAndTheWornOnes) {
  FigureBench bench(3);
  // The pointers are compared after the change, so the same objects must survive; rebuilt ones
  // that look alike would not pass.
  MeshRenderer* torso = bench.figure->torso();
  GameObject* hat = bench.figure->item(ItemSlot::Head, 0);
  bench.figure->ApplyItems(1, 0, 0);
  const float oldHeight = bench.figure->anchor(ItemSlot::Head)->transform().position().y;
  bench.figure->SetCharacter(9);  // short with a big head
  EXPECT_EQ(bench.figure->character(), 9);
  EXPECT_EQ(bench.figure->torso(), torso);
  EXPECT_EQ(torso->material().name, "Character9");
  EXPECT_EQ(bench.figure->item(ItemSlot::Head, 0), hat);
  EXPECT_TRUE(hat->activeInHierarchy()) << "the hat stays on";
  EXPECT_NE(bench.figure->anchor(ItemSlot::Head)->transform().position().y, oldHeight)
      << "and moves with the new head";
  // The looks are counted after a frame has run, which gives the replaced one time to be removed.
  bench.app.Frame(1.0 / 60);
  size_t looks = 0;
  for (size_t i = 0; i < bench.holder->childCount(); ++i)
    looks += bench.holder->GetChild(i)->name() == "Look";
  EXPECT_EQ(looks, 1u) << "the old look is gone";
  bench.figure->SetCharacter(40);
  EXPECT_EQ(bench.figure->character(), 0) << "out of the table: the first character";
}

}  // namespace
}  // namespace romp::game
