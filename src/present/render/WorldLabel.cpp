/*
 * Lists the label with the app's Renderer while enabled, so Gather can project its text.
 */
#include "present/render/WorldLabel.h"

#include "engine/App.h"
#include "present/render/Renderer.h"

namespace romp {

void WorldLabel::OnEnable() { app().Get<Renderer>().Register(this); }
void WorldLabel::OnDisable() {
  if (Renderer* r = app().Find<Renderer>()) r->Unregister(this);
}

}  // namespace romp
