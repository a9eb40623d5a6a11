#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/Simulation.h"
#include "present/Presentation.h"
#include "present/null/NullBackend.h"
#include "present/ui/Canvas.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"

namespace romp::test {

// Receives UI bindings and animator events by name and notes them.
class Sink : public Component {
 public:
  std::vector<std::string> calls;
  void Hit() { calls.push_back("Hit"); }
  void HitInt(int v) { calls.push_back("HitInt " + std::to_string(v)); }
  void HitBool(bool v) { calls.push_back(std::string("HitBool ") + (v ? "true" : "false")); }
  void HitFloat(float v) { calls.push_back("HitFloat " + std::to_string(v)); }
  void HitText(std::string v) { calls.push_back("HitText " + v); }
  const OperationTable* Operations() const override {
    static const OperationTable table{OperationTable::Op("Hit", &Sink::Hit),
                                      OperationTable::Op("HitInt", &Sink::HitInt),
                                      OperationTable::Op("HitBool", &Sink::HitBool),
                                      OperationTable::Op("HitFloat", &Sink::HitFloat),
                                      OperationTable::Op("HitText", &Sink::HitText)};
    return &table;
  }
};

// A headless app with a 1280×720 screen and one overlay canvas at scale 1.
struct UiFixture {
  Simulation sim;
  App& app;
  GameObject* canvasObject;
  Canvas* canvas;
  Sink* sink;

  UiFixture() : app(sim.AddApp(QuietApp("ui"))) {
    Presentation::Attach(app, std::make_unique<NullBackend>());
    app.screen().SetSize(1280, 720);
    canvasObject = app.CreateObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvas = canvasObject->AddComponent<Canvas>();
    sink = app.CreateObject("Sink")->AddComponent<Sink>();
  }

  // A child of `parent` (the canvas by default) anchored at the parent's centre.
  template <class W>
  W* Widget(std::string name, Vector2 position, Vector2 size, GameObject* parent = nullptr) {
    GameObject* o = app.CreateObject(std::move(name), parent ? parent : canvasObject);
    o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, position, size);
    o->AddComponent<Image>();
    return o->AddComponent<W>();
  }
  // Screen point of a canvas-centre offset (the canvas is at scale 1).
  static Vector2 At(Vector2 offset) { return {640 + offset.x, 360 + offset.y}; }
  const FrameScene& frame() const { return Presentation::Of(app)->lastFrame(); }
};

}  // namespace romp::test
