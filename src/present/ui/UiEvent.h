#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/OperationTable.h"

namespace romp {

// A UI event with two kinds of receivers: bindings made by a scene builder (a component's
// operation by name, with a fixed argument or with the event's own value) and listeners added
// by code at run time. Bindings to destroyed components are skipped.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  uint64_t AddListener(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void RemoveListener(uint64_t id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  // Removes the run-time listeners; bindings stay, as a level designer made them.
  void RemoveAllListeners() { listeners_.clear(); }

  // Calls target's operation `operation` with a fixed argument (none, an int, a bool, ...).
  void Bind(Component* target, std::string operation, OperationArg argument = {}) {
    bindings_.push_back(
        {ObjectRef<Component>(target), std::move(operation), std::move(argument), false});
  }
  // Calls target's operation with the event's own value (a toggle's bool, a dropdown's int).
  void BindDynamic(Component* target, std::string operation) {
    static_assert(sizeof...(Args) == 1, "BindDynamic needs an event that carries one value");
    bindings_.push_back({ObjectRef<Component>(target), std::move(operation), {}, true});
  }
  void ClearBindings() { bindings_.clear(); }

  size_t bindingCount() const { return bindings_.size(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) {
    // Receivers may change the receiver lists: walk copies.
    auto bindings = bindings_;
    for (const auto& b : bindings) {
      Component* target = b.target.Get();
      if (!target) continue;
      if (b.dynamic) {
        if constexpr (sizeof...(Args) == 1) target->CallOperation(b.operation, ToArg(args...));
      } else {
        target->CallOperation(b.operation, b.argument);
      }
    }
    auto listeners = listeners_;
    for (auto& l : listeners) l.second(args...);
  }

 private:
  struct Binding {
    ObjectRef<Component> target;
    std::string operation;
    OperationArg argument;
    bool dynamic;
  };
  template <class A>
  static OperationArg ToArg(const A& value) {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string>)
      return OperationArg(value);
    else
      return OperationArg{};
  }

  std::vector<Binding> bindings_;
  std::vector<std::pair<uint64_t, Listener>> listeners_;
  uint64_t nextId_ = 1;
};

}  // namespace romp
