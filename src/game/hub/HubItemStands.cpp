/*
 * Builds the item stands from a table, one row for each. BuildItemStands makes a holder with a
 * SetItemInMenu component and copies the row's slot, item and unlock condition into it.
 * BuildStandLook and BuildStandPanel then make the stand in the world and its panel on the canvas,
 * and store in that component the parts it works on. ShowWhenClose on the same holder links the
 * two by the stand's position, and the panel starts hidden.
 */
#include "game/hub/HubItemStands.h"

#include <string>

#include "engine/App.h"
#include "game/core/GameText.h"
#include "game/core/ProfileKeys.h"
#include "game/hub/SetItemInMenu.h"
#include "game/hub/ShowWhenClose.h"
#include "game/kit/SceneKit.h"
#include "present/render/MeshRenderer.h"
#include "present/render/WorldLabel.h"
#include "present/ui/Button.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

using namespace SceneKit;

struct Stand {
  const char* name;
  const char* title;   // text key of the item's name
  const char* locked;  // text key of how to unlock it
  // The slot goes to itemWear and the item to currentItem. The three rows use slots 0, 1 and 2,
  // with item 0 in each.
  int slot;
  int item;
  // The profile key whose progress counts for this stand, paired with the amount that unlocks it:
  // the hat's row asks for 10, the cape's for 2.
  const char* progressKey;
  int required;
  // The rows step by 2.25, which leaves 0.95 between glass cases 1.3 wide.
  float x;
  PrimitiveType shape;
  Vector3 shapeScale;
  Color color;
};

// Each unlocks by a different kind of play: race flags, parkour flags, party wins.
const Stand kStands[] = {
    {"StandHead",
     "items.hat",
     "items.lockedRace",
     0,
     0,
     ProfileKeys::kScalePosBet,
     10,
     10.5f,
     PrimitiveType::Cylinder,
     {0.5f, 0.25f, 0.5f},
     {0.85f, 0.2f, 0.25f, 1}},
    {"StandFace",
     "items.glasses",
     "items.lockedParkour",
     1,
     0,
     ProfileKeys::kScalePosParkour,
     5,
     12.75f,
     PrimitiveType::Box,
     {0.6f, 0.15f, 0.1f},
     {0.15f, 0.15f, 0.2f, 1}},
    {"StandBack",
     "items.cape",
     "items.lockedWins",
     2,
     0,
     ProfileKeys::kScaleParty2Win,
     2,
     15,
     PrimitiveType::Box,
     {0.5f, 0.6f, 0.08f},
     {0.3f, 0.4f, 0.9f, 1}},
};
constexpr float kStandZ = -2;

GameObject* BuildStandLook(App& app, GameObject* parent, const Stand& s, SetItemInMenu& stand) {
  GameObject* root = app.CreateObject(s.name, parent);
  root->transform().SetLocalPosition({s.x, 0, kStandZ});
  Block(app, root, "Pedestal", {0, 0.5f, 0}, {1.2f, 1, 1.2f}, {0.8f, 0.78f, 0.74f, 1});
  // The item has to fit above the pedestal's top at y 1 and inside the case, which spans y 0.95 to
  // 1.85. The cape, 0.6 high, takes 1.05 to 1.65.
  Prop(app, root, "Item", s.shape, {0, 1.35f, 0}, s.shapeScale, s.color);
  // The door on the side facing the plaza: a glass case until the stand is unlocked.
  GameObject* door =
      Block(app, root, "Door", {0, 1.4f, 0}, {1.3f, 0.9f, 1.3f}, {0.6f, 0.75f, 0.9f, 0.45f}, false);
  stand.dveri = door;
  GameObject* sign = app.CreateObject("Sign", root);
  sign->transform().SetLocalPosition({0, 2.4f, 0});
  auto* label = sign->AddComponent<WorldLabel>();
  label->SetText(GameText(app, s.title));
  label->SetCharacterSize(0.35f);
  return root;
}

// The stand's panel: its item's name, the progress toward unlocking it, and the two buttons.
GameObject* BuildStandPanel(App& app, GameObject* canvas, const Stand& s, SetItemInMenu& stand) {
  // The three panels share this place on the canvas, so two shown at once would cover each other.
  Image* panel = UiImage(app, canvas, std::string(s.name) + "Panel", {0.5f, 0}, {0, 150},
                         {480, 180}, {0.08f, 0.1f, 0.18f, 0.9f});
  GameObject* p = &panel->gameObject();
  UiText(app, p, "Title", {0.5f, 1}, {0, -28}, {440, 40}, GameText(app, s.title), 28);
  Text* locked =
      UiText(app, p, "LockedText", {0.5f, 0.5f}, {0, 0}, {440, 34}, GameText(app, s.locked), 20);
  stand.textObject = &locked->gameObject();
  Image* track = UiImage(app, p, "ProgressTrack", {0.5f, 0}, {-40, 36}, {200, 25}, {1, 1, 1, 0.15f},
                         SpriteShape::Rect);
  Image* fill = UiImage(app, &track->gameObject(), "Progress", {0, 0.5f}, {0, 0}, {0, 25},
                        {0.35f, 0.85f, 0.4f, 1}, SpriteShape::Rect);
  // With its anchor and pivot at the left, the bar grows to the right from the track's edge as its
  // width rises from 0; a centred pivot would spread it both ways. The track is 200 wide.
  fill->GetComponent<RectTransform>()->SetPivot({0, 0.5f});
  stand.skale = fill->GetComponent<RectTransform>();
  stand.procents1 = UiText(app, p, "Percent", {0.5f, 0}, {110, 36}, {90, 30}, "", 22);
  // Both buttons hang under one object, so the component can show or hide them together.
  GameObject* buttons = UiObject(app, p, "ItemButtons", {0.5f, 0}, {0, 50}, {440, 70});
  Button* on = UiButton(app, buttons, "PutOn", {0.5f, 0.5f}, {-110, 0}, {200, 60},
                        GameText(app, "items.putOn"), {0.25f, 0.7f, 0.35f, 1});
  Button* off = UiButton(app, buttons, "TakeOff", {0.5f, 0.5f}, {110, 0}, {200, 60},
                         GameText(app, "items.takeOff"), {0.4f, 0.42f, 0.5f, 1});
  // Bound by name, so these strings must follow the methods if they are renamed.
  on->onClick.Bind(&stand, "ButtonSetItem");
  off->onClick.Bind(&stand, "ButtonCloseItem");
  stand.buttonsObject = buttons;
  return p;
}

}  // namespace

void BuildItemStands(App& app, GameObject* world, GameObject* canvas) {
  GameObject* stands = app.CreateObject("ItemStands", world);
  for (const Stand& s : kStands) {
    GameObject* holder = app.CreateObject(std::string(s.name) + "Item", stands);
    auto* stand = holder->AddComponent<SetItemInMenu>();
    stand->itemWear = s.slot;
    stand->currentItem = s.item;
    stand->prefsKeyPos = s.progressKey;
    stand->requiredCheckpoint = s.required;
    // Both builders take the component by reference: this one sets its door, the next its locked
    // text, progress bar, percentage and buttons.
    GameObject* look = BuildStandLook(app, stands, s, *stand);
    GameObject* panel = BuildStandPanel(app, canvas, s, *stand);
    panel->SetActive(false);
    // This sits on the holder because the panel it shows starts inactive.
    auto* near = holder->AddComponent<ShowWhenClose>();
    // The spot is the look's transform, because the holder is never moved to the stand and
    // distances from it would be wrong.
    near->spot = &look->transform();
    near->panel = panel;
  }
}

}  // namespace romp::game
