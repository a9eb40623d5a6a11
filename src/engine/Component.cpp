/*
 * Gives behaviours their enabling, named operations and teardown, leaving timing to the app's
 * scheduler and activation to the scene manager. Both are reached through the owning object, so
 * scheduling calls need the component to be attached first. Delayed calls and routines are filed
 * under their component, which lets its destructor drop them together.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/App.h"

namespace romp {

Component::Component() : life_(std::make_shared<Liveness>()) {}

Component::~Component() {
  // Holders of the shared liveness can read this flag even after the component is gone.
  life_->alive = false;
  // Without an object there is no app, and so no scheduler, to reach.
  if (gameObject_) {
    Scheduler& s = app().scheduler();
    s.CancelInvoke(*this);
    s.StopAll(*this);
  }
}

Transform& Component::transform() const { return gameObject_->transform(); }
App& Component::app() const { return gameObject_->app(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is kept either way; with no object, or during destruction, no activation follows.
  if (!gameObject_ || destroying_) return;
  SceneManager& scenes = gameObject_->scenes();
  if (on) {
    // Under an inactive object only the flag changes here.
    if (awoken_ && gameObject_->activeInHierarchy()) scenes.ActivateComponent(*this);
  } else if (live_) {
    scenes.DeactivateComponent(*this);
  }
}

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : mangled;
  std::free(demangled);
  // Keeps what follows the last "::", so "romp::Component" becomes "Component".
  if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
  return name;
}

bool Component::HasOperation(std::string_view name) const {
  const OperationTable* table = Operations();
  return table && table->Find(name);
}

bool Component::CallOperation(std::string_view name, const OperationArg& arg) {
  const OperationTable* table = Operations();
  const OperationTable::Thunk* thunk = table ? table->Find(name) : nullptr;
  if (!thunk) {
    app().log().Error("operation '" + std::string(name) + "' is not registered on " + TypeName() +
                      " (" + gameObject_->name() + ")");
    return false;
  }
  (*thunk)(*this, arg);
  return true;
}

void Component::Invoke(std::string_view operation, float seconds) {
  app().scheduler().Invoke(*this, operation, seconds);
}
void Component::InvokeRepeating(std::string_view operation, float seconds, float repeatRate) {
  app().scheduler().Invoke(*this, operation, seconds, repeatRate);
}
void Component::CancelInvoke() { app().scheduler().CancelInvoke(*this); }
void Component::CancelInvoke(std::string_view operation) {
  app().scheduler().CancelInvoke(*this, operation);
}
bool Component::IsInvoking() const { return app().scheduler().IsInvoking(*this); }
bool Component::IsInvoking(std::string_view operation) const {
  return app().scheduler().IsInvoking(*this, operation);
}

RoutineId Component::StartRoutine(Routine routine) {
  return app().scheduler().Start(*this, std::move(routine));
}
// The id alone selects the routine; unlike StopAll, no owner is passed.
void Component::StopRoutine(RoutineId id) { app().scheduler().Stop(id); }
void Component::StopAllRoutines() { app().scheduler().StopAll(*this); }

}  // namespace romp
