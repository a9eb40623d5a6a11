/*
 * Carries one request over a scene load: Make puts the component on an object that outlives the
 * load, and Update looks each frame for an active component offering the wanted operation. It
 * destroys itself after calling that operation, after another scene turns out to be active, or
 * after its patience runs out.
 */
#include "game/frontend/OfflinePlayRequest.h"

#include "engine/App.h"
#include "game/core/NetworkKeys.h"

namespace romp::game {

OfflinePlayRequest* OfflinePlayRequest::Make(App& app) {
  GameObject* o = app.CreateObject("OfflinePlayRequest");
  app.scenes().DontDestroyOnLoad(o);
  return o->AddComponent<OfflinePlayRequest>();
}

void OfflinePlayRequest::Update() {
  SceneManager& scenes = app().scenes();
  // Waiting time is not counted while a load is pending, so a slow load cannot use up the
  // patience.
  if (scenes.IsLoadPending()) return;
  if (scenes.activeScene().buildIndex != Scenes::kEntry) {
    app().Destroy(&gameObject());  // the player went somewhere else first
    return;
  }
  // Found by its operation, as the menu's buttons reach it.
  Component* menu = nullptr;
  scenes.VisitObjects([&](GameObject& o) {
    for (const auto& c : o.components())
      if (!menu && c->isActiveAndEnabled() && c->HasOperation(kOfflineOperation)) menu = c.get();
    return menu != nullptr;
  });
  if (menu) {
    menu->CallOperation(kOfflineOperation);
    app().Destroy(&gameObject());
  } else if ((waited_ += app().time().unscaledDeltaTime()) > kPatienceSeconds) {
    app().log().Warning("OfflinePlayRequest: the start menu has no offline switch; not switched");
    app().Destroy(&gameObject());
  }
}

}  // namespace romp::game
