/*
 * Sets up a small physics world for tests and steps it in lockstep with the app, so a test can
 * count frames as fixed steps. A scene builds its objects through the app, and recorders attached
 * to them write the contact hooks they get into the scene's one journal, which tests read back by
 * prefix. The recorders point at that journal without owning it, so it has to outlive the app's
 * components.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

namespace romp::test {

constexpr double kStep = 0.02;  // one frame = one fixed step

// Writes the physics hooks it receives as "label.Hook:other".
class ContactRecorder : public Component {
 public:
  ContactRecorder(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {}
  std::vector<std::string>* journal;
  std::string label;
  std::vector<Collision> enters;  // copies, to read the points afterwards

  // Stores the collision before noting it, so each "CollisionEnter" entry of this recorder has its
  // copy at the same position in enters.
  void OnCollisionEnter(const Collision& c) override {
    enters.push_back(c);
    Note("CollisionEnter", c.gameObject->name());
  }
  void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c.gameObject->name()); }
  void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.gameObject->name()); }
  void OnTriggerEnter(Collider& o) override { Note("TriggerEnter", o.gameObject().name()); }
  void OnTriggerStay(Collider& o) override { Note("TriggerStay", o.gameObject().name()); }
  void OnTriggerExit(Collider& o) override { Note("TriggerExit", o.gameObject().name()); }
  void Note(const std::string& hook, const std::string& other) {
    // For example, label "ball" meeting the floor gives "ball.CollisionEnter:Ground".
    journal->push_back(label + "." + hook + ":" + other);
  }
};

// One app with a Bullet world, stepped one fixed step per frame.
struct PhysicsScene {
  // Declared before app, so it is destroyed after the components that write to it.
  std::vector<std::string> journal;
  App app{QuietApp()};
  PhysicsWorld& world = PhysicsWorld::Of(app);

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.Frame(kStep);
  }
  GameObject* Box(const std::string& name, Vector3 position, Vector3 size,
                  GameObject* parent = nullptr) {
    GameObject* o = app.CreateObject(name, parent);
    // A world position, set after parenting, so a parent's own place does not shift the box.
    o->transform().SetPosition(position);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
  }
  // Centred at -0.5 with a height of 1, which puts the top at y = 0; it reaches 10 out from the
  // origin along x and z.
  GameObject* Ground() { return Box("Ground", {0, -0.5f, 0}, {20, 1, 20}); }
  GameObject* Ball(const std::string& name, Vector3 position, float radius = 0.5f) {
    GameObject* o = app.CreateObject(name);
    o->transform().SetPosition(position);
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    // Unlike Box, a ball comes with a Rigidbody and so starts to fall.
    o->AddComponent<Rigidbody>();
    return o;
  }
  ContactRecorder* Record(GameObject* o, const std::string& label) {
    return o->AddComponent<ContactRecorder>(&journal, label);
  }
  // Journal entries that start with the prefix, in order.
  std::vector<std::string> Entries(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& j : journal)
      if (j.rfind(prefix, 0) == 0) out.push_back(j);
    return out;
  }
};

}  // namespace romp::test
