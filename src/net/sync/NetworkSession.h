#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/App.h"
#include "net/client/Client.h"
#include "net/sync/NetworkView.h"

namespace romp::net {

// The multiplayer side of one app: owns the client, runs it in the frame (callbacks in the
// network-dispatch slot, streams and sends in the network-send slot), creates networked
// objects from templates, routes callbacks to the components that subscribed, and follows
// the host from scene to scene.
class NetworkSession : public ClientListener {
 public:
  // Attaches a session to the app (one per app). The endpoint may be null for offline play.
  static NetworkSession& Attach(App& app, ClientSettings settings,
                                std::unique_ptr<Endpoint> endpoint);
  // The app's session, or null.
  static NetworkSession* Of(App& app) { return app.Find<NetworkSession>(); }

  NetworkSession(App& app, ClientSettings settings, std::unique_ptr<Endpoint> endpoint);
  ~NetworkSession() override;

  App& app() const { return app_; }
  Client& client() { return *client_; }
  const Client& client() const { return *client_; }

  // Updates per second of the state streams (a readable setting).
  double serializationRate() const { return serializationRate_; }
  void SetSerializationRate(double perSecond);
  // Clients follow the host's scene (on by default).
  bool automaticallySyncScene = true;

  // ---- callbacks to components ----
  // The listener gets every callback while its component lives; subscribe in OnEnable and
  // unsubscribe in OnDisable. Safe to call from inside a callback.
  void AddCallbackTarget(Component& owner, ClientListener& listener);
  void RemoveCallbackTarget(ClientListener& listener);

  // ---- networked objects ----
  // Creates the template's object here at once and on every other client of the room.
  // Room objects are host only. Null (and an error line) when it cannot be created.
  GameObject* Instantiate(const std::string& templateName, const romp::Vector3& position,
                          const romp::Quaternion& rotation, const Value& data = Value(),
                          bool roomOwned = false);
  // Destroys a networked object everywhere (own objects, or room objects as host).
  bool Destroy(GameObject* object);
  bool DestroyPlayerObjects(uint32_t player);
  bool DestroyAll();  // host only
  NetworkView* FindView(uint32_t viewId) const;
  std::vector<NetworkView*> Views() const;
  const Player* FindPlayer(uint32_t number) const;

  // ---- scenes ----
  // The host loads a scene for the whole room; alone or offline it just loads it.
  bool LoadScene(int number);
  bool LoadScene(const std::string& name);

  // Used by NetworkView.
  void OnViewDestroyed(NetworkView& view, bool remote);

  // Counters for tests.
  uint64_t streamsSent() const { return streamsSent_; }
  uint64_t streamsApplied() const { return streamsApplied_; }
  uint64_t ignoredMessages() const { return ignored_; }

 private:
  // ClientListener: everything passes through here first.
  void OnConnected() override;
  void OnDisconnected(DisconnectCause cause) override;
  void OnJoinedLobby() override;
  void OnLeftLobby() override;
  void OnRoomListUpdate(const std::vector<RoomListEntry>& rooms) override;
  void OnCreatedRoom() override;
  void OnCreateRoomFailed(ErrorCode code, const std::string& message) override;
  void OnJoinedRoom() override;
  void OnJoinRoomFailed(ErrorCode code, const std::string& message) override;
  void OnJoinRandomFailed(ErrorCode code, const std::string& message) override;
  void OnLeftRoom() override;
  void OnPlayerEntered(const Player& player) override;
  void OnPlayerLeft(const Player& player, bool keepsSeat) override;
  void OnHostChanged(uint32_t newHost) override;
  void OnRoomPropertiesChanged(const PropertyMap& changed, uint32_t writer) override;
  void OnPlayerPropertiesChanged(const Player& player, const PropertyMap& changed,
                                 uint32_t writer) override;
  void OnPropertiesFailed(uint32_t target, ErrorCode code) override;
  void OnEvent(uint8_t code, const Value& payload, uint32_t sender) override;
  void OnObjectCreated(const ObjectInfo& object) override;
  void OnObjectsDestroyed(const std::vector<uint32_t>& viewIds) override;
  void OnStream(uint32_t viewId, uint32_t sender, const Value& data) override;
  void OnSceneChanged(const SceneInfo& scene) override;
  void OnOperationFailed(OpCode op, ErrorCode code, const std::string& message) override;

  struct Target {
    ObjectRef<Component> owner;
    ClientListener* listener;
  };
  // Runs a callback now, or keeps it until a scene load has finished.
  void Deliver(std::function<void()> fn);
  void Broadcast(const std::function<void(ClientListener&)>& fn);
  void FrameDispatch();
  void FrameSend();
  void ReplayHeld();
  bool FollowScene(const SceneInfo& scene);
  GameObject* Spawn(const ObjectInfo& info);
  void SpawnRoomObjects();
  void RemoveView(uint32_t viewId);

  App& app_;
  std::unique_ptr<Endpoint> endpoint_;
  std::unique_ptr<Client> client_;
  std::vector<Target> targets_;
  std::unordered_map<uint32_t, ObjectRef<NetworkView>> views_;
  double serializationRate_ = 10;
  double nextStreamAt_ = 0;
  bool holding_ = false;       // a scene load is under way: callbacks wait
  bool loadFinished_ = false;  // the awaited scene has loaded; replay at the next dispatch
  std::deque<std::function<void()>> held_;
  uint32_t lastSceneSerial_ = 0;
  uint64_t hookDispatch_ = 0, hookSend_ = 0, sceneListener_ = 0;
  uint64_t streamsSent_ = 0, streamsApplied_ = 0, ignored_ = 0;
};

}  // namespace romp::net
