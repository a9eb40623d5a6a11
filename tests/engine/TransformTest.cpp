/*
 * Checks transform arithmetic, object lookups and template building on small scenes whose results
 * can be worked out by hand. Each test has its own App and reaches objects through plain pointers
 * that it never deletes. No frame is stepped, so every effect must show as soon as the call
 * returns. Poses are compared with a tolerance, since rotations in floating point are seldom
 * exact, while pointers, counts and names must match exactly.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace romp {
namespace {

using test::QuietApp;

// GoogleTest constructs this anew for each TEST_F, so object names such as "P" can be reused
// without clashing.
struct TransformFixture : ::testing::Test {
  App app{QuietApp()};
  GameObject* Make(const char* name, GameObject* parent = nullptr) {
    return app.CreateObject(name, parent);
  }
};

TEST_F(TransformFixture, WorldPoseComposesThroughParents) {
  GameObject* p = Make("P");
  p->transform().SetLocalPosition({10, 0, 0});
  p->transform().SetLocalEulerAngles({0, 90, 0});
  p->transform().SetLocalScale({2, 2, 2});
  GameObject* c = Make("C", p);
  // Scale applies first, then rotation, then translation: {0,0,1} doubles to {0,0,2}, turns to
  // {2,0,0} and lands at {12,0,0}.
  c->transform().SetLocalPosition({0, 0, 1});
  // Parent turned 90° about y: its forward is world right; scaled by 2.
  EXPECT_TRUE(ApproxEqual(c->transform().position(), Vector3{12, 0, 0}));
  EXPECT_TRUE(ApproxEqual(c->transform().forward(), Vector3::Right()));
  EXPECT_TRUE(ApproxEqual(c->transform().lossyScale(), Vector3{2, 2, 2}));

  // A world position is stored as a local one: the offset {0,5,0} from the parent is unchanged by
  // a turn about y and halves to 2.5 under the scale of 2.
  c->transform().SetPosition({10, 5, 0});
  EXPECT_TRUE(ApproxEqual(c->transform().localPosition(), Vector3{0, 2.5f, 0}));
  // Undoes the steps in reverse: 12 - 10 leaves {2,0,0}, turning back gives {0,0,2}, and dividing
  // by 2 gives {0,0,1}.
  EXPECT_TRUE(ApproxEqual(p->transform().InverseTransformPoint({12, 0, 0}), Vector3{0, 0, 1}));
  EXPECT_TRUE(ApproxEqual(p->transform().TransformPoint({0, 0, 1}), Vector3{12, 0, 0}));
}

TEST_F(TransformFixture, SetParentKeepsOrDropsTheWorldPose) {
  GameObject* p = Make("P");
  p->transform().SetPosition({5, 0, 0});
  p->transform().SetEulerAngles({0, 180, 0});
  GameObject* keep = Make("Keep");
  keep->transform().SetPosition({1, 2, 3});
  // By default the world pose is kept, so the local pose is recomputed to cancel the parent's
  // offset and half turn.
  keep->transform().SetParent(&p->transform());
  EXPECT_TRUE(ApproxEqual(keep->transform().position(), Vector3{1, 2, 3}));
  EXPECT_TRUE(ApproxEqual(keep->transform().forward(), Vector3::Forward()));

  GameObject* local = Make("Local");
  local->transform().SetPosition({1, 2, 3});
  // With false the local numbers are kept and the world pose changes: {1,2,3} turned 180° about y
  // is {-1,2,-3}, and adding {5,0,0} gives {4,2,-3}.
  local->transform().SetParent(&p->transform(), false);
  EXPECT_TRUE(ApproxEqual(local->transform().localPosition(), Vector3{1, 2, 3}));
  EXPECT_TRUE(ApproxEqual(local->transform().position(), Vector3{4, 2, -3}));

  // A null parent makes it a root again, also without moving it in the world.
  keep->transform().SetParent(nullptr);
  EXPECT_TRUE(ApproxEqual(keep->transform().position(), Vector3{1, 2, 3}));
  EXPECT_EQ(keep->transform().parent(), nullptr);
}

TEST_F(TransformFixture, TranslateAndRotateInSelfOrWorldSpace) {
  GameObject* o = Make("O");
  o->transform().SetEulerAngles({0, 90, 0});
  o->transform().Translate({0, 0, 1});  // self: along its forward, which is world right
  EXPECT_TRUE(ApproxEqual(o->transform().position(), Vector3{1, 0, 0}));
  // World space ignores the object's own rotation, so this step adds to z where the same vector
  // added to x above.
  o->transform().Translate({0, 0, 1}, Space::World);
  EXPECT_TRUE(ApproxEqual(o->transform().position(), Vector3{1, 0, 1}));

  GameObject* r = Make("R");
  r->transform().SetEulerAngles({0, 90, 0});
  r->transform().Rotate({90, 0, 0}, Space::Self);  // pitch about its own right (world -z)
  EXPECT_TRUE(ApproxEqual(r->transform().forward(), Vector3::Down()));
  GameObject* w = Make("W");
  w->transform().SetEulerAngles({0, 90, 0});
  w->transform().Rotate({90, 0, 0}, Space::World);  // about world x: forward (right) stays
  EXPECT_TRUE(ApproxEqual(w->transform().forward(), Vector3::Right()));
}

TEST_F(TransformFixture, LookAtPointsForwardAtTheTarget) {
  GameObject* o = Make("O");
  o->transform().SetPosition({0, 0, 0});
  // The target is level with the object, so only yaw changes: equal x and z give 45°, and up stays
  // vertical.
  o->transform().LookAt(Vector3{3, 0, 3});
  Vector3 expected = Vector3{1, 0, 1}.Normalized();
  EXPECT_TRUE(ApproxEqual(o->transform().forward(), expected));
  EXPECT_TRUE(ApproxEqual(o->transform().up(), Vector3::Up()));
  EXPECT_NEAR(o->transform().eulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(TransformFixture, ChildrenBySiblingIndexNameAndPath) {
  GameObject* p = Make("P");
  GameObject* a = Make("A", p);
  GameObject* b = Make("B", p);
  GameObject* bb = Make("BB", b);
  EXPECT_EQ(p->transform().childCount(), 2u);
  EXPECT_EQ(p->transform().GetChild(1), &b->transform());
  // An index past the end gives null instead of failing.
  EXPECT_EQ(p->transform().GetChild(5), nullptr);
  EXPECT_EQ(b->transform().GetSiblingIndex(), 1u);
  // Moving B to the front shifts A from index 0 to 1; the order of the others is otherwise kept.
  b->transform().SetAsFirstSibling();
  EXPECT_EQ(p->transform().GetChild(0), &b->transform());
  EXPECT_EQ(a->transform().GetSiblingIndex(), 1u);
  // The path is relative to P and leaves out its name, while the scene-wide search below starts at
  // the root's name.
  EXPECT_EQ(p->transform().Find("B/BB"), &bb->transform());
  EXPECT_EQ(p->transform().Find("B/none"), nullptr);
  // A grandchild counts too: the test is for any ancestor, not just the direct parent.
  EXPECT_TRUE(bb->transform().IsChildOf(p->transform()));
  EXPECT_EQ(&bb->transform().root(), &p->transform());
  EXPECT_EQ(app.scenes().Find("P/B/BB"), bb);
}

TEST(Lookups, ByNameTagAndTypeFindActiveObjectsOnly) {
  App app(QuietApp());
  GameObject* a = app.CreateObject("Thing");
  a->SetTag("Player");
  GameObject* hidden = app.CreateObject("Hidden");
  hidden->SetTag("Player");
  // Gives the inactive object a tag and a component that would match, so the lookups below must
  // skip it because of its state alone.
  hidden->AddComponent<test::Recorder>();
  hidden->SetActive(false);
  GameObject* child = app.CreateObject("Child", a);
  auto* rec = child->AddComponent<test::Recorder>();

  EXPECT_EQ(app.scenes().Find("Thing"), a);
  EXPECT_EQ(app.scenes().Find("Hidden"), nullptr);
  EXPECT_EQ(app.scenes().FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(app.scenes().FindObjectOfType<test::Recorder>(), rec);
  EXPECT_EQ(app.scenes().FindObjectsOfType<test::Recorder>().size(), 1u);
  // Passing true includes inactive objects, which adds the hidden recorder.
  EXPECT_EQ(app.scenes().FindObjectsOfType<test::Recorder>(true).size(), 2u);
  EXPECT_EQ(a->GetComponentInChildren<test::Recorder>(), rec);
  // The upward search begins at the object itself, so it finds the child's own recorder.
  EXPECT_EQ(child->GetComponentInParent<test::Recorder>(), rec);
  EXPECT_EQ(a->GetComponent<test::Recorder>(), nullptr);
  // From here the only recorder below "Thing" is inactive, so the same search succeeds only when
  // asked to include it.
  child->SetActive(false);
  EXPECT_EQ(a->GetComponentInChildren<test::Recorder>(), nullptr);
  EXPECT_EQ(a->GetComponentInChildren<test::Recorder>(true), rec);
  EXPECT_EQ(app.layers().NameToLayer("Default"), 0);
  // Each layer sets the bit of its index: "Default" is 0 and "Water" is 4, giving 1 | 16 = 17.
  EXPECT_EQ(app.layers().GetMask({"Default", "Water"}), 1 | (1 << 4));
}

TEST(Templates, BuildAtAPoseUnderAParentAndSetUpOnceBuilt) {
  // Starts at -1 to tell an Awake that never ran from one that saw the default 0. Declared before
  // the app, so it outlives the component that points to it.
  int awakeSawField = -1;
  App app(QuietApp());
  class Configured : public Component {
   public:
    int field = 0;
    int* seen = nullptr;
    void Awake() override { *seen = field; }
  };
  // Awake must wait until this builder returns: it writes through seen, which is still null when
  // AddComponent returns.
  app.templates().Register("Crate", [&](GameObject& root) {
    auto* c = root.AddComponent<Configured>();
    c->seen = &awakeSawField;
    c->field = 42;  // set after AddComponent, as a level designer would
    // Deliberately far off, to show that the pose given to Instantiate replaces the one the
    // builder set on the root.
    root.transform().SetLocalPosition({100, 100, 100});
    app.CreateObject("Lid", &root)->transform().SetLocalPosition({0, 1, 0});
  });
  GameObject* parent = app.CreateObject("Shelf");
  parent->transform().SetPosition({0, 10, 0});
  // The pose is in world space: read as local to the shelf at height 10, it would put the crate at
  // y 20.
  GameObject* crate = app.Instantiate("Crate", {1, 10, 0}, Quaternion::Identity(), parent);
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(awakeSawField, 42);
  EXPECT_EQ(crate->name(), "Crate");
  EXPECT_EQ(crate->parent(), parent);
  EXPECT_TRUE(ApproxEqual(crate->transform().position(), Vector3{1, 10, 0}));
  // The lid keeps its local offset from the builder, so it sits 1 above the crate.
  EXPECT_TRUE(ApproxEqual(crate->transform().Find("Lid")->position(), Vector3{1, 11, 0}));
  EXPECT_EQ(app.Instantiate("Nope"), nullptr);
  EXPECT_TRUE(app.log().ContainsError("Nope"));
}

}  // namespace
}  // namespace romp
