#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ObjectRef.h"
#include "engine/OperationTable.h"
#include "engine/Routine.h"

namespace romp {

class App;
class GameObject;
class Transform;
// Defined by the physics layer; the hooks below only pass them on.
class Collider;
struct Collision;

// Base of every behaviour. Hooks are empty; the frame loop (App::Frame) calls them in one
// documented order. A disabled component, or one on an inactive object, gets no frame hooks.
class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  App& app() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, on an object active in the hierarchy, set up and not being destroyed.
  bool isActiveAndEnabled() const { return live_; }
  bool IsDestroying() const { return destroying_; }
  // The class name, for log lines.
  std::string TypeName() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics hooks (called by the physics layer after each step).
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  // Application hooks.
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}

  // Operations callable by name: a class returns its one table (see OperationTable).
  virtual const OperationTable* Operations() const { return nullptr; }
  // Calls the named operation; an unknown name logs an error and returns false.
  bool CallOperation(std::string_view name, const OperationArg& arg = {});
  bool HasOperation(std::string_view name) const;

  // Delayed calls of operations by name, in scaled time.
  void Invoke(std::string_view operation, float seconds);
  void InvokeRepeating(std::string_view operation, float seconds, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view operation);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view operation) const;

  // Routines (C++20 coroutines), see Routine.h.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Lookups on the same object.
  template <class T>
  T* GetComponent() const;

  const std::shared_ptr<Liveness>& liveness() const { return life_; }

 private:
  friend class GameObject;
  friend class SceneManager;

  GameObject* gameObject_ = nullptr;
  std::shared_ptr<Liveness> life_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable has not
  bool startQueued_ = false;
  bool destroying_ = false;
};

}  // namespace romp

// Templates of Component that need the full object are defined there.
#include "engine/GameObject.h"
