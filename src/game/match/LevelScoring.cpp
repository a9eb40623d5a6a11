#include "game/match/LevelScoring.h"

#include <string>
#include <string_view>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/match/PanelFinishLevel.h"
#include "game/match/PlayersScore.h"
#include "game/match/SyncScreept1.h"
#include "game/match/TimerClock1.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

// A child by name, inactive ones included (the finish panel is built inactive).
GameObject* Child(GameObject* parent, std::string_view name) {
  if (!parent) return nullptr;
  for (const auto& child : parent->children())
    if (child->name() == name) return child.get();
  return nullptr;
}

Text* TextOf(GameObject* o) { return o ? o->GetComponent<Text>() : nullptr; }

// The rows of a table: "Row0", "Row1"... each with "Place", "Nickname", "Score", "FullScore".
template <class Component>
void BindRows(GameObject* table, Component& c) {
  for (size_t r = 0; r < c.textNickname.size(); ++r) {
    GameObject* row = Child(table, "Row" + std::to_string(r));
    c.textNumberPlayers[r] = TextOf(Child(row, "Place"));
    c.textNickname[r] = TextOf(Child(row, "Nickname"));
    c.textScores[r] = TextOf(Child(row, "Score"));
    c.textScoresFull[r] = TextOf(Child(row, "FullScore"));
  }
}

GameObject* FindRoot(App& app, std::string_view name) {
  GameObject* found = nullptr;
  app.scenes().VisitObjects([&](GameObject& o) {
    if (o.name() != name) return false;
    found = &o;
    return true;
  });
  return found;
}

}  // namespace

LevelScoring AttachLevelScoring(App& app) {
  LevelScoring made;
  GameObject* counterObject = app.CreateObject("PlayersScore");
  made.counter = counterObject->AddComponent<PlayersScore>();
  BindRows(FindRoot(app, "ScoreTable"), *made.counter);
  made.counter->textScore = TextOf(FindRoot(app, "TextScore"));

  GameObject* hookObject = FindRoot(app, "FinishPanelHook");
  GameObject* panelObject = FindRoot(app, "PanelFinishLevel");
  if (!hookObject) hookObject = app.CreateObject("FinishPanelHook");
  // The frame's plain hook only shows the panel; this one replaces it.
  if (auto* plain = hookObject->GetComponent<LevelFinishHook>()) {
    if (!panelObject) panelObject = plain->panel.Get();
    app.Destroy(plain);
  }
  made.panel = hookObject->AddComponent<PanelFinishLevel>();
  made.panel->panel = panelObject;
  made.panel->_playersScore = made.counter;
  BindRows(panelObject, *made.panel);
  made.panel->textTime = TextOf(Child(panelObject, "TextTime"));
  if (GameObject* strip = Child(panelObject, "SkaleDownload"))
    made.panel->skaleDownload = strip->GetComponent<RectTransform>();
  if (auto* sync = app.scenes().FindObjectOfType<SyncScreept1>()) made.panel->_syncScreept1 = sync;
  // The countdown may already have picked up the plain hook by type.
  if (auto* clock = app.scenes().FindObjectOfType<TimerClock1>()) clock->_panelFinish = made.panel;
  return made;
}

}  // namespace romp::game
