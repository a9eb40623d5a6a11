/*
 * Registers the light on enable; on disable, a missing Renderer is simply skipped.
 */
#include "present/render/Light.h"

#include "engine/App.h"
#include "present/render/Renderer.h"

namespace romp {

void Light::OnEnable() { app().Get<Renderer>().Register(this); }
void Light::OnDisable() {
  if (Renderer* r = app().Find<Renderer>()) r->Unregister(this);
}

}  // namespace romp
