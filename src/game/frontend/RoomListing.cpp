/*
 * Builds the room browser's row template and gives each row its behaviour. BuildRoomListing
 * creates the face, labels and status image, and stores references to them in the RoomListing
 * component. SetRoomInfo then fills those parts from a room entry and keeps the entry, whose name
 * OnClickButton later uses to join. A part whose reference is empty is skipped.
 */
#include "game/frontend/RoomListing.h"

#include <array>
#include <string>

#include "engine/App.h"
#include "game/core/GameText.h"
#include "game/core/NetworkKeys.h"
#include "game/core/PlainNickname.h"
#include "game/core/RoomValues.h"
#include "game/kit/SceneKit.h"
#include "game/online/CreateRoomMenu.h"
#include "game/online/LevelSequence.h"
#include "net/sync/NetworkSession.h"
#include "present/ui/Button.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

// SetPicked switches the face between these two colours, so a row returns to exactly the colour it
// was built with.
constexpr Color kRowColor{0.16f, 0.2f, 0.32f, 0.95f};
constexpr Color kPickedColor{0.3f, 0.42f, 0.7f, 1};

// The mode names a row shows, modes 0 to 7 (the party modes a menu room plays).
constexpr std::array<const char*, 8> kModeTextKeys{"mode.mix",  "mode.fly",  "mode.turn",
                                                   "mode.jump", "mode.grab", "mode.leap",
                                                   "mode.run",  "mode.dash"};

// A label of peer text: drawn as it stands, never read as markup.
Text* PlainLabel(App& app, GameObject* row, const char* name, float x, float width,
                 TextAnchor alignment) {
  // x is the label's left edge, while the position given is its centre, hence the half width. The
  // room name at x 20 and width 270 is centred at 155 and ends at 290, just before the player
  // count at 300.
  Text* label = SceneKit::UiText(app, row, name, {0, 0.5f}, {x + width / 2, 0},
                                 {width, kRoomListingHeight}, "", 24, alignment);
  label->SetRichText(false);
  label->SetColor(Color::White());
  return label;
}

void BuildRoomListing(GameObject& root) {
  App& app = root.app();
  root.AddComponent<RectTransform>()->Place({0.5f, 1}, {0, 0},
                                            {kRoomListingWidth, kRoomListingHeight});
  auto* face = root.AddComponent<Image>();
  face->SetColor(kRowColor);
  face->SetSprite({kRoomListingTemplate, SpriteShape::RoundedRect, Color::White()});
  auto* row = root.AddComponent<RoomListing>();
  auto* button = root.AddComponent<Button>();
  button->SetTargetGraphic(face);
  // The string must match the name listed in Operations.
  button->onClick.Bind(row, "OnClickButton");
  row->background = face;
  row->_textNick = PlainLabel(app, &root, "RoomName", 20, 270, TextAnchor::MiddleLeft);
  row->_textPlayers = PlainLabel(app, &root, "Players", 300, 100, TextAnchor::MiddleCenter);
  row->imagePlay = SceneKit::UiImage(app, &root, "Status", {0, 0.5f}, {425, 0}, {22, 22},
                                     Color::White(), SpriteShape::Circle);
  row->imagePlay->SetRaycastTarget(false);
  row->imagePlay->gameObject().SetActive(false);  // until the room says whether it plays
  // Both sprites are prepared here so that SetRoomInfo only has to choose one.
  row->inMenu = {"RoomInMenu", SpriteShape::Circle, {0.35f, 0.9f, 0.45f, 1}};
  row->inGame = {"RoomInGame", SpriteShape::Circle, {1, 0.6f, 0.2f, 1}};
  row->_textMode = PlainLabel(app, &root, "Mode", 450, 130, TextAnchor::MiddleRight);
}

}  // namespace

void RegisterRoomListingTemplate(App& app) {
  if (!app.templates().Has(kRoomListingTemplate))
    app.templates().Register(kRoomListingTemplate, BuildRoomListing);
}

const OperationTable* RoomListing::Operations() const {
  static const OperationTable table{
      OperationTable::Op("OnClickButton", &RoomListing::OnClickButton),
  };
  return &table;
}

void RoomListing::SetRoomInfo(const net::RoomListEntry& info) {
  // The whole entry is kept because joining needs the name as the service listed it, not the text
  // PlainNickname makes for the label.
  RoomInfo = info;
  if (Text* name = _textNick.Get()) name->SetText(PlainNickname(info.name));
  if (Text* players = _textPlayers.Get())
    players->SetText("[" + std::to_string(info.playerCount) + "/" +
                     std::to_string(info.maxPlayers) + "]");
  const net::Value* start = FindValue(info.properties, RoomKeys::kStart);
  // Start has three outcomes: true shows inGame, false shows inMenu, and a value that is missing
  // or no bool leaves the status image as it was, which on a new row means hidden.
  const bool* started = start ? start->Get<bool>() : nullptr;
  if (Image* status = imagePlay.Get(); status && started) {
    status->SetSprite(*started ? inGame : inMenu);
    status->gameObject().SetActive(true);
  }
  // The mode comes from the room's properties, so it is checked against the table before it is
  // used as an index. Modes 0 to 7 have a text; with 8 or -1 the label keeps what it had.
  int mode = 0;
  if (Text* label = _textMode.Get(); label && LevelSequence::RoomMode(info.properties, mode) &&
                                     mode >= 0 && mode < static_cast<int>(kModeTextKeys.size()))
    label->SetText(GameText(app(), kModeTextKeys[static_cast<size_t>(mode)]));
}

void RoomListing::OnClickButton() {
  // With a CreateRoomMenu the join is left entirely to it, and the return prevents a second
  // request from below.
  if (CreateRoomMenu* menu = createRoomMenu.Get()) {
    menu->OnClick_JoinRoom(RoomInfo.name);
    return;
  }
  auto* session = net::NetworkSession::Of(app());
  // The direct way asks for a connected client and a named room; a row that was never filled has
  // an empty name and does nothing.
  if (!session || !session->client().IsConnected() || RoomInfo.name.empty()) return;
  session->client().JoinRoom(RoomInfo.name);
}

void RoomListing::SetPicked(bool picked) {
  if (Image* face = background.Get()) face->SetColor(picked ? kPickedColor : kRowColor);
}

}  // namespace romp::game
