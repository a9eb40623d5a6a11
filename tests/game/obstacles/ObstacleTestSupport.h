#pragma once

#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/core/SharedClock.h"
#include "present/render/Camera.h"

namespace romp::game::test {

// A room clock that runs with the frame, as the level synchroniser's smooth clock does once it
// is aligned; `duel` makes it the duels' clock.
class RunningClock : public SharedClock {
 public:
  float time = 0;
  bool duel = false;
  bool running = true;  // off: the time stays where a test puts it
  float SharedTime() const override { return time; }
  bool IsDuelClock() const override { return duel; }
  void Update() override {
    if (running) time += app().time().deltaTime();
  }
};

// One client: an app with a main camera at `cameraAt` and, when asked, a running room clock.
struct ObstacleWorld {
  App app;
  GameObject* camera = nullptr;
  RunningClock* clock = nullptr;

  explicit ObstacleWorld(Vector3 cameraAt = {}, uint64_t seed = 1)
      : app(romp::test::QuietApp("obstacles", seed)) {
    camera = app.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    camera->transform().SetPosition(cameraAt);
  }
  RunningClock* AddClock(float startAt = 0, bool duel = false) {
    clock = app.CreateObject(duel ? "DuelClock" : "PartyClock")->AddComponent<RunningClock>();
    clock->time = startAt;
    clock->duel = duel;
    return clock;
  }
  // An obstacle object at `at` whose children (child 0, child 1, ...) exist before `T` is
  // added, as a builder makes it.
  template <class T>
  T* Obstacle(Vector3 at = {}, int children = 1) {
    GameObject* o = app.CreateObject(std::string("Obstacle"));
    o->transform().SetPosition(at);
    for (int i = 0; i < children; ++i) app.CreateObject("Child" + std::to_string(i), o);
    return o->AddComponent<T>();
  }
  void Frame(double seconds = 1.0 / 60) { app.Frame(seconds); }
  void Seconds(double s, double frame = 1.0 / 60) {
    const auto frames = static_cast<int>(s / frame + 0.5);
    for (int i = 0; i < frames; ++i) app.Frame(frame);
  }
};

}  // namespace romp::game::test
