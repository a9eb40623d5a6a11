#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace romp::net {

// Our own small vector types: the service must not depend on the engine's maths.
struct Vector2 {
  float x = 0, y = 0;
  bool operator==(const Vector2&) const = default;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vector3&) const = default;
};

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  bool operator==(const Quaternion&) const = default;
};

// The wire tag of each value type; the numbers are part of the protocol.
enum class ValueType : uint8_t {
  Null = 0,
  Bool = 1,
  Int = 2,
  Float = 3,
  String = 4,
  Vector2 = 5,
  Vector3 = 6,
  Quaternion = 7,
  Array = 8,
  Table = 9,
};
constexpr uint8_t kValueTypeCount = 10;

std::string_view ValueTypeName(ValueType type);

class Value;
struct TableEntry;
using ValueArray = std::vector<Value>;
// A string-keyed table keeps its insertion order; keys are unique (the decoder enforces it).
using ValueTable = std::vector<TableEntry>;

// A typed value carried by properties, event payloads, creation data and streams.
// Strings are byte strings: stored and relayed as data, never interpreted.
class Value {
 public:
  // Defined below, where TableEntry is complete (its vector needs it).
  Value();
  Value(std::nullptr_t);
  Value(bool b);
  Value(int32_t i);
  Value(float f);
  Value(const char* s);
  Value(std::string s);
  Value(std::string_view s);
  Value(Vector2 v);
  Value(Vector3 v);
  Value(Quaternion q);
  Value(ValueArray a);
  Value(ValueTable t);

  ValueType Type() const { return static_cast<ValueType>(v_.index()); }
  bool IsNull() const { return Type() == ValueType::Null; }

  // Typed reads with a fallback, for game code that expects one type.
  bool AsBool(bool fallback = false) const;
  int32_t AsInt(int32_t fallback = 0) const;
  // Ints widen to float, as the game reads numbers written either way.
  float AsFloat(float fallback = 0) const;
  const std::string& AsString() const;  // empty when not a string
  Vector2 AsVector2() const;
  Vector3 AsVector3() const;
  Quaternion AsQuaternion() const;
  const ValueArray& AsArray() const;  // empty when not an array
  const ValueTable& AsTable() const;  // empty when not a table

  template <class T>
  const T* Get() const {
    return std::get_if<T>(&v_);
  }
  template <class T>
  T* Get() {
    return std::get_if<T>(&v_);
  }

  // Table lookup; null when this is no table or the key is absent.
  const Value* Find(std::string_view key) const;
  // Array element; null when out of range or not an array.
  const Value* At(size_t index) const;

  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

  // A short readable form for logs and test failures.
  std::string ToString() const;

 private:
  std::variant<std::monostate, bool, int32_t, float, std::string, Vector2, Vector3, Quaternion,
               ValueArray, ValueTable>
      v_;
};

struct TableEntry {
  std::string key;
  Value value;
  bool operator==(const TableEntry& other) const {
    return key == other.key && value == other.value;
  }
};

inline Value::Value() = default;
inline Value::Value(std::nullptr_t) {}
inline Value::Value(bool b) : v_(b) {}
inline Value::Value(int32_t i) : v_(i) {}
inline Value::Value(float f) : v_(f) {}
inline Value::Value(const char* s) : v_(std::string(s)) {}
inline Value::Value(std::string s) : v_(std::move(s)) {}
inline Value::Value(std::string_view s) : v_(std::string(s)) {}
inline Value::Value(Vector2 v) : v_(v) {}
inline Value::Value(Vector3 v) : v_(v) {}
inline Value::Value(Quaternion q) : v_(q) {}
inline Value::Value(ValueArray a) : v_(std::move(a)) {}
inline Value::Value(ValueTable t) : v_(std::move(t)) {}

// Room and player properties. Ordered so every member iterates them the same way.
using PropertyMap = std::map<std::string, Value, std::less<>>;

std::string ToString(const PropertyMap& props);

}  // namespace romp::net
