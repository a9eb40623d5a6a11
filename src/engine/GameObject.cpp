/*
 * Ties a scene object to its scene manager: a change of active flag or a new component is stored
 * here first, then reported to the manager.
 */
#include "engine/GameObject.h"

#include <cassert>

#include "engine/SceneManager.h"

namespace romp {

GameObject::GameObject(SceneManager& scenes, std::string name, uint64_t instanceId)
    : scenes_(&scenes),
      instanceId_(instanceId),
      name_(std::move(name)),
      transform_(*this),
      life_(std::make_shared<Liveness>()) {}

GameObject::~GameObject() {
  // Children and components go first, while this object is still whole.
  children_.clear();
  components_.clear();
  // ObjectRef handles share this flag. It stays true while children and components are torn down,
  // so a handle to this object still resolves in their destructors.
  life_->alive = false;
}

App& GameObject::app() const { return scenes_->app(); }

void GameObject::SetLayer(int layer) {
  assert(layer >= 0 && layer < 32 && "layers are 0..31");
  layer_ = layer;
}

GameObject* GameObject::GetChild(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  scenes_->OnActiveSelfChanged(*this);
}

// Only the root's flag counts; one set on a child has no effect here.
bool GameObject::IsRunLong() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->runLong_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // Taken before the move below, which leaves the parameter null.
  Component& c = *component;
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  scenes_->OnComponentAttached(*this, c);
}

}  // namespace romp
