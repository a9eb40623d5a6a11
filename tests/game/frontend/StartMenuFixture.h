#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/frontend/FirstMenu.h"
#include "game/services/AdvertSettings.h"
#include "net/sync/NetworkSession.h"
#include "platform/Adverts.h"
#include "present/Presentation.h"
#include "present/null/NullBackend.h"
#include "present/ui/Button.h"
#include "present/ui/RectTransform.h"

namespace romp::game::test {

// The start menu from the build list on a 1280×720 screen. The profile is prepared before the
// scene opens; the service is offline (it answers at once on this device), or absent when
// `session` is Session::None, or present but unreachable (no transport) for Session::NoServer.
struct StartMenu {
  enum class Session { Offline, NoServer, None };
  static constexpr double kStep = 1.0 / 60;

  App app{romp::test::QuietApp("start menu")};

  explicit StartMenu(const std::function<void(ProfileStore&)>& profile = {},
                     Session session = Session::Offline) {
    Presentation::Attach(app, std::make_unique<NullBackend>());
    app.screen().SetSize(1280, 720);
    Adverts::Of(app).config().loadDelaySeconds = 0;
    app.Get<AdvertSettings>().interstitialUnitId = "game-interstitial";
    if (profile) profile(app.store());
    if (session != Session::None) {
      auto& s = net::NetworkSession::Attach(app, {}, nullptr);
      if (session == Session::Offline) s.client().SetOfflineMode(true);
    }
    RegisterGameScenes(app);
    app.scenes().LoadScene(kEntrySceneIndex);
    Frames(3);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.Frame(kStep);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kStep) + 1); }
  FirstMenu& menu() {
    auto* m = app.scenes().FindObjectOfType<FirstMenu>();
    EXPECT_NE(m, nullptr) << "the start menu has no FirstMenu";
    return *m;
  }
  net::Client* client() {
    auto* s = net::NetworkSession::Of(app);
    return s ? &s->client() : nullptr;
  }
  GameObject* Find(const char* name) { return app.scenes().Find(name); }
  // A left click on the middle of the named button, as the mouse makes it (inside a frame,
  // where a scene load it starts waits for the frame's end).
  void Press(const char* name) {
    GameObject* button = Find(name);
    ASSERT_NE(button, nullptr) << "no active button " << name;
    ASSERT_NE(button->GetComponent<Button>(), nullptr) << name;
    Vector2 c[4];
    button->GetComponent<RectTransform>()->GetScreenCorners(c);
    app.input().FeedMousePosition({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    app.input().FeedMouseButton(0, true);
    app.Frame(kStep);
    app.input().FeedMouseButton(0, false);
    app.Frame(kStep);
  }
  template <class T>
  T* Find(const char* name) {
    GameObject* o = Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
};

}  // namespace romp::game::test
