/*
 * Runs a network client inside the app's frame loop and keeps the app's objects and scene in step
 * with the room. The client reports through the On... handlers, and each wraps its work in
 * Deliver, which runs it at once or queues it in held_ while a scene load is awaited. That work
 * spawns or destroys objects, applies a stream, follows a scene or is broadcast to the subscribed
 * components. views_ maps view ids to the objects here and is shared by the spawn, destroy and
 * stream paths. In each frame FrameDispatch replays held work before taking new messages, and
 * FrameSend writes the streams that are due and flushes.
 */
#include "net/sync/NetworkSession.h"

#include <algorithm>

namespace romp::net {

NetworkSession& NetworkSession::Attach(App& app, ClientSettings settings,
                                       std::unique_ptr<Endpoint> endpoint) {
  // The app's records own the session from here on, and Of() finds it there.
  return app.records().Set(
      std::make_unique<NetworkSession>(app, std::move(settings), std::move(endpoint)));
}

NetworkSession::NetworkSession(App& app, ClientSettings settings,
                               std::unique_ptr<Endpoint> endpoint)
    : app_(app), endpoint_(std::move(endpoint)) {
  client_ = std::make_unique<Client>(std::move(settings), endpoint_.get(), app_.log());
  client_->AddListener(this);
  hookDispatch_ = app_.AddFrameHook(FrameSlot::NetworkDispatch, [this] { FrameDispatch(); });
  hookSend_ = app_.AddFrameHook(FrameSlot::NetworkSend, [this] { FrameSend(); });
  // Only raises a flag; the replay itself waits for the next FrameDispatch. A load that nothing is
  // waiting for leaves no flag behind, so it cannot end a later hold early.
  sceneListener_ = app_.scenes().AddSceneLoadedListener([this](const romp::SceneInfo&) {
    if (holding_) loadFinished_ = true;
  });
}

NetworkSession::~NetworkSession() {
  // The hooks and the scene listener capture this, so they are unregistered before anything they
  // use is torn down.
  app_.RemoveFrameHook(hookDispatch_);
  app_.RemoveFrameHook(hookSend_);
  app_.scenes().RemoveSceneLoadedListener(sceneListener_);
  // Views that outlive the session (the app shuts the scene down first) must not call back.
  for (auto& [id, ref] : views_)
    if (NetworkView* v = ref.Get()) v->Bind(*this, 0, 0, {}, {});
  // The client was given raw pointers to this listener and to endpoint_, so it is destroyed here
  // while both still exist.
  client_->RemoveListener(this);
  client_.reset();
}

void NetworkSession::SetSerializationRate(double perSecond) {
  // The lower bound keeps 1.0 / serializationRate_ finite: a request for 0 becomes 0.1, one update
  // every 10 seconds. The upper bound gives one every 10 ms.
  serializationRate_ = std::clamp(perSecond, 0.1, 100.0);
}

// ---- frame ----

void NetworkSession::FrameDispatch() {
  // Held callbacks are older than anything Dispatch is about to report, so they go first. If the
  // replay starts another hold, the new ones queue up behind the rest.
  if (loadFinished_) ReplayHeld();
  client_->Dispatch(app_.time().unscaledTime());
}

void NetworkSession::FrameSend() {
  const double now = app_.time().unscaledTime();
  if (client_->InRoom() && !client_->OfflineMode() && now >= nextStreamAt_) {
    // At 10 updates per second the interval is 0.1. With a turn due at 1.00 and now at 1.02, the
    // next is max(1.10, 1.07) = 1.10, so the lateness does not add up. After a stall until 3.00 it
    // is max(1.10, 3.05) = 3.05, so the missed turns are dropped.
    const double interval = 1.0 / serializationRate_;
    // Keep the cadence, but never send a burst to catch up after a stall.
    nextStreamAt_ = std::max(nextStreamAt_ + interval, now + interval * 0.5);
    for (auto& [id, ref] : views_) {
      NetworkView* view = ref.Get();
      if (!view || !view->HasObserved() || !view->isMine() ||
          !view->gameObject().activeInHierarchy())
        continue;
      NetworkStream stream;
      view->WriteStream(stream);
      if (client_->SendStream(id, Value(stream.TakeWritten()))) ++streamsSent_;
    }
  }
  // Outside the stream condition on purpose: other messages the client has queued do not wait for
  // the next stream turn.
  client_->Flush();
}

// A held fn may run many frames after the handler returned, so callers must capture arguments by
// value, never by reference. All handlers share this one queue, so an object's creation, streams
// and destruction keep their order across a scene load.
void NetworkSession::Deliver(std::function<void()> fn) {
  if (holding_) {
    held_.push_back(std::move(fn));
  } else {
    fn();
  }
}

void NetworkSession::ReplayHeld() {
  // Cleared before the loop, both to let it run and so that a Deliver made from inside a replayed
  // callback runs at once instead of joining the queue.
  holding_ = false;
  loadFinished_ = false;
  // A replayed scene change holds again: the rest waits for that load in turn.
  while (!held_.empty() && !holding_) {
    // Taken off the queue before it runs, because fn may start a new hold and push to held_
    // itself.
    auto fn = std::move(held_.front());
    held_.pop_front();
    fn();
  }
}

// ---- callback targets ----

void NetworkSession::AddCallbackTarget(Component& owner, ClientListener& listener) {
  // Subscribing the same listener twice only updates its owner, so it never gets a callback twice.
  // A slot cleared by RemoveCallbackTarget no longer matches, so subscribing again appends a new
  // entry.
  for (auto& t : targets_)
    if (t.listener == &listener) {
      t.owner = &owner;
      return;
    }
  targets_.push_back({&owner, &listener});
}

void NetworkSession::RemoveCallbackTarget(ClientListener& listener) {
  // The slot is cleared, not erased: this may be called from inside Broadcast, which walks
  // targets_ by index, and erasing would shift the entries so that one is skipped.
  for (auto& t : targets_)
    if (t.listener == &listener) t.listener = nullptr;  // swept after the broadcast
}

void NetworkSession::Broadcast(const std::function<void(ClientListener&)>& fn) {
  // Targets added during a callback get the next one; removed ones get nothing more.
  const size_t n = targets_.size();
  for (size_t i = 0; i < n; ++i) {
    // The reference must not be used after fn returns: a callback may add a target, and the vector
    // may then move its elements.
    Target& t = targets_[i];
    if (!t.listener || !t.owner.Get()) continue;
    fn(*t.listener);
  }
  std::erase_if(targets_, [](const Target& t) { return !t.listener || !t.owner.Get(); });
}

// ---- objects ----

const Player* NetworkSession::FindPlayer(uint32_t number) const {
  const ClientRoom* room = client_->Room();
  return room ? room->Find(number) : nullptr;
}

NetworkView* NetworkSession::FindView(uint32_t viewId) const {
  // An entry can outlast its object, so null means either an unknown id or a view that is gone.
  auto it = views_.find(viewId);
  return it == views_.end() ? nullptr : it->second.Get();
}

// Returns a separate list, which lets callers erase from views_ while they loop over it. The sort
// replaces the map's unspecified order with ascending view ids.
std::vector<NetworkView*> NetworkSession::Views() const {
  std::vector<NetworkView*> out;
  for (const auto& [id, ref] : views_)
    if (NetworkView* v = ref.Get()) out.push_back(v);
  std::sort(out.begin(), out.end(),
            [](const NetworkView* a, const NetworkView* b) { return a->viewId() < b->viewId(); });
  return out;
}

GameObject* NetworkSession::Spawn(const ObjectInfo& info) {
  // The same object can be announced twice, for instance in the room's object list and in a
  // creation held during the scene load. The second one is skipped, while an entry whose view is
  // gone is replaced below.
  if (views_.count(info.viewId) && FindView(info.viewId)) return nullptr;  // already here
  if (!app_.templates().Has(info.templateName)) {
    ++ignored_;
    app_.log().Error("networked object " + std::to_string(info.viewId) + " uses template '" +
                     info.templateName + "', which this client does not have");
    return nullptr;
  }
  GameObject* object = nullptr;
  {
    // Bound before any set-up runs, so Awake can already ask isMine().
    SceneManager::BuildScope scope(app_.scenes());
    object = app_.templates().Instantiate(info.templateName, FromNet(info.position),
                                          FromNet(info.rotation));
    if (!object) return nullptr;
    // A template need not contain a NetworkView; one is added so that every spawned object can be
    // bound and found by id.
    NetworkView* view = object->GetComponent<NetworkView>();
    if (!view) view = object->AddComponent<NetworkView>();
    view->Bind(*this, info.viewId, info.owner, info.templateName, info.data);
    // Registered inside the scope as well, so set-up code that looks the view up by its id finds
    // it.
    views_[info.viewId] = view;
  }
  return object;
}

GameObject* NetworkSession::Instantiate(const std::string& templateName,
                                        const romp::Vector3& position,
                                        const romp::Quaternion& rotation, const Value& data,
                                        bool roomOwned) {
  if (!client_->InRoom()) {
    app_.log().Error("cannot create networked '" + templateName + "': not in a room");
    return nullptr;
  }
  if (!app_.templates().Has(templateName)) {
    app_.log().Error("cannot create networked '" + templateName + "': no such template");
    return nullptr;
  }
  if (roomOwned && !client_->IsHost() && !client_->OfflineMode()) {
    app_.log().Error("cannot create room object '" + templateName + "': only the host can");
    return nullptr;
  }
  // The client hands out the view id, with 0 meaning refusal. The local checks above come first,
  // so a request that fails them never reaches the room.
  uint32_t viewId =
      client_->CreateObject(templateName, ToNet(position), ToNet(rotation), data, roomOwned);
  if (viewId == 0) {
    app_.log().Error("cannot create networked '" + templateName + "': refused by the client");
    return nullptr;
  }
  ObjectInfo info;
  info.viewId = viewId;
  info.templateName = templateName;
  // Room objects carry owner 0 in place of a player number. The local copy is then built by Spawn,
  // the same way as objects announced by others.
  info.owner = roomOwned ? 0 : client_->LocalPlayerNumber();
  info.position = ToNet(position);
  info.rotation = ToNet(rotation);
  info.data = data;
  return Spawn(info);
}

bool NetworkSession::Destroy(GameObject* object) {
  if (!object) return false;
  NetworkView* view = object->GetComponent<NetworkView>();
  // View id 0 marks a view that is not bound to the room, such as one placed in a scene by hand or
  // released by the session's destructor.
  if (!view || view->viewId() == 0) {
    app_.log().Error("'" + object->name() + "' is not a networked object");
    return false;
  }
  if (!view->isMine()) {
    app_.log().Error("cannot destroy networked object " + std::to_string(view->viewId()) +
                     ": owned by another player");
    return false;
  }
  if (!client_->OfflineMode()) client_->DestroyObject(view->viewId());
  // Unregistered before the destroy, so FindView stops returning the object at once, whenever the
  // engine actually removes it.
  RemoveView(view->viewId());
  app_.Destroy(object);
  return true;
}

bool NetworkSession::DestroyPlayerObjects(uint32_t player) {
  // When the client refuses, nothing is removed here either, so this app does not drift from the
  // room.
  if (!client_->OfflineMode() && !client_->DestroyPlayerObjects(player)) return false;
  for (NetworkView* v : Views())
    if (v->ownerNumber() == player) {
      RemoveView(v->viewId());
      app_.Destroy(&v->gameObject());
    }
  return true;
}

bool NetworkSession::DestroyAll() {
  if (!client_->IsHost() && !client_->OfflineMode()) {
    app_.log().Error("only the host destroys every networked object of the room");
    return false;
  }
  if (!client_->OfflineMode() && !client_->DestroyAllObjects()) return false;
  for (NetworkView* v : Views()) {
    RemoveView(v->viewId());
    app_.Destroy(&v->gameObject());
  }
  return true;
}

void NetworkSession::RemoveView(uint32_t viewId) { views_.erase(viewId); }

void NetworkSession::OnViewDestroyed(NetworkView& view, bool) {
  auto it = views_.find(view.viewId());
  // The id may already belong to a newer view by the time an old one is destroyed; comparing the
  // pointers keeps the newer entry.
  if (it != views_.end() && it->second.Get() == &view) views_.erase(it);
}

void NetworkSession::SpawnRoomObjects() {
  // This may run from the queue after the room was left, in which case there is nothing to create.
  const ClientRoom* room = client_->Room();
  if (!room) return;
  for (const auto& [id, info] : room->objects) Spawn(info);
}

// ---- scenes ----

bool NetworkSession::FollowScene(const SceneInfo& scene) {
  if (!automaticallySyncScene || scene.IsNone()) return false;
  const auto& active = app_.scenes().activeScene();
  // A number of 0 or more identifies the scene by build index; otherwise its name does.
  bool same = scene.number >= 0 ? active.buildIndex == scene.number : active.name == scene.name;
  // The serial tells a reload from a repeat. With scene 2 active and last serial 5, scene 2 with
  // serial 6 makes a client load it again, while serial 5 does nothing. The host is left alone
  // whenever the scene is already active.
  bool newLoad = scene.serial != lastSceneSerial_;
  lastSceneSerial_ = scene.serial;
  if (same && (!newLoad || client_->IsHost())) return false;
  bool ok = scene.number >= 0 ? app_.scenes().LoadScene(scene.number)
                              : app_.scenes().LoadScene(scene.name);
  if (ok) {
    holding_ = true;
  } else {
    // This build lacks the room's scene: the components hear it, as of any refused load, so
    // that nobody waits in the old scene for a game that never comes.
    const std::string what =
        scene.number >= 0 ? "scene " + std::to_string(scene.number) : "scene '" + scene.name + "'";
    Broadcast([&](ClientListener& l) {
      l.OnOperationFailed(OpCode::LoadScene, ErrorCode::InvalidArgument,
                          what + " is not in the build list");
    });
  }
  return ok;
}

bool NetworkSession::LoadScene(int number) {
  // Checked before the room is told, so the host never sends the others to a scene it lacks
  // itself.
  if (!app_.scenes().HasScene(number)) return app_.scenes().LoadScene(number);  // logs
  if (client_->InRoom() && !client_->OfflineMode()) {
    if (!client_->IsHost()) {
      app_.log().Error("only the host loads scenes for the room");
      return false;
    }
    // The room is asked first; on a refusal the local scene stays as it is.
    if (!client_->LoadScene(number)) return false;
  }
  // Callbacks wait only for a load that was accepted and requested inside a frame. Holding for a
  // refused load would wait for a scene-loaded signal that never comes.
  holding_ = app_.scenes().LoadScene(number) && app_.InFrame();
  return true;
}

bool NetworkSession::LoadScene(const std::string& name) {
  if (!app_.scenes().HasScene(name)) return app_.scenes().LoadScene(name);  // logs
  if (client_->InRoom() && !client_->OfflineMode()) {
    if (!client_->IsHost()) {
      app_.log().Error("only the host loads scenes for the room");
      return false;
    }
    if (!client_->LoadScene(name)) return false;
  }
  holding_ = app_.scenes().LoadScene(name) && app_.InFrame();
  return true;
}

// ---- client callbacks ----

void NetworkSession::OnConnected() {
  Deliver([this] { Broadcast([](ClientListener& l) { l.OnConnected(); }); });
}
void NetworkSession::OnDisconnected(DisconnectCause cause) {
  Deliver([this, cause] {
    // Views are unregistered before the broadcast, so a component that calls FindView in its
    // OnDisconnected no longer finds them.
    for (NetworkView* v : Views()) {
      RemoveView(v->viewId());
      app_.Destroy(&v->gameObject());
    }
    Broadcast([cause](ClientListener& l) { l.OnDisconnected(cause); });
  });
}
void NetworkSession::OnJoinedLobby() {
  Deliver([this] { Broadcast([](ClientListener& l) { l.OnJoinedLobby(); }); });
}
void NetworkSession::OnLeftLobby() {
  Deliver([this] { Broadcast([](ClientListener& l) { l.OnLeftLobby(); }); });
}
void NetworkSession::OnRoomListUpdate(const std::vector<RoomListEntry>& rooms) {
  Deliver([this, rooms] { Broadcast([&](ClientListener& l) { l.OnRoomListUpdate(rooms); }); });
}
void NetworkSession::OnCreatedRoom() {
  Deliver([this] { Broadcast([](ClientListener& l) { l.OnCreatedRoom(); }); });
}
void NetworkSession::OnCreateRoomFailed(ErrorCode code, const std::string& message) {
  Deliver([this, code, message] {
    Broadcast([&](ClientListener& l) { l.OnCreateRoomFailed(code, message); });
  });
}
void NetworkSession::OnJoinedRoom() {
  Deliver([this] {
    // Serials belong to one room. Starting from 0 makes a nonzero serial count as a new load, so a
    // joiner already in the host's scene still loads it afresh.
    lastSceneSerial_ = 0;
    // A time of 0 is already past, so the first FrameSend in the room may stream at once.
    nextStreamAt_ = 0;
    Broadcast([](ClientListener& l) { l.OnJoinedRoom(); });
    // A joiner lands in the host's scene at once, then gets the room's living objects.
    if (const ClientRoom* room = client_->Room()) FollowScene(room->scene);
    // A separate Deliver, because FollowScene may just have started a hold: the objects are then
    // created after the new scene has loaded, not in the old one that is about to go. Without a
    // load this runs at once.
    Deliver([this] { SpawnRoomObjects(); });
  });
}
void NetworkSession::OnJoinRoomFailed(ErrorCode code, const std::string& message) {
  Deliver([this, code, message] {
    Broadcast([&](ClientListener& l) { l.OnJoinRoomFailed(code, message); });
  });
}
void NetworkSession::OnJoinRandomFailed(ErrorCode code, const std::string& message) {
  Deliver([this, code, message] {
    Broadcast([&](ClientListener& l) { l.OnJoinRandomFailed(code, message); });
  });
}
void NetworkSession::OnLeftRoom() {
  Deliver([this] {
    // The room's objects exist only while we are in it.
    for (NetworkView* v : Views()) {
      RemoveView(v->viewId());
      app_.Destroy(&v->gameObject());
    }
    Broadcast([](ClientListener& l) { l.OnLeftRoom(); });
  });
}
void NetworkSession::OnPlayerEntered(const Player& player) {
  Deliver([this, player] { Broadcast([&](ClientListener& l) { l.OnPlayerEntered(player); }); });
}
void NetworkSession::OnPlayerLeft(const Player& player, bool keepsSeat) {
  Deliver([this, player, keepsSeat] {
    Broadcast([&](ClientListener& l) { l.OnPlayerLeft(player, keepsSeat); });
  });
}
void NetworkSession::OnHostChanged(uint32_t newHost) {
  Deliver([this, newHost] { Broadcast([&](ClientListener& l) { l.OnHostChanged(newHost); }); });
}
void NetworkSession::OnRoomPropertiesChanged(const PropertyMap& changed, uint32_t writer) {
  Deliver([this, changed, writer] {
    Broadcast([&](ClientListener& l) { l.OnRoomPropertiesChanged(changed, writer); });
  });
}
void NetworkSession::OnPlayerPropertiesChanged(const Player& player, const PropertyMap& changed,
                                               uint32_t writer) {
  Deliver([this, player, changed, writer] {
    // The latest view of the player, as the room holds it now.
    const Player* now = FindPlayer(player.number);
    // The captured copy serves when the player or the whole room is gone by the time a held
    // callback runs.
    const Player& p = now ? *now : player;
    Broadcast([&](ClientListener& l) { l.OnPlayerPropertiesChanged(p, changed, writer); });
  });
}
void NetworkSession::OnPropertiesFailed(uint32_t target, ErrorCode code) {
  Deliver([this, target, code] {
    Broadcast([&](ClientListener& l) { l.OnPropertiesFailed(target, code); });
  });
}
void NetworkSession::OnEvent(uint8_t code, const Value& payload, uint32_t sender) {
  Deliver([this, code, payload, sender] {
    Broadcast([&](ClientListener& l) { l.OnEvent(code, payload, sender); });
  });
}
void NetworkSession::OnObjectCreated(const ObjectInfo& object) {
  Deliver([this, object] { Spawn(object); });
}
void NetworkSession::OnObjectsDestroyed(const std::vector<uint32_t>& viewIds) {
  Deliver([this, viewIds] {
    for (uint32_t id : viewIds) {
      // Looked up before RemoveView erases the entry. The erase also happens when the view is
      // already gone, which clears a stale entry.
      NetworkView* v = FindView(id);
      RemoveView(id);
      if (!v) continue;
      // Marked before the destroy, while the view can still take note that the order came from the
      // network.
      v->MarkRemoteDestroy();
      app_.Destroy(&v->gameObject());
    }
  });
}
void NetworkSession::OnStream(uint32_t viewId, uint32_t sender, const Value& data) {
  Deliver([this, viewId, sender, data] {
    NetworkView* v = FindView(viewId);
    const ClientRoom* room = client_->Room();
    // A room object has no owning player, so the host speaks for it: with host 1, a stream for it
    // from player 1 is applied and one from player 2 is counted as ignored. Streams for views not
    // present here, or for our own, are ignored too.
    bool fromOwner =
        v && (v->ownerNumber() == sender || (v->isRoomObject() && room && room->host == sender));
    if (!v || !fromOwner || v->isMine()) {
      ++ignored_;
      return;
    }
    v->ReadStream(data.AsArray());
    ++streamsApplied_;
  });
}
void NetworkSession::OnSceneChanged(const SceneInfo& scene) {
  // While a load is awaited, a further scene change queues like any other callback and is followed
  // in its turn.
  Deliver([this, scene] { FollowScene(scene); });
}
void NetworkSession::OnOperationFailed(OpCode op, ErrorCode code, const std::string& message) {
  Deliver([this, op, code, message] {
    Broadcast([&](ClientListener& l) { l.OnOperationFailed(op, code, message); });
  });
}

}  // namespace romp::net
