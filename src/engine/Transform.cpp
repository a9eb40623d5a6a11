/*
 * Stores only a local pose and works out world values by walking up the parents on each call.
 * World setters do the reverse: they bring the value into the parent's space and write the local
 * field, so moving a parent carries its children along with no update step. Parent links and
 * sibling lists belong to the game objects and the scene manager, and changes to them go through
 * there.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace romp {

const std::shared_ptr<Liveness>& Transform::liveness() const { return owner_->liveness(); }

namespace {
const Transform* ParentOf(const Transform& t) {
  GameObject* p = t.gameObject().parent();
  return p ? &p->transform() : nullptr;
}
// A zero axis gives 0 instead of infinity: (2, 0, 4) becomes (0.5, 0, 0.25). Points on a flattened
// axis then map back to 0.
Vector3 SafeInverse(const Vector3& s) {
  auto inv = [](float v) { return v == 0 ? 0.0f : 1.0f / v; };
  return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

// Scale, then rotation, then offset, and the parent does the same with the result. Without
// rotation, local x 1 at scale 2 and position 3 gives 5 in the parent's space.
Vector3 Transform::TransformPoint(const Vector3& local) const {
  Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  const Transform* parentT = ParentOf(*this);
  return parentT ? parentT->TransformPoint(p) : p;
}

// Undoes TransformPoint from the outermost parent inwards, and at each level in reverse order:
// offset, rotation, scale. Parent-space x 5 at position 3 and scale 2 gives back 1.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  const Transform* parentT = ParentOf(*this);
  Vector3 inParent = parentT ? parentT->InverseTransformPoint(world) : world;
  return Vector3::Scale(SafeInverse(localScale_),
                        Quaternion::Inverse(localRotation_) * (inParent - localPosition_));
}

// Like TransformPoint without the offsets, so the result turns and stretches with the chain but
// ignores where the objects are.
Vector3 Transform::TransformVector(const Vector3& local) const {
  Vector3 v = localRotation_ * Vector3::Scale(localScale_, local);
  const Transform* parentT = ParentOf(*this);
  return parentT ? parentT->TransformVector(v) : v;
}

Vector3 Transform::position() const {
  const Transform* parentT = ParentOf(*this);
  return parentT ? parentT->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
  const Transform* parentT = ParentOf(*this);
  localPosition_ = parentT ? parentT->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  const Transform* parentT = ParentOf(*this);
  // Normalized at each level so that rounding does not build up along a deep chain.
  return parentT ? (parentT->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
  const Transform* parentT = ParentOf(*this);
  Quaternion q = world.Normalized();
  localRotation_ = parentT ? (Quaternion::Inverse(parentT->rotation()) * q).Normalized() : q;
}

Vector3 Transform::lossyScale() const {
  const Transform* parentT = ParentOf(*this);
  return parentT ? Vector3::Scale(parentT->lossyScale(), localScale_) : localScale_;
}

void Transform::SetForward(const Vector3& direction) {
  if (direction.SqrMagnitude() == 0) return;
  SetRotation(Quaternion::LookRotation(direction, Vector3::Up()));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
  Vector3 dir = worldTarget - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is left alone.
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Translate(const Vector3& delta, Space space) {
  if (space == Space::World) {
    SetPosition(position() + delta);
  } else {
    // Only the rotation is applied to the delta, so a scaled object still moves by the full world
    // distance.
    SetPosition(position() + rotation() * delta);
  }
}

void Transform::Translate(const Vector3& delta, const Transform& relativeTo) {
  SetPosition(position() + relativeTo.rotation() * delta);
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  Quaternion q = Quaternion::Euler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left to turn about the world's.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

// Swings the position around the point and turns the object by the same angle, so it keeps the
// same side towards the point.
void Transform::RotateAround(const Vector3& worldPoint, const Vector3& axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  SetPosition(worldPoint + q * (position() - worldPoint));
  SetRotation(q * rotation());
}

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* target = newParent ? &newParent->gameObject() : nullptr;
  if (target == owner_->parent()) return;
  if (target) {
    assert(!newParent->IsChildOf(*this) && "SetParent: an object cannot be parented under itself");
    // Refuses a cycle in builds where the assert is compiled out; IsChildOf also counts the object
    // itself. With a cycle, the walks up the parents would never end.
    if (newParent->IsChildOf(*this)) return;
  }
  // World values must be read before Reparent, since they are derived through the current parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  owner_->scenes().Reparent(*owner_, target);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::One();
    // World scale 6 under a parent of scale 2 becomes local 3. An axis on which the parent's scale
    // is 0 becomes 0.
    localScale_ = Vector3::Scale(worldScale, SafeInverse(parentScale));
  }
}

Transform& Transform::root() {
  Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return *t;
}

size_t Transform::childCount() const { return owner_->childCount(); }

Transform* Transform::GetChild(size_t index) const {
  GameObject* child = owner_->GetChild(index);
  return child ? &child->transform() : nullptr;
}

// Follows the first live child that matches each part and does not go back: with two children "a"
// where only the second has "b", "a/b" gives null. A trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : current->owner_->children())
      if (child->name() == part && !child->IsDestroying()) {
        next = &child->transform();
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // Still at the start only when the path was empty, which counts as not found.
  return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

size_t Transform::GetSiblingIndex() const {
  auto& siblings = owner_->scenes().SiblingsOf(*owner_);
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == owner_) return i;
  return 0;
}

// The index is the final place in the list, and one past the end means last. Moving A to 2 in A B
// C D first leaves B C D, then gives B C A D.
void Transform::SetSiblingIndex(size_t index) {
  auto& siblings = owner_->scenes().SiblingsOf(*owner_);
  size_t current = GetSiblingIndex();
  index = std::min(index, siblings.size() - 1);
  if (current == index) return;
  // Taken out first, so the erase drops an empty slot and not the object.
  auto moving = std::move(siblings[current]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(moving));
  owner_->scenes().StructureChanged();
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(owner_->scenes().SiblingsOf(*owner_).size() - 1);
}

void Transform::DetachChildren() {
  while (owner_->childCount() > 0) owner_->GetChild(0)->transform().SetParent(nullptr, true);
}

}  // namespace romp
