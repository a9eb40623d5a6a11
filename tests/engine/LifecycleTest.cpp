/*
 * Checks the order in which components receive their hooks, from setup and start through frame
 * updates and activation changes to destruction and scene loads. World joins one app with a
 * journal, and Recorder components append "label.Hook" entries to it. Each entry of kCases has a
 * run step that drives a World and a check step that reads positions and counts from the journal.
 * The Lifecycle fixture builds a fresh World per case, so cases share no state. Two plain tests at
 * the end follow ObjectRef handles across a destruction.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EngineTestSupport.h"

namespace romp {
namespace {

using test::CountOf;
using test::IndexOf;
using test::QuietApp;
using test::Recorder;

// The cases count on this length: it gives one FixedUpdate per frame, and 20 frames come to 0.4 s.
constexpr double kFrame = 1.0 / 50;  // one fixed step per frame

// Members are destroyed in reverse order of declaration, so journal has to stay above app.
// Recorders hold the address of journal, which ties them to this one World object.
struct World {
  std::vector<std::string> journal;  // outlives the app, whose shutdown still writes to it
  App app{QuietApp()};

  // On an active object, Awake and OnEnable are already in the journal when this returns.
  Recorder* Add(GameObject* o, const std::string& label) {
    return o->AddComponent<Recorder>(&journal, label);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.Frame(kFrame);
  }
};

// A scene with two roots and a child, built through the build list like a real scene.
void AddTwoObjectScene(World& w, int index, const std::string& name) {
  // The builder runs when the scene is loaded, not here, and holds w by reference, so the World
  // has to be alive at that time. A1 is created between the roots, yet belongs below A.
  w.app.scenes().AddScene(index, name, [&w](App& app) {
    GameObject* a = app.CreateObject("A");
    w.Add(a, "A");
    GameObject* child = app.CreateObject("A1", a);
    w.Add(child, "A1");
    GameObject* b = app.CreateObject("B");
    w.Add(b, "B");
  });
}

// One row of the table. An ASSERT that fails inside check leaves just that lambda, which is also
// the end of the case.
struct LifecycleCase {
  std::string name;
  std::function<void(World&)> run;
  std::function<void(World&)> check;
};

// googletest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, Case) {
  World w;
  GetParam().run(w);
  GetParam().check(w);
}

// The names become part of test names, so they have to be unique and made of letters, digits or
// underscores.
const std::vector<LifecycleCase> kCases = {
    {"EverySetupOfALoadedSceneRunsBeforeAnyStart",
     [](World& w) {
       AddTwoObjectScene(w, 0, "S");
       w.app.scenes().LoadScene(0);
       w.Frames(1);
     },
     [](World& w) {
       int lastAwake = std::max({IndexOf(w.journal, "A.Awake"), IndexOf(w.journal, "A1.Awake"),
                                 IndexOf(w.journal, "B.Awake")});
       int firstStart = IndexOf(w.journal, "A.Start");
       // IndexOf gives -1 for a missing entry. Stopping here keeps the order checks below from
       // comparing against a Start that did not happen.
       ASSERT_GE(firstStart, 0);
       EXPECT_LT(lastAwake, firstStart);
       // Scene order, depth first.
       EXPECT_LT(IndexOf(w.journal, "A.Awake"), IndexOf(w.journal, "A1.Awake"));
       EXPECT_LT(IndexOf(w.journal, "A1.Awake"), IndexOf(w.journal, "B.Awake"));
       EXPECT_LT(IndexOf(w.journal, "A1.Start"), IndexOf(w.journal, "B.Start"));
     }},
    {"StartComesBeforeTheFirstUpdateAndRunsOnce",
     [](World& w) {
       w.Add(w.app.CreateObject("X"), "X");
       w.Frames(3);
     },
     [](World& w) {
       EXPECT_EQ(CountOf(w.journal, "X.Start"), 1);
       // Start and the first Update fall into the same frame, so three frames give three Updates
       // and not two.
       EXPECT_EQ(CountOf(w.journal, "X.Update"), 3);
       EXPECT_LT(IndexOf(w.journal, "X.Awake"), IndexOf(w.journal, "X.OnEnable"));
       EXPECT_LT(IndexOf(w.journal, "X.Start"), IndexOf(w.journal, "X.Update"));
     }},
    {"FrameOrderIsFixedUpdateUpdateLateUpdate",
     [](World& w) {
       w.Add(w.app.CreateObject("X"), "X");
       w.Frames(2);
     },
     [](World& w) {
       // Frame 1 starts the component; frame 2 runs all three hooks in order.
       std::vector<std::string> tail(w.journal.end() - 3, w.journal.end());
       // LateUpdate closes a frame and the app is still alive during the check, so the last three
       // entries belong to frame 2.
       EXPECT_EQ(tail, (std::vector<std::string>{"X.FixedUpdate", "X.Update", "X.LateUpdate"}));
     }},
    {"OnEnableAndOnDisableOnEveryActivationChange",
     [](World& w) {
       GameObject* parent = w.app.CreateObject("P");
       GameObject* child = w.app.CreateObject("C", parent);
       w.Add(child, "C");
       w.Frames(1);
       // Switching the parent reaches the component on C although C's own flag is untouched.
       // OnEnable comes at creation, with the parent and with the child, making 3; OnDisable comes
       // with the parent and with the child, making 2. Awake and Start are not repeated.
       parent->SetActive(false);
       parent->SetActive(true);
       child->SetActive(false);
       child->SetActive(false);  // no change, no hook
       child->SetActive(true);
       w.Frames(1);
     },
     [](World& w) {
       EXPECT_EQ(CountOf(w.journal, "C.Awake"), 1);
       EXPECT_EQ(CountOf(w.journal, "C.OnEnable"), 3);
       EXPECT_EQ(CountOf(w.journal, "C.OnDisable"), 2);
       EXPECT_EQ(CountOf(w.journal, "C.Start"), 1);
     }},
    {"DisabledComponentsGetNoFrameHooks",
     [](World& w) {
       GameObject* o = w.app.CreateObject("X");
       Recorder* r = w.Add(o, "X");
       w.Frames(1);
       r->SetEnabled(false);
       // Drops the hooks of the first frame, so that the zero counts below speak for the disabled
       // frames alone.
       w.journal.clear();
       w.Frames(3);
       GameObject* inactive = w.app.CreateObject("Y");
       // Has to come before Add; on an active object the component would be set up inside
       // AddComponent.
       inactive->SetActive(false);
       w.Add(inactive, "Y");
       w.Frames(2);
     },
     [](World& w) {
       EXPECT_EQ(CountOf(w.journal, "X.Update"), 0);
       EXPECT_EQ(CountOf(w.journal, "X.FixedUpdate"), 0);
       EXPECT_EQ(CountOf(w.journal, "X.LateUpdate"), 0);
       // A component on an inactive object is not even set up.
       EXPECT_EQ(CountOf(w.journal, "Y.Awake"), 0);
     }},
    {"ADisabledComponentStartsWhenFirstEnabled",
     [](World& w) {
       GameObject* o = w.app.CreateObject("X");
       // The object goes inactive first, so that the component can be disabled before its setup
       // runs. Activating the object afterwards meets a component that is already off.
       o->SetActive(false);
       Recorder* r = w.Add(o, "X");
       r->SetEnabled(false);
       o->SetActive(true);
       w.Frames(2);
       // Splits the journal at the moment of enabling: Awake belongs before the mark, Start behind
       // it.
       w.journal.push_back("--");
       r->SetEnabled(true);
       w.Frames(1);
     },
     [](World& w) {
       EXPECT_LT(IndexOf(w.journal, "X.Awake"), IndexOf(w.journal, "--"));
       EXPECT_GT(IndexOf(w.journal, "X.Start"), IndexOf(w.journal, "--"));
       EXPECT_EQ(CountOf(w.journal, "X.OnEnable"), 1);
     }},
    {"DestructionHappensAtTheEndOfTheFrame",
     [](World& w) {
       GameObject* o = w.app.CreateObject("X");
       w.Add(o, "X");
       w.Add(w.app.CreateObject("Z"), "Z");
       w.Frames(1);
       w.journal.clear();
       // Destroyed from within the frame by an earlier component: its own hooks stop at once,
       // its OnDestroy runs at the end of the frame.
       class Killer : public Component {
        public:
         GameObject* victim = nullptr;
         void Update() override {
           // The pointer is cleared after use, because the object is gone by the second frame and
           // must not be destroyed again through it.
           if (victim) app().Destroy(victim);
           victim = nullptr;
         }
       };
       GameObject* k = w.app.CreateObject("K");
       // K was created last. As first sibling it updates ahead of X and Z, so X is already marked
       // for destruction when its turn comes.
       k->transform().SetAsFirstSibling();
       k->AddComponent<Killer>()->victim = o;
       w.Frames(2);
     },
     [](World& w) {
       EXPECT_EQ(CountOf(w.journal, "X.OnDisable"), 1);
       EXPECT_EQ(CountOf(w.journal, "X.OnDestroy"), 1);
       EXPECT_LT(IndexOf(w.journal, "X.OnDisable"), IndexOf(w.journal, "X.OnDestroy"));
       // The destroyed one ran nothing after the kill; the other kept running.
       EXPECT_EQ(CountOf(w.journal, "X.LateUpdate"), 0);
       // Z proves that both frames ran in full, so the missing hooks of X are due to the kill.
       EXPECT_EQ(CountOf(w.journal, "Z.Update"), 2);
       EXPECT_EQ(w.app.scenes().Find("X"), nullptr);
     }},
    {"DestroyWithADelayWaitsForScaledTime",
     [](World& w) {
       GameObject* o = w.app.CreateObject("X");
       w.Add(o, "X");
       w.Frames(1);
       // At 0.02 s a frame, 0.5 s takes 25 frames. The mark is set after 20, and the next 10 reach
       // 0.6 s, so OnDestroy has to land behind the mark.
       w.app.Destroy(o, 0.5f);
       w.Frames(20);  // 0.4 s
       w.journal.push_back("--");
       w.Frames(10);
     },
     [](World& w) {
       EXPECT_GT(IndexOf(w.journal, "X.OnDestroy"), IndexOf(w.journal, "--"));
       EXPECT_EQ(CountOf(w.journal, "X.OnDestroy"), 1);
     }},
    {"DestroyingAParentDestroysItsChildren",
     [](World& w) {
       GameObject* p = w.app.CreateObject("P");
       w.Add(p, "P");
       w.Add(w.app.CreateObject("C", p), "C");
       w.Frames(1);
       w.app.Destroy(p);
       // Destroy takes effect at the end of a frame, so one more frame is needed before the child
       // and the object count can be checked.
       w.Frames(1);
     },
     [](World& w) {
       EXPECT_EQ(CountOf(w.journal, "P.OnDestroy"), 1);
       EXPECT_EQ(CountOf(w.journal, "C.OnDestroy"), 1);
       EXPECT_EQ(w.app.scenes().objectCount(), 0u);
     }},
    {"ASceneLoadKeepsOnlyRunLongObjects",
     [](World& w) {
       AddTwoObjectScene(w, 0, "S0");
       w.app.scenes().AddScene(1, "S1", [](App& app) { app.CreateObject("InS1"); });
       w.app.scenes().LoadScene(0);
       GameObject* keeper = w.app.CreateObject("Keeper");
       w.Add(keeper, "K");
       // Keeper is created while S0 is active and would go with it; this call exempts it. Its
       // single Start shows that the load does not set it up a second time.
       w.app.scenes().DontDestroyOnLoad(keeper);
       w.Frames(1);
       w.app.scenes().LoadScene("S1");
       w.Frames(2);
     },
     [](World& w) {
       SceneManager& s = w.app.scenes();
       EXPECT_EQ(s.activeScene().name, "S1");
       EXPECT_EQ(s.Find("A"), nullptr);
       EXPECT_EQ(s.Find("B"), nullptr);
       EXPECT_NE(s.Find("InS1"), nullptr);
       EXPECT_NE(s.Find("Keeper"), nullptr);
       EXPECT_EQ(CountOf(w.journal, "A.OnDestroy"), 1);
       EXPECT_EQ(CountOf(w.journal, "A1.OnDestroy"), 1);
       EXPECT_EQ(CountOf(w.journal, "K.OnDestroy"), 0);
       EXPECT_EQ(CountOf(w.journal, "K.Start"), 1);
     }},
    {"TheUnloadedListenerRunsBetweenTheOldScenesEndAndTheNewOnesBuild",
     [](World& w) {
       AddTwoObjectScene(w, 0, "S0");
       w.app.scenes().AddScene(1, "S1", [&w](App& app) {
         w.journal.push_back("build S1");
         w.Add(app.CreateObject("C"), "C");
       });
       // Registered before the first load, so the listener hears of that one too, although there
       // is no old scene to report. This puts its entry at index 0.
       w.app.scenes().AddSceneUnloadedListener(
           [&w](const SceneInfo& old) { w.journal.push_back("unloaded \"" + old.name + "\""); });
       class Loader : public Component {
        public:
         // Asked for during Update, the load waits until the end of the frame. The Loader lives in
         // S1 and goes away with it.
         void Update() override { app().scenes().LoadScene(0); }
       };
       w.app.scenes().LoadScene(0);
       w.Frames(1);
       w.app.scenes().LoadScene("S1");  // outside a frame: at once, then inside one: at its end
       w.app.CreateObject("Loader")->AddComponent<Loader>();
       w.Frames(1);
     },
     [](World& w) {
       EXPECT_EQ(IndexOf(w.journal, "unloaded \"\""), 0) << "the first load has no old scene";
       const int s0Gone = IndexOf(w.journal, "unloaded \"S0\"");
       ASSERT_GE(s0Gone, 0);
       EXPECT_LT(IndexOf(w.journal, "A.OnDestroy"), s0Gone);
       EXPECT_LT(IndexOf(w.journal, "B.OnDestroy"), s0Gone);
       EXPECT_LT(s0Gone, IndexOf(w.journal, "build S1"));
       EXPECT_LT(IndexOf(w.journal, "build S1"), IndexOf(w.journal, "C.Awake"));
       // The same order has to hold for the load requested inside a frame: C is destroyed first,
       // then the listener hears of S1.
       const int s1Gone = IndexOf(w.journal, "unloaded \"S1\"");
       ASSERT_GE(s1Gone, 0);
       EXPECT_LT(IndexOf(w.journal, "C.OnDestroy"), s1Gone);
       EXPECT_EQ(CountOf(w.journal, "unloaded \"S1\""), 1);
     }},
    {"AComponentThatDeactivatesItsOwnObjectMidFrame",
     [](World& w) {
       class SelfOff : public Component {
        public:
         int updates = 0;
         void Update() override {
           ++updates;
           gameObject().SetActive(false);
         }
       };
       GameObject* o = w.app.CreateObject("X");
       o->AddComponent<SelfOff>();
       // Added after SelfOff, so its turn on this object comes later within the frame.
       w.Add(o, "X");  // second component on the same object
       w.Frames(3);
       // SelfOff is local to this lambda, so check cannot name it; the counter is passed on as a
       // journal entry. The object still exists here, it is merely inactive.
       w.journal.push_back(o->GetComponent<SelfOff>()->updates == 1 ? "one update" : "bad");
     },
     [](World& w) {
       // The later component of the object got no Update (its object went inactive first),
       // one OnDisable, and nothing afterwards.
       EXPECT_EQ(CountOf(w.journal, "X.Update"), 0);
       EXPECT_EQ(CountOf(w.journal, "X.LateUpdate"), 0);
       EXPECT_EQ(CountOf(w.journal, "X.OnDisable"), 1);
       EXPECT_EQ(w.journal.back(), "one update");
     }},
    {"AnObjectCreatedDuringUpdateStartsNextFrame",
     [](World& w) {
       class Spawner : public Component {
        public:
         // Set right after AddComponent and before the first frame, so Update finds it filled.
         World* world = nullptr;
         bool done = false;
         void Update() override {
           // Without this flag a further object labelled N would appear in each frame and spoil
           // the counts.
           if (done) return;
           done = true;
           // Writes N.Awake and N.OnEnable before returning, so "spawned" ends up two entries
           // behind N.Awake.
           world->Add(app().CreateObject("New"), "N");
           world->journal.push_back("spawned");
         }
       };
       w.app.CreateObject("S")->AddComponent<Spawner>()->world = &w;
       w.Frames(3);
     },
     [](World& w) {
       // Set up at once, started in the next frame's start pass, then updated.
       EXPECT_EQ(IndexOf(w.journal, "spawned") - 2, IndexOf(w.journal, "N.Awake"));
       // Spawned in frame 1 and updated in frames 2 and 3, hence two.
       EXPECT_EQ(CountOf(w.journal, "N.Update"), 2);
       EXPECT_LT(IndexOf(w.journal, "N.Start"), IndexOf(w.journal, "N.Update"));
     }},
};

// The lambda supplies the last part of the test name, as in
// FrameOrder/Lifecycle.Case/DestructionHappensAtTheEndOfTheFrame, which can be used to filter for
// a single case.
INSTANTIATE_TEST_SUITE_P(FrameOrder, Lifecycle, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return p.param.name; });

// Between Destroy and the end of the frame a handle still yields its target, and IsDestroying
// tells the two states apart. Afterwards Get returns null, while IsDestroyed separates a lost
// target from a handle that was empty from the start.
TEST(Handles, SeeTheDestructionOnlyWhenItHappens) {
  App app(QuietApp());
  GameObject* o = app.CreateObject("X");
  // Built without a journal, so its hooks write nothing; just the handle matters here.
  auto* r = o->AddComponent<Recorder>();
  ObjectRef<GameObject> objectRef = o;
  ObjectRef<Recorder> componentRef = r;
  app.Frame(kFrame);
  app.Destroy(o);
  EXPECT_EQ(objectRef.Get(), o) << "still there until the end of the frame";
  EXPECT_TRUE(o->IsDestroying());
  app.Frame(kFrame);
  EXPECT_EQ(objectRef.Get(), nullptr);
  EXPECT_EQ(componentRef.Get(), nullptr);
  EXPECT_TRUE(objectRef.IsDestroyed());
  EXPECT_FALSE(ObjectRef<GameObject>().IsDestroyed());
}

TEST(Handles, DestroyingOneComponentLeavesTheObject) {
  std::vector<std::string> journal;
  App app(QuietApp());
  GameObject* o = app.CreateObject("X");
  auto* r = o->AddComponent<Recorder>(&journal, "r");
  ObjectRef<Recorder> ref = r;
  app.Frame(kFrame);
  // Destroy also takes a single component. GetComponent skips it from this moment on, before the
  // frame that removes it has run.
  app.Destroy(r);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr) << "a component being destroyed is not found";
  app.Frame(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_NE(app.scenes().Find("X"), nullptr);
  EXPECT_EQ(CountOf(journal, "r.OnDestroy"), 1);
}

}  // namespace
}  // namespace romp
