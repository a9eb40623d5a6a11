#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace romp {

class Component;

// The argument of an operation called by name: none, an int, a float, a bool or a string
// (what delayed calls and UI bindings pass).
using OperationArg = std::variant<std::monostate, int, float, bool, std::string>;

// One table per component class: name → member function. The table is immutable after
// construction, so sharing it between apps shares no state.
class OperationTable {
 public:
  using Thunk = std::function<void(Component&, const OperationArg&)>;

  struct Entry {
    std::string name;
    Thunk thunk;
  };

  OperationTable(std::initializer_list<Entry> entries, const OperationTable* parent = nullptr)
      : parent_(parent) {
    for (const auto& e : entries) entries_.emplace(e.name, e.thunk);
  }

  const Thunk* Find(std::string_view name) const {
    auto it = entries_.find(std::string(name));
    if (it != entries_.end()) return &it->second;
    return parent_ ? parent_->Find(name) : nullptr;
  }

  // Builds an entry from a member function taking nothing, or one int/float/bool/string.
  template <class C>
  static Entry Op(std::string name, void (C::*fn)()) {
    return {std::move(name),
            [fn](Component& c, const OperationArg&) { (static_cast<C&>(c).*fn)(); }};
  }
  template <class C, class A>
  static Entry Op(std::string name, void (C::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    return {std::move(name), [fn](Component& c, const OperationArg& arg) {
              (static_cast<C&>(c).*fn)(ArgAs<Arg>(arg));
            }};
  }

 private:
  template <class A>
  static A ArgAs(const OperationArg& arg) {
    if (const A* v = std::get_if<A>(&arg)) return *v;
    if constexpr (std::is_arithmetic_v<A>) {
      if (const int* i = std::get_if<int>(&arg)) return static_cast<A>(*i);
      if (const float* f = std::get_if<float>(&arg)) return static_cast<A>(*f);
      if (const bool* b = std::get_if<bool>(&arg)) return static_cast<A>(*b);
    }
    return A{};
  }

  std::unordered_map<std::string, Thunk> entries_;
  const OperationTable* parent_;
};

}  // namespace romp
