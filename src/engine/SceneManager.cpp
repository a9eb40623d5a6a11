/*
 * Owns the object trees of the loaded scene and of the run-long set, and drives every hook their
 * components receive. An object made outside a build scope can go live at once; one made inside
 * waits in builtInScope_ until EndBuild sets its tree up. Activation calls Awake, then OnEnable,
 * and queues Start, which RunStarts must deliver before the update passes call that component.
 * Destroy only marks and queues, and RunEndOfFrame later carries out what is due, followed by a
 * requested load. Tree changes bump structureVersion_, which tells FrameList when its cached
 * component list is stale.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <cassert>

#include "engine/App.h"

namespace romp {

SceneManager::SceneManager(App& app) : app_(&app) {}

// OnDisable and OnDestroy hooks still run here, while the members they may reach through the
// manager are intact.
SceneManager::~SceneManager() { DestroyAll(); }

// ---- build list and loading ----

void SceneManager::AddScene(int buildIndex, std::string name, SceneBuilder builder) {
  // Both keys must be unique because FindEntry returns the first match, so a later duplicate could
  // not be reached by that key.
  assert(!FindEntry(buildIndex) && "AddScene: build index already used");
  assert(!FindEntry(name) && "AddScene: scene name already used");
  buildList_.push_back({{buildIndex, std::move(name)}, std::move(builder)});
}

// The pointer leads into buildList_ and holds only until the next AddScene, which may move the
// entries.
const SceneManager::Entry* SceneManager::FindEntry(int buildIndex) const {
  for (const auto& e : buildList_)
    if (e.info.buildIndex == buildIndex) return &e;
  return nullptr;
}

const SceneManager::Entry* SceneManager::FindEntry(std::string_view name) const {
  for (const auto& e : buildList_)
    if (e.info.name == name) return &e;
  return nullptr;
}

std::optional<SceneInfo> SceneManager::SceneByIndex(int buildIndex) const {
  const Entry* e = FindEntry(buildIndex);
  return e ? std::optional<SceneInfo>(e->info) : std::nullopt;
}

std::optional<SceneInfo> SceneManager::SceneByName(std::string_view name) const {
  const Entry* e = FindEntry(name);
  return e ? std::optional<SceneInfo>(e->info) : std::nullopt;
}

bool SceneManager::LoadScene(int buildIndex) {
  const Entry* e = FindEntry(buildIndex);
  if (!e) {
    app_->log().Error("scene with build index " + std::to_string(buildIndex) +
                      " is not in the build list");
    return false;
  }
  return RequestLoad(*e);
}

bool SceneManager::LoadScene(std::string_view name) {
  const Entry* e = FindEntry(name);
  if (!e) {
    app_->log().Error("scene '" + std::string(name) + "' is not in the build list");
    return false;
  }
  return RequestLoad(*e);
}

// True means the request was accepted; inside a frame the scene has not changed yet when this
// returns.
bool SceneManager::RequestLoad(const Entry& entry) {
  if (app_->InFrame()) {
    // An index survives growth of buildList_, where a pointer would not. A second request in the
    // same frame replaces the first, so the last one wins.
    pendingLoad_ = static_cast<size_t>(&entry - buildList_.data());
  } else {
    DoLoad(entry);
  }
  return true;
}

// Marks every scene root before the first is destroyed, so a hook that runs early already sees the
// whole scene as dying. The loops test for empty rather than count, which also catches roots added
// by those hooks.
void SceneManager::DoLoad(const Entry& entry) {
  const SceneInfo info = entry.info;  // the entry stays valid; the copy keeps this obvious
  // Everything of the old scene goes, with its hooks, except the run-long objects.
  for (auto& root : roots_) MarkDestroying(*root);
  while (!roots_.empty()) DestroyNow(*roots_.back());
  // Walks a copy, since a listener may add or remove listeners while it runs; such changes count
  // from the next load.
  auto unloaded = unloadedListeners_;
  for (auto& [id, fn] : unloaded) fn(active_);
  app_->log().Info("loading scene " + std::to_string(info.buildIndex) + " \"" + info.name + "\"");
  // Set after the unloaded listeners, which need the old scene, and before the builder, which can
  // then read the new one.
  active_ = info;
  {
    // The inner block closes the scope before the loaded listeners run, so by then the closing
    // EndBuild has set the new objects up, unless an outer scope is still open.
    BuildScope scope(*this);
    entry.builder(*app_);
  }
  auto listeners = loadedListeners_;
  for (auto& [id, fn] : listeners) fn(active_);
}

uint64_t SceneManager::AddSceneLoadedListener(SceneListener listener) {
  // Both listener lists draw from this one counter, so an id handed to the wrong remove function
  // matches nothing.
  uint64_t id = nextListenerId_++;
  loadedListeners_.emplace_back(id, std::move(listener));
  return id;
}

void SceneManager::RemoveSceneLoadedListener(uint64_t id) {
  std::erase_if(loadedListeners_, [id](const auto& l) { return l.first == id; });
}

uint64_t SceneManager::AddSceneUnloadedListener(SceneListener listener) {
  uint64_t id = nextListenerId_++;
  unloadedListeners_.emplace_back(id, std::move(listener));
  return id;
}

void SceneManager::RemoveSceneUnloadedListener(uint64_t id) {
  std::erase_if(unloadedListeners_, [id](const auto& l) { return l.first == id; });
}

// ---- objects and hierarchy ----

GameObject* SceneManager::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name), nextInstanceId_++);
  GameObject* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  StructureChanged();
  if (buildDepth_ > 0) {
    // The flag keeps the attach, reparent and active-change paths from running hooks on this
    // object until EndBuild clears it.
    raw->pendingActivation_ = true;
    builtInScope_.emplace_back(raw);
  } else if (ParentActive(*raw)) {
    raw->activeInHierarchy_ = true;  // no components yet: nothing to set up
  }
  return raw;
}

// runLong_ is set on the root alone, so it is consulted only when there is no parent.
std::vector<std::unique_ptr<GameObject>>& SceneManager::SiblingsOf(GameObject& object) {
  if (object.parent_) return object.parent_->children_;
  return object.runLong_ ? runLongRoots_ : roots_;
}

// Takes the object out of its list and hands ownership to the caller, who must store it again or
// let it die. Call it before changing runLong_, because SiblingsOf uses the current parent and
// flag to pick the list to search.
std::unique_ptr<GameObject> SceneManager::Detach(GameObject& object) {
  auto& siblings = SiblingsOf(object);
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& p) { return p.get() == &object; });
  assert(it != siblings.end() && "object missing from its parent's children");
  std::unique_ptr<GameObject> owned = std::move(*it);
  siblings.erase(it);
  object.parent_ = nullptr;
  StructureChanged();
  return owned;
}

void SceneManager::Reparent(GameObject& object, GameObject* newParent) {
  // Read before the move, so the end of the method can compare old and new state and run hooks
  // only on a real change. Moving an active object under an inactive parent, for example,
  // deactivates it.
  bool wasActive = object.activeInHierarchy_;
  std::unique_ptr<GameObject> owned = Detach(object);
  object.runLong_ = false;  // a root taken out of a run-long tree joins the loaded scene
  if (newParent) {
    object.parent_ = newParent;
    newParent->children_.push_back(std::move(owned));
  } else {
    roots_.push_back(std::move(owned));
  }
  StructureChanged();
  // Still being built: EndBuild works out the activation from the final parent.
  if (object.pendingActivation_) return;
  bool nowActive = object.activeSelf_ && ParentActive(object);
  if (nowActive && !wasActive) Activate(object);
  if (!nowActive && wasActive) Deactivate(object);
}

// Climbs to the root first, so passing a child keeps its entire tree. Activation does not change,
// and no hooks run.
void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->parent_) object = object->parent_;
  if (object->runLong_) return;
  std::unique_ptr<GameObject> owned = Detach(*object);
  object->runLong_ = true;
  runLongRoots_.push_back(std::move(owned));
  StructureChanged();
}

// A root counts as having an active parent, which leaves its own activeSelf_ to decide.
bool SceneManager::ParentActive(const GameObject& object) const {
  return !object.parent_ || object.parent_->activeInHierarchy_;
}

// Counts inactive objects and those marked for destruction too, as long as they are still in a
// tree.
size_t SceneManager::objectCount() const {
  size_t n = 0;
  VisitObjects([&](GameObject&) {
    ++n;
    return false;
  });
  return n;
}

namespace {
// Calls visit on the parent before its children; a true result unwinds the whole recursion at
// once.
bool Visit(GameObject& o, const std::function<bool(GameObject&)>& visit) {
  if (visit(o)) return true;
  for (const auto& child : o.children())
    if (Visit(*child, visit)) return true;
  return false;
}
}  // namespace

void SceneManager::VisitObjects(const std::function<bool(GameObject&)>& visit) const {
  for (const auto& root : roots_)
    if (Visit(*root, visit)) return;
  for (const auto& root : runLongRoots_)
    if (Visit(*root, visit)) return;
}

GameObject* SceneManager::Find(std::string_view nameOrPath) const {
  GameObject* found = nullptr;
  // A slash switches from a search of all names to a walk from the roots. "/World/Player/Gun"
  // gives first "World" and rest "Player/Gun", while "/World" leaves rest empty and matches only a
  // root.
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    if (path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    auto tryRoots = [&](const std::vector<std::unique_ptr<GameObject>>& roots) {
      for (const auto& root : roots) {
        if (root->name() != first || root->IsDestroying()) continue;
        GameObject* candidate = root.get();
        if (!rest.empty()) {
          Transform* t = root->transform().Find(rest);
          candidate = t ? &t->gameObject() : nullptr;
        }
        // A root with the right name but no active match below it does not end the search; the
        // next root of that name is tried.
        if (candidate && candidate->activeInHierarchy()) return candidate;
      }
      return static_cast<GameObject*>(nullptr);
    };
    found = tryRoots(roots_);
    return found ? found : tryRoots(runLongRoots_);
  }
  // With several objects of one name the first in visiting order wins, so scene objects come
  // before run-long ones.
  VisitObjects([&](GameObject& o) {
    if (o.activeInHierarchy() && !o.IsDestroying() && o.name() == nameOrPath) found = &o;
    return found != nullptr;
  });
  return found;
}

GameObject* SceneManager::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  VisitObjects([&](GameObject& o) {
    if (o.activeInHierarchy() && !o.IsDestroying() && o.CompareTag(tag)) found = &o;
    return found != nullptr;
  });
  return found;
}

std::vector<GameObject*> SceneManager::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  VisitObjects([&](GameObject& o) {
    if (o.activeInHierarchy() && !o.IsDestroying() && o.CompareTag(tag)) out.push_back(&o);
    return false;
  });
  return out;
}

// ---- activation ----

void SceneManager::OnComponentAttached(GameObject& object, Component& component) {
  StructureChanged();
  // Nothing runs yet for a waiting or inactive object; Activate will call Awake when the object
  // first becomes active.
  if (object.pendingActivation_ || !object.activeInHierarchy_ || object.destroying_) return;
  // Set before the call, so that an Awake which switches its object off and on does not get a
  // second Awake.
  component.awoken_ = true;
  component.Awake();
  if (component.enabled_ && object.activeInHierarchy_ && !component.destroying_)
    ActivateComponent(component);
}

void SceneManager::OnActiveSelfChanged(GameObject& object) {
  if (object.pendingActivation_ || object.destroying_) return;
  // An object switched on under an inactive parent stays inactive in the hierarchy, so the next
  // check returns without hooks.
  bool nowActive = object.activeSelf_ && ParentActive(object);
  if (nowActive == object.activeInHierarchy_) return;
  if (nowActive) {
    Activate(object);
  } else {
    Deactivate(object);
  }
}

void SceneManager::EndBuild() {
  assert(buildDepth_ > 0);
  // An inner scope only lowers the depth; the outermost one does the set-up.
  if (--buildDepth_ > 0) return;
  // Hooks run below may open a build scope of their own and append to builtInScope_, so the list
  // is moved out first.
  auto built = std::move(builtInScope_);
  builtInScope_.clear();
  for (auto& ref : built) {
    GameObject* o = ref.Get();
    // Skips objects that are gone and those already set up through an ancestor. With A and its
    // child B both listed, the turn of A clears both flags and B is passed over.
    if (!o || !o->pendingActivation_) continue;
    // Set up from the top-most object still waiting, so the tree goes in order.
    while (o->parent_ && o->parent_->pendingActivation_) o = o->parent_;
    // Clears the flag on the whole tree before any hook runs, because Activate passes over
    // children that are still pending.
    std::vector<GameObject*> stack{o};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      g->pendingActivation_ = false;
      for (const auto& child : g->children_) stack.push_back(child.get());
    }
    if (o->activeSelf_ && ParentActive(*o) && !o->destroying_) Activate(*o);
  }
}

// Each component gets Awake and then OnEnable before the next one is touched, and all components
// of an object come before its children. Awake runs once in a component's life, OnEnable on every
// activation.
void SceneManager::Activate(GameObject& object) {
  object.activeInHierarchy_ = true;
  // Components may add components or change activation from their hooks: index, re-check.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (!object.activeInHierarchy_) return;
    Component& c = *object.components_[i];
    if (c.destroying_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
      if (!object.activeInHierarchy_) return;
    }
    // The live_ test avoids a second OnEnable when a hook has already activated this component.
    if (c.enabled_ && !c.live_ && !c.destroying_) ActivateComponent(c);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) {
    if (!object.activeInHierarchy_) return;
    GameObject& child = *object.children_[i];
    if (child.activeSelf_ && !child.activeInHierarchy_ && !child.pendingActivation_ &&
        !child.destroying_)
      Activate(child);
  }
}

// Clears the flag first, so hooks see the object as inactive and an Activate still looping over it
// stops. Each live component gets OnDisable before its routines are stopped; disabled components
// lose their routines too.
void SceneManager::Deactivate(GameObject& object) {
  object.activeInHierarchy_ = false;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.live_) DeactivateComponent(c);
    // Routines stop with their object.
    app_->scheduler().StopAll(c);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) {
    GameObject& child = *object.children_[i];
    // A child that is already inactive has an inactive subtree, so it needs no visit.
    if (child.activeInHierarchy_) Deactivate(child);
  }
}

void SceneManager::ActivateComponent(Component& c) {
  // Set before the hook, so a component that disables itself in OnEnable is seen as live and can
  // be taken down again.
  c.live_ = true;
  c.OnEnable();
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.emplace_back(&c);
  }
}

void SceneManager::DeactivateComponent(Component& c) {
  // Cleared before the hook, so deactivation triggered from OnDisable does not call OnDisable
  // again.
  c.live_ = false;
  c.OnDisable();
}

// ---- frame passes ----

const std::vector<Component*>& SceneManager::FrameList() {
  // The cache holds every component, inactive ones included, so toggling activation needs no
  // rebuild; the passes filter by flag instead.
  if (frameListVersion_ != structureVersion_) {
    frameList_.clear();
    VisitObjects([&](GameObject& o) {
      for (const auto& c : o.components_) frameList_.push_back(c.get());
      return false;
    });
    frameListVersion_ = structureVersion_;
  }
  return frameList_;
}

void SceneManager::RunStarts() {
  // Components that become enabled during a Start are started in this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].Get();
    if (!c) continue;
    // Cleared even when Start is not run below, so that ActivateComponent can queue the component
    // again.
    c->startQueued_ = false;
    if (c->started_ || c->destroying_) continue;
    if (!c->live_) continue;  // queued again on its next OnEnable
    c->started_ = true;
    c->Start();
  }
  startQueue_.clear();
}

void SceneManager::RunFixedUpdate() {
  // A copy, because a hook may change the tree and cause frameList_ to be rebuilt in mid-walk.
  // Components added meanwhile wait for a later pass, and Destroy leaves queued ones in place
  // until RunEndOfFrame, so it does not invalidate these pointers.
  std::vector<Component*> list = FrameList();
  for (Component* c : list)
    if (c->live_ && c->started_ && !c->destroying_) c->FixedUpdate();
}

void SceneManager::RunUpdate() {
  std::vector<Component*> list = FrameList();
  // Flags are read just before each call, so a component disabled by an earlier Update in this
  // pass is skipped.
  for (Component* c : list)
    if (c->live_ && c->started_ && !c->destroying_) c->Update();
}

void SceneManager::RunLateUpdate() {
  std::vector<Component*> list = FrameList();
  for (Component* c : list)
    if (c->live_ && c->started_ && !c->destroying_) c->LateUpdate();
}

// Unlike the update passes this does not ask for started_, so pause and focus hooks can arrive
// before Start.
void SceneManager::ForEachLiveComponent(const std::function<void(Component&)>& fn) {
  std::vector<Component*> list = FrameList();
  for (Component* c : list)
    if (c->live_ && !c->destroying_) fn(*c);
}

void SceneManager::NotifyPause(bool paused) {
  ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void SceneManager::NotifyFocus(bool focused) {
  ForEachLiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

// ---- destruction ----

void SceneManager::Destroy(GameObject* object, float delaySeconds) {
  if (!object || object->destroying_) return;
  // A delayed target is not marked, so it keeps updating and can be found until it is due. At time
  // 10 a delay of 2 gives due 12. A plain Destroy in between still works, and the leftover entry
  // is dropped once its target is gone.
  if (delaySeconds > 0) {
    pendingDestroys_.push_back({object, nullptr, app_->time().time() + delaySeconds});
    return;
  }
  MarkDestroying(*object);
  pendingDestroys_.push_back({object, nullptr, 0});
}

void SceneManager::Destroy(Component* component, float delaySeconds) {
  if (!component || component->destroying_) return;
  if (delaySeconds > 0) {
    pendingDestroys_.push_back({nullptr, component, app_->time().time() + delaySeconds});
    return;
  }
  component->destroying_ = true;
  pendingDestroys_.push_back({nullptr, component, 0});
}

void SceneManager::MarkDestroying(GameObject& object) {
  object.destroying_ = true;
  for (auto& c : object.components_) c->destroying_ = true;
  for (auto& child : object.children_) MarkDestroying(*child);
}

// A parent's OnDestroy runs before those of its children, and a component that never had Awake
// gets none. Indexing tolerates hooks that append to these lists.
void SceneManager::RunOnDestroy(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.awoken_) c.OnDestroy();
  }
  for (size_t i = 0; i < object.children_.size(); ++i) RunOnDestroy(*object.children_[i]);
}

// Runs in three stages: OnDisable through the whole tree, OnDestroy through the whole tree, then
// release of the memory. No OnDestroy in the tree therefore runs before all its live components
// are disabled.
void SceneManager::DestroyNow(GameObject& object) {
  MarkDestroying(object);
  if (object.activeInHierarchy_) {
    // OnDisable still runs for components that are live; they are marked, not yet gone.
    object.activeInHierarchy_ = false;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      g->activeInHierarchy_ = false;
      for (auto& c : g->components_)
        if (c->live_) DeactivateComponent(*c);
      // Pushed in reverse so the first child is popped first, which keeps tree order.
      for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it)
        stack.push_back(it->get());
    }
  }
  RunOnDestroy(object);
  // Detached only after the hooks, which can still reach the parent and siblings.
  std::unique_ptr<GameObject> owned = Detach(object);
  owned.reset();  // components and children die here; their handles turn null
}

void SceneManager::DestroyComponentNow(Component& component) {
  GameObject& object = component.gameObject();
  if (component.live_) DeactivateComponent(component);
  if (component.awoken_) component.OnDestroy();
  auto& list = object.components_;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it != list.end()) {
    // Ownership moves out first, so the component leaves the list and the frame list is marked
    // stale before it is freed.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    StructureChanged();
  }
}

void SceneManager::RunEndOfFrame() {
  double now = app_->time().time();
  // Due destructions in the order they were asked for; destroying may ask for more.
  for (size_t i = 0; i < pendingDestroys_.size();) {
    PendingDestroy& p = pendingDestroys_[i];
    bool gone = !p.object && !p.component;
    GameObject* o = p.object.Get();
    Component* c = p.component.Get();
    // The target may already have died, for instance a child queued on its own whose parent went
    // first.
    if ((p.object && !o) || (p.component && !c) || gone) {
      pendingDestroys_.erase(pendingDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (p.due > now) {
      ++i;
      continue;
    }
    // Erased before any hook runs, since a hook can append to the vector and leave p dangling; o
    // and c were read out for that reason.
    pendingDestroys_.erase(pendingDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
    if (o) {
      DestroyNow(*o);
    } else if (c) {
      // A delayed component was left unmarked by Destroy, so it is marked here.
      c->destroying_ = true;
      DestroyComponentNow(*c);
    }
  }
  if (pendingLoad_) {
    size_t index = *pendingLoad_;
    // Reset before loading, so a LoadScene made by the builder or a listener during the frame is
    // kept for the next end of frame.
    pendingLoad_.reset();
    DoLoad(buildList_[index]);
  }
}

void SceneManager::DestroyAll() {
  // Drops the requested load, then marks both sets before the first hook runs. Scene objects go
  // before run-long ones, so the latter are still there when scene objects get OnDestroy.
  pendingLoad_.reset();
  for (auto& root : roots_) MarkDestroying(*root);
  for (auto& root : runLongRoots_) MarkDestroying(*root);
  while (!roots_.empty()) DestroyNow(*roots_.back());
  while (!runLongRoots_.empty()) DestroyNow(*runLongRoots_.back());
  pendingDestroys_.clear();
  startQueue_.clear();
}

}  // namespace romp
