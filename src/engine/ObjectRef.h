#pragma once

#include <memory>

namespace romp {

// Shared by an object and every handle to it; cleared when the object is really destroyed
// (at the end of the frame), so a handle never dangles across frames.
struct Liveness {
  bool alive = true;
};

// A weak handle to a GameObject or Component. Get() returns null once the object is gone.
template <class T>
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}
  template <class U>
  ObjectRef(U* object) : ptr_(object) {
    if (object) life_ = object->liveness();
  }
  template <class U>
  ObjectRef(const ObjectRef<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

  T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // True for a handle that once pointed at an object which has since been destroyed.
  bool IsDestroyed() const { return life_ && !life_->alive; }
  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }
  template <class U>
  bool operator==(const ObjectRef<U>& other) const {
    return Get() == other.Get();
  }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  template <class U>
  friend class ObjectRef;
  T* ptr_ = nullptr;
  std::shared_ptr<const Liveness> life_;
};

}  // namespace romp
