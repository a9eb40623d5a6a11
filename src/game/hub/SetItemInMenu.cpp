/*
 * Runs a stand that locks or offers one wearable item. OnEnable reads the progress counter and
 * sets the door, buttons, text and bar from it, while the two button operations both go through
 * Wear, which publishes the choice to the room and saves it in the profile.
 */
#include "game/hub/SetItemInMenu.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/ProfileStore.h"
#include "engine/Transform.h"
#include "game/core/NetworkKeys.h"
#include "net/sync/NetworkSession.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

void Show(const ObjectRef<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

const char* SetItemInMenu::SlotKey(int slot) {
  switch (slot) {
    case 0:
      return ProfileKeys::kHeroHeadItem;
    case 1:
      return ProfileKeys::kHeroFaceItem;
    case 2:
      return ProfileKeys::kHeroBackItem;
    default:
      return nullptr;
  }
}

int SetItemInMenu::Percent(int progress, int required) {
  if (required <= 0) return 0;  // nothing to measure against
  // The product is widened first, because an int would overflow for progress above 21,474,836. The
  // division rounds down: 7 of 12 gives 700 / 12 = 58, and 100 appears only once the requirement
  // is met. Negative progress is shown as 0.
  const long long percent = static_cast<long long>(progress) * 100 / required;
  return static_cast<int>(std::clamp(percent, 0LL, 100LL));
}

void SetItemInMenu::AddPers(Transform* t) { pers = t; }

// Read on every activation, so a stand shown again after a course shows the new progress.
void SetItemInMenu::OnEnable() {
  ProfileStore& store = app().store();
  const int progress = prefsKeyPos.empty() ? 0 : store.GetInt(prefsKeyPos);
  const bool open = Unlocked(progress, requiredCheckpoint);
  Show(dveri, !open);
  Show(buttonsObject, open);
  Show(textObject, !open);
  const int percent = Percent(progress, requiredCheckpoint);
  // Two units of width per percent, so a full bar is 200 wide.
  if (RectTransform* bar = skale.Get()) bar->SetSizeDelta({2.0f * static_cast<float>(percent), 25});
  if (Text* label = procents1.Get()) label->SetText(std::to_string(percent) + "%");
}

// The shift by one keeps 0 free to mean an empty slot: item 0 is stored as 1, and ButtonCloseItem
// stores 0.
void SetItemInMenu::ButtonSetItem() { Wear(currentItem + 1); }

void SetItemInMenu::ButtonCloseItem() { Wear(0); }

// Flushed at once: a choice made just before the app is killed is still worn next time.
void SetItemInMenu::Wear(int value) {
  const char* key = SlotKey(itemWear);
  // An unknown slot stops here, before anything is published or stored under a null key.
  if (!key) {
    app().log().Warning("SetItemInMenu: no item slot " + std::to_string(itemWear));
    return;
  }
  // Publishing needs a room, but saving does not, so a choice made offline is still kept.
  if (auto* session = net::NetworkSession::Of(app()); session && session->client().InRoom())
    session->client().SetLocalPlayerProperties({{key, net::Value(int32_t{value})}});
  app().store().SetInt(key, value);
  app().store().Flush();
}

const OperationTable* SetItemInMenu::Operations() const {
  static const OperationTable table{
      OperationTable::Op("ButtonSetItem", &SetItemInMenu::ButtonSetItem),
      OperationTable::Op("ButtonCloseItem", &SetItemInMenu::ButtonCloseItem),
  };
  return &table;
}

}  // namespace romp::game
