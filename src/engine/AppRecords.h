#pragma once

#include <cassert>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace romp {

// Per-app values keyed by type: the game's class-wide records and the services that layers
// above the engine attach (multiplayer client, physics world, audio, ...). This is how those
// layers hang off the App without the engine knowing them. Destroyed in reverse order of
// creation.
class AppRecords {
 public:
  AppRecords() = default;
  AppRecords(const AppRecords&) = delete;
  AppRecords& operator=(const AppRecords&) = delete;
  ~AppRecords() { Clear(); }

  // The record of type T, made with its default constructor on first use.
  template <class T>
  T& Get() {
    if (T* t = Find<T>()) return *t;
    return Set<T>(std::make_unique<T>());
  }
  template <class T>
  T* Find() const {
    auto it = index_.find(std::type_index(typeid(T)));
    return it == index_.end() ? nullptr : static_cast<T*>(items_[it->second]->ptr());
  }
  template <class T>
  T& Set(std::unique_ptr<T> value) {
    assert(value && "AppRecords::Set needs a value");
    T& ref = *value;
    auto key = std::type_index(typeid(T));
    auto holder = std::make_unique<Holder<T>>(std::move(value));
    if (auto it = index_.find(key); it != index_.end()) {
      items_[it->second] = std::move(holder);
    } else {
      index_.emplace(key, items_.size());
      items_.push_back(std::move(holder));
    }
    return ref;
  }
  void Clear() {
    while (!items_.empty()) items_.pop_back();
    index_.clear();
  }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
    virtual void* ptr() = 0;
  };
  template <class T>
  struct Holder : HolderBase {
    explicit Holder(std::unique_ptr<T> v) : value(std::move(v)) {}
    void* ptr() override { return value.get(); }
    std::unique_ptr<T> value;
  };
  std::unordered_map<std::type_index, size_t> index_;
  std::vector<std::unique_ptr<HolderBase>> items_;
};

}  // namespace romp
