/*
 * Keeps the rows of a scrolling room list in step with the lobby and turns key presses into
 * joining, creating or going back. A whole list, fetched on enable or brought by the lobby
 * callback, is compared with the entries the rows hold, and just the differences are applied to
 * the scene. The pick is an index into the row vector, so the code that changes that vector sets
 * the pick again. Rows and the Enter key reach the matchmaking through the canvases handed to
 * FirstInitialize.
 */
#include "game/frontend/RoomListingsMenu.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/Input.h"
#include "game/frontend/CreateJoinRoomCanvas.h"
#include "game/frontend/CurrentRoomCanvas.h"
#include "game/frontend/RoomListDiff.h"
#include "game/frontend/RoomsCanvases.h"
#include "game/online/CreateRoomMenu.h"
#include "present/ui/Button.h"
#include "present/ui/LinearLayoutGroup.h"
#include "present/ui/RectTransform.h"
#include "present/ui/ScrollRect.h"
#include "present/ui/Scrollbar.h"
#include "present/ui/UiSystem.h"

namespace romp::game {

namespace {

// Gives null when the canvases, the page or its menu is absent; HandleKeys tests for that, AddRow
// passes it on to the row.
CreateRoomMenu* MatchmakingOf(RoomsCanvases* canvases) {
  CreateJoinRoomCanvas* page = canvases ? canvases->GetCreateJoinRoomCanvas() : nullptr;
  return page ? page->_createRoomMenu.Get() : nullptr;
}

}  // namespace

void RoomListingsMenu::FirstInitialize(RoomsCanvases* canvases) { _roomsCanvases = canvases; }

// The rows themselves are the record of what is listed. A row whose object is gone is skipped, so
// positions here need not match those in _listings.
std::vector<net::RoomListEntry> RoomListingsMenu::ListedRooms() const {
  std::vector<net::RoomListEntry> rooms;
  for (const ObjectRef<RoomListing>& row : _listings)
    if (const RoomListing* listing = row.Get()) rooms.push_back(listing->RoomInfo);
  return rooms;
}

void RoomListingsMenu::OnEnable() {
  NetworkListener::OnEnable();
  // Lists that came while this was off are not lost: the latest one is the whole list.
  if (auto* session = net::NetworkSession::Of(app())) ApplyList(session->client().RoomList());
}

void RoomListingsMenu::OnRoomListUpdate(const std::vector<net::RoomListEntry>& rooms) {
  ApplyList(rooms);
}

void RoomListingsMenu::ApplyList(const std::vector<net::RoomListEntry>& rooms) {
  const RoomListChanges changes = DiffRoomList(ListedRooms(), rooms);
  if (changes.dropped > 0) {
    droppedEntries += changes.dropped;
    app().log().Warning("room list: " + std::to_string(changes.dropped) +
                        " entries without a name or listed twice were ignored");
  }
  // Dead references leave in the same pass as closed rooms, and std::erase_if keeps the surviving
  // rows in order.
  std::erase_if(_listings, [&](const ObjectRef<RoomListing>& row) {
    RoomListing* listing = row.Get();
    if (!listing) return true;
    const bool gone = std::find(changes.gone.begin(), changes.gone.end(), listing->RoomInfo.name) !=
                      changes.gone.end();
    if (gone) app().Destroy(&listing->gameObject());
    return gone;
  });
  for (const net::RoomListEntry& info : changes.changed)
    for (const ObjectRef<RoomListing>& row : _listings)
      if (RoomListing* listing = row.Get(); listing && listing->RoomInfo.name == info.name)
        listing->SetRoomInfo(info);
  for (const net::RoomListEntry& info : changes.added) AddRow(info);
  // The pick keeps its position, not its room: with picked at 4 and three rows left, min(4, 2)
  // gives 2. An emptied list gives -1, and -1 stays -1.
  Pick(std::min(picked, static_cast<int>(_listings.size()) - 1));
  if (GameObject* notice = emptyNotice.Get()) notice->SetActive(_listings.empty());
}

void RoomListingsMenu::AddRow(const net::RoomListEntry& info) {
  GameObject* parent = _content.Get();
  GameObject* o = parent ? app().Instantiate(_roomlisting, {}, {}, parent) : nullptr;
  RoomListing* row = o ? o->GetComponent<RoomListing>() : nullptr;
  if (!row) {
    // An object without a RoomListing would otherwise stay under the content with no reference in
    // _listings.
    if (o) app().Destroy(o);
    app().log().Error("room list: the row template '" + _roomlisting + "' makes no RoomListing");
    return;
  }
  row->createRoomMenu = MatchmakingOf(_roomsCanvases.Get());
  row->SetRoomInfo(info);
  _listings.emplace_back(row);
}

void RoomListingsMenu::OnJoinedRoom() {
  if (RoomsCanvases* canvases = _roomsCanvases.Get())
    if (CurrentRoomCanvas* page = canvases->GetCurrentRoomCanvas()) page->Show();
  // With no rows left, the next list is compared with an empty one and its rooms get fresh rows.
  ClearRows();
  if (GameObject* page = CreateJoinMenuObject.Get()) page->SetActive(false);
}

// Destroys the content's children whether or not _listings refers to them.
void RoomListingsMenu::ClearRows() {
  if (GameObject* content = _content.Get())
    for (const auto& child : content->children()) app().Destroy(child.get());
  _listings.clear();
  picked = -1;
}

void RoomListingsMenu::Update() {
  GameObject* page = CreateJoinMenuObject.Get();
  if (page && page->activeInHierarchy()) HandleKeys();
}

void RoomListingsMenu::HandleKeys() {
  const Input& input = app().input();
  const int count = static_cast<int>(_listings.size());
  // While the room name is typed, the arrows and Escape are the field's; Enter creates it.
  const UiSystem* ui = app().Find<UiSystem>();
  const bool typing = ui && ui->focused();
  // Enter is tested before the typing check because it also has to work from inside the name
  // field.
  if (input.GetKeyDown(KeyCode::Return)) {
    // A valid pick whose row object is gone makes Enter do nothing; it does not fall through to
    // creating a room.
    if (!typing && picked >= 0 && picked < count) {
      if (RoomListing* row = _listings[static_cast<size_t>(picked)].Get()) row->OnClickButton();
    } else if (CreateRoomMenu* menu = MatchmakingOf(_roomsCanvases.Get())) {
      menu->Onclick_CreateRoom();  // the typed name, or a drawn one
    }
    return;
  }
  if (typing) return;
  // From -1, Down gives min(0, count - 1) and Up gives max(-2, 0), so either key first picks the
  // top row. The ends do not wrap.
  if (input.GetKeyDown(KeyCode::DownArrow) && count > 0) Pick(std::min(picked + 1, count - 1));
  if (input.GetKeyDown(KeyCode::UpArrow) && count > 0) Pick(std::max(picked - 1, 0));
  if (input.GetKeyDown(KeyCode::Escape))
    if (Button* back = backButton.Get()) back->onClick.Invoke();
}

// Does no range check: callers pass -1 or a valid index. Each live row is told its state, so the
// old mark goes as the new one comes.
void RoomListingsMenu::Pick(int index) {
  picked = index;
  for (size_t i = 0; i < _listings.size(); ++i)
    if (RoomListing* row = _listings[i].Get()) row->SetPicked(static_cast<int>(i) == picked);
  KeepPickedInView();
}

// Scrolls by the least amount that brings the row in, and not at all if it is already visible. If
// rows were 60 high and 10 apart, row 5 would span 350 to 410, and a 300 high view at offset 0
// would move to 410 - 300 = 110.
void RoomListingsMenu::KeepPickedInView() const {
  ScrollRect* scroll = scrollView.Get();
  RectTransform* content = scroll ? scroll->content() : nullptr;
  RectTransform* view = scroll ? scroll->viewport() : nullptr;
  if (!content || !view || picked < 0) return;
  float spacing = 0;
  if (auto* layout = content->gameObject().GetComponent<LinearLayoutGroup>())
    spacing = layout->spacing();
  const float top = static_cast<float>(picked) * (kRoomListingHeight + spacing);
  const float bottom = top + kRoomListingHeight;
  const float height = view->rect().height;
  Vector2 at = content->anchoredPosition();
  if (top < at.y) at.y = top;
  if (bottom > at.y + height) at.y = bottom - height;
  content->SetAnchoredPosition(at);
}

}  // namespace romp::game
