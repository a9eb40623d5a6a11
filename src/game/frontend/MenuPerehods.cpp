/*
 * Moves between the older menu's pages by loading scenes, with the stored kNickname deciding
 * whether the multiplayer button leads to name entry first. OnEnable prepares the offered name
 * that SavePlayersName falls back on. Pages without a nickname field share the class and skip
 * those steps.
 */
#include "game/frontend/MenuPerehods.h"

#include "engine/App.h"
#include "game/core/NetworkKeys.h"
#include "game/core/PlainNickname.h"
#include "game/core/ProfileKeys.h"
#include "game/frontend/OlderMenuScenes.h"
#include "present/ui/InputField.h"
#include "present/ui/Text.h"

namespace romp::game {

const OperationTable* MenuPerehods::Operations() const {
  static const OperationTable table{
      OperationTable::Op("ToSingleplayer", &MenuPerehods::ToSingleplayer),
      OperationTable::Op("ToMultiplayer", &MenuPerehods::ToMultiplayer),
      OperationTable::Op("SavePlayersName", &MenuPerehods::SavePlayersName),
      OperationTable::Op("ToStartMenu", &MenuPerehods::ToStartMenu),
      OperationTable::Op("ToHub", &MenuPerehods::ToHub),
  };
  return &table;
}

void MenuPerehods::OnEnable() {
  InputField* field = textNick.Get();
  if (!field) return;
  // Drawn anew each time the page is enabled, with a five-digit number.
  randomNick = "Player" + std::to_string(app().random().Range(10000, 99999));
  // The placeholder is the field's first child.
  GameObject& o = field->gameObject();
  if (!o.children().empty())
    if (auto* placeholder = o.children().front()->GetComponent<Text>())
      placeholder->SetText(randomNick);
  ProfileStore& store = app().store();
  // A saved name fills the field itself, so pressing Enter without typing keeps it instead of
  // taking the random one.
  if (store.HasKey(ProfileKeys::kNickname))
    field->SetTextWithoutNotify(store.GetString(ProfileKeys::kNickname));
}

void MenuPerehods::Update() {
  const Input& input = app().input();
  InputField* field = textNick.Get();
  // Returns after saving, because an Escape in the same frame would otherwise ask for a second
  // scene.
  if (field && input.GetKeyDown(KeyCode::Return)) {
    SavePlayersName();
    return;
  }
  // An Escape that ends typing in the field is the field's.
  if (input.GetKeyDown(KeyCode::Escape) && !(field && field->isFocused())) ToStartMenu();
}

void MenuPerehods::ToSingleplayer() { app().scenes().LoadScene(kOlderSingleplayerSceneName); }

void MenuPerehods::ToMultiplayer() {
  // Without a stored nickname the name page comes first, and SavePlayersName goes on from there to
  // the multiplayer page.
  app().scenes().LoadScene(app().store().HasKey(ProfileKeys::kNickname) ? kOlderMultiplayerSceneName
                                                                        : kOlderNicknameSceneName);
}

void MenuPerehods::SavePlayersName() {
  InputField* field = textNick.Get();
  std::string typed = field ? field->text() : std::string();
  ProfileStore& store = app().store();
  // An empty field saves the offered name, such as Player48213, so the key exists from now on and
  // ToMultiplayer skips the name page.
  store.SetString(ProfileKeys::kNickname, typed.empty() ? randomNick : PlainNickname(typed));
  store.Flush();
  app().scenes().LoadScene(kOlderMultiplayerSceneName);
}

void MenuPerehods::ToStartMenu() { app().scenes().LoadScene(Scenes::kEntry); }

void MenuPerehods::ToHub() { app().scenes().LoadScene(std::string(Scenes::kHubName)); }

}  // namespace romp::game
