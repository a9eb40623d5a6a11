#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace romp {

class App;

struct SceneInfo {
  int buildIndex = -1;
  std::string name;
};

// Builds a scene's objects. Runs inside a build scope: set-ups run after it returns.
using SceneBuilder = std::function<void(App&)>;

// The scene list, the objects of the loaded scene and of the run-long set, their activation,
// destruction and lookups, and the per-frame hook passes.
class SceneManager {
 public:
  explicit SceneManager(App& app);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  App& app() const { return *app_; }

  // Build list. Indices are the game's scene numbers; names are unique.
  void AddScene(int buildIndex, std::string name, SceneBuilder builder);
  bool HasScene(int buildIndex) const { return FindEntry(buildIndex) != nullptr; }
  bool HasScene(std::string_view name) const { return FindEntry(name) != nullptr; }
  std::optional<SceneInfo> SceneByIndex(int buildIndex) const;
  std::optional<SceneInfo> SceneByName(std::string_view name) const;
  const SceneInfo& activeScene() const { return active_; }

  // Loads a scene of the build list. Inside a frame the load happens at the end of the frame
  // (after destructions); outside a frame, at once. Unknown scenes log an error.
  bool LoadScene(int buildIndex);
  bool LoadScene(std::string_view name);
  bool IsLoadPending() const { return pendingLoad_.has_value(); }
  // Called after a scene was built and its objects set up.
  using SceneListener = std::function<void(const SceneInfo&)>;
  uint64_t AddSceneLoadedListener(SceneListener listener);
  void RemoveSceneLoadedListener(uint64_t id);
  // Called on every load once the old scene's objects are gone and before the new scene is
  // built, with the old scene (none before the first load): the place for per-scene world
  // state to go back to its defaults, so the new scene's builder can set its own.
  uint64_t AddSceneUnloadedListener(SceneListener listener);
  void RemoveSceneUnloadedListener(uint64_t id);

  // Objects. A new object is active; under a parent it is appended as the last child.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Deferred to the end of the frame (or later by the delay, in scaled time).
  void Destroy(GameObject* object, float delaySeconds = 0);
  void Destroy(Component* component, float delaySeconds = 0);
  // Keeps a root object (and its children) across scene loads.
  void DontDestroyOnLoad(GameObject* object);

  // While a build scope is open, new objects and components are not set up; when the
  // outermost scope closes, everything built in it is set up in tree order.
  class BuildScope {
   public:
    explicit BuildScope(SceneManager& scenes) : scenes_(scenes) { ++scenes_.buildDepth_; }
    ~BuildScope() { scenes_.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    SceneManager& scenes_;
  };
  bool IsBuilding() const { return buildDepth_ > 0; }

  // Scene-wide lookups find active objects only. Find takes a name or a '/' path from a root.
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    VisitObjects([&](GameObject& o) {
      if (!includeInactive && !o.activeInHierarchy()) return false;
      found = o.GetComponent<T>();
      return found != nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitObjects([&](GameObject& o) {
      if (!includeInactive && !o.activeInHierarchy()) return false;
      for (T* t : o.GetComponents<T>()) out.push_back(t);
      return false;
    });
    return out;
  }
  // Visits every object depth first (scene roots, then run-long roots); stop by returning true.
  void VisitObjects(const std::function<bool(GameObject&)>& visit) const;
  const std::vector<std::unique_ptr<GameObject>>& sceneRoots() const { return roots_; }
  const std::vector<std::unique_ptr<GameObject>>& runLongRoots() const { return runLongRoots_; }
  size_t objectCount() const;

  // Frame passes, called by App::Frame in its documented order.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunEndOfFrame();  // due destructions, then a requested scene load
  void NotifyPause(bool paused);
  void NotifyFocus(bool focused);
  // Calls fn for every component that is live (enabled on an active object), in frame order.
  void ForEachLiveComponent(const std::function<void(Component&)>& fn);
  // Destroys everything, run-long objects included (app shutdown).
  void DestroyAll();

 private:
  friend class Component;
  friend class GameObject;
  friend class Transform;

  struct Entry {
    SceneInfo info;
    SceneBuilder builder;
  };
  struct PendingDestroy {
    ObjectRef<GameObject> object;
    ObjectRef<Component> component;
    double due = 0;
  };

  const Entry* FindEntry(int buildIndex) const;
  const Entry* FindEntry(std::string_view name) const;
  bool RequestLoad(const Entry& entry);
  void DoLoad(const Entry& entry);

  // Hierarchy bookkeeping used by GameObject and Transform.
  std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);
  std::unique_ptr<GameObject> Detach(GameObject& object);
  void Reparent(GameObject& object, GameObject* newParent);
  void OnComponentAttached(GameObject& object, Component& component);
  void OnActiveSelfChanged(GameObject& object);
  void StructureChanged() { ++structureVersion_; }

  // Activation.
  void EndBuild();
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  bool ParentActive(const GameObject& object) const;

  // Destruction.
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void RunOnDestroy(GameObject& object);
  void MarkDestroying(GameObject& object);

  const std::vector<Component*>& FrameList();

  App* app_;
  std::vector<Entry> buildList_;
  SceneInfo active_;
  std::optional<size_t> pendingLoad_;
  std::vector<std::pair<uint64_t, SceneListener>> loadedListeners_;
  std::vector<std::pair<uint64_t, SceneListener>> unloadedListeners_;
  uint64_t nextListenerId_ = 1;

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> runLongRoots_;
  uint64_t nextInstanceId_ = 1;
  int buildDepth_ = 0;
  std::vector<ObjectRef<GameObject>> builtInScope_;
  std::vector<ObjectRef<Component>> startQueue_;
  std::vector<PendingDestroy> pendingDestroys_;

  uint64_t structureVersion_ = 1;
  uint64_t frameListVersion_ = 0;
  std::vector<Component*> frameList_;
};

}  // namespace romp
