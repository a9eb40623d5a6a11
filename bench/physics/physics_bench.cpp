// Cost of one physics step on a checkpoint-course sized scene: 8 capsule characters running and
// jumping along a course of 600 static boxes with 100 score triggers.
#include <benchmark/benchmark.h>

#include "engine/App.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace romp {
namespace {

constexpr float kCourseLength = 400;

// Runs forward at a fixed speed, jumps now and then, and starts over at the end of the course.
class Runner : public Component {
 public:
  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody>();
    Vector3 v = rb->velocity();
    rb->SetVelocity({0, v.y, 8});
    if (++steps % (50 + lane * 7) == 0) {
      rb->SetVelocity({0, 0, 8});
      rb->AddForce({0, 4500, 0});
    }
    if (transform().position().z > kCourseLength - 4 || transform().position().y < -5)
      transform().SetPosition({lane - 3.5f, 1.2f, 1});
  }
  void OnTriggerEnter(Collider&) override { ++gates; }
  int lane = 0;
  int steps = 0;
  int gates = 0;
};

struct Course {
  App app;
  std::vector<Runner*> runners;

  Course() : app(Quiet()) {
    PhysicsWorld::Of(app).SetGravity({0, -30, 0});
    SceneManager::BuildScope scope(app.scenes());
    auto box = [&](Vector3 p, Vector3 s, bool trigger) {
      GameObject* o = app.CreateObject(trigger ? "Gate" : "Box");
      o->transform().SetPosition(p);
      auto* c = o->AddComponent<BoxCollider>();
      c->SetSize(s);
      c->SetIsTrigger(trigger);
    };
    // 200 floor tiles, 200 side walls, 200 obstacles and ledges: 600 static boxes.
    for (int i = 0; i < 200; ++i) {
      float z = i * 2.0f + 1;
      box({0, -0.25f, z}, {9, 0.5f, 2}, false);
      box({(i % 2 ? 5.0f : -5.0f), 1, z}, {1, 2.5f, 2}, false);
      box({static_cast<float>(i % 7) - 3, (i % 3 == 0) ? 0.25f : 4, z + 0.5f}, {0.8f, 0.5f, 0.8f},
          false);
    }
    for (int i = 0; i < 100; ++i) box({0, 1.5f, i * 4.0f + 2}, {9, 3, 0.3f}, true);
    for (int i = 0; i < 8; ++i) {
      GameObject* o = app.CreateObject("Runner");
      o->transform().SetPosition({i - 3.5f, 1.2f, 1 + i * 0.5f});
      auto* capsule = o->AddComponent<CapsuleCollider>();
      capsule->SetRadius(0.35f);
      capsule->SetHeight(1.8f);
      auto* rb = o->AddComponent<Rigidbody>();
      rb->SetMass(60);
      rb->SetFreezeRotation(true);
      rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
      auto* runner = o->AddComponent<Runner>();
      runner->lane = i;
      runners.push_back(runner);
    }
  }
  static AppConfig Quiet() {
    AppConfig c;
    c.echoLog = false;
    return c;
  }
};

// One frame with exactly one fixed step: the runners' FixedUpdate, the physics step and the
// contact and trigger handlers.
void BM_CourseFrameWithOneStep(benchmark::State& state) {
  Course course;
  for (int i = 0; i < 100; ++i) course.app.Frame(0.02);  // settle on the floor
  for (auto _ : state) course.app.Frame(0.02);
  int gates = 0;
  for (Runner* r : course.runners) gates += r->gates;
  PhysicsWorld& world = PhysicsWorld::Of(course.app);
  state.counters["proxies"] = static_cast<double>(world.proxyCount());
  state.counters["pairs"] = static_cast<double>(world.pairCount());
  state.counters["gates"] = gates;
}
BENCHMARK(BM_CourseFrameWithOneStep)->Unit(benchmark::kMicrosecond);

// The physics step alone (sync, solve, write back, dispatch), without the frame around it.
void BM_CoursePhysicsStepOnly(benchmark::State& state) {
  Course course;
  PhysicsWorld& world = PhysicsWorld::Of(course.app);
  for (int i = 0; i < 100; ++i) course.app.Frame(0.02);
  for (auto _ : state) {
    for (Runner* r : course.runners) r->FixedUpdate();
    world.Step(0.02f);
  }
}
BENCHMARK(BM_CoursePhysicsStepOnly)->Unit(benchmark::kMicrosecond);

// A ray per runner per step, as ground and wall tests do.
void BM_CourseRaycast(benchmark::State& state) {
  Course course;
  PhysicsWorld& world = PhysicsWorld::Of(course.app);
  for (int i = 0; i < 100; ++i) course.app.Frame(0.02);
  size_t i = 0;
  for (auto _ : state) {
    Runner* r = course.runners[i++ % course.runners.size()];
    benchmark::DoNotOptimize(world.Raycast(r->transform().position(), {0, -1, 0}, 1.5f));
  }
}
BENCHMARK(BM_CourseRaycast)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace romp
