/*
 * Reads, compares and prints tagged values. Typed reads go through Get, which gives null when the
 * value holds another type, and each accessor turns that null into a fallback, so asking for the
 * wrong type is never an error. Find and At use the same test but return null, with pointers into
 * the value's own storage that go stale once that value is changed or destroyed. ToString recurses
 * through nested arrays and tables.
 */
#include "net/Value.h"

#include <cstdio>

namespace romp::net {

std::string_view ValueTypeName(ValueType type) {
  switch (type) {
    case ValueType::Null:
      return "null";
    case ValueType::Bool:
      return "bool";
    case ValueType::Int:
      return "int";
    case ValueType::Float:
      return "float";
    case ValueType::String:
      return "string";
    case ValueType::Vector2:
      return "vector2";
    case ValueType::Vector3:
      return "vector3";
    case ValueType::Quaternion:
      return "quaternion";
    case ValueType::Array:
      return "array";
    case ValueType::Table:
      return "table";
  }
  // Reached only for a number outside the named types, such as an unchecked tag cast to the enum.
  return "?";
}

namespace {
// AsString, AsArray and AsTable return references, so their fallbacks need storage that outlives
// the call.
const std::string kEmptyString;
const ValueArray kEmptyArray;
const ValueTable kEmptyTable;

std::string FloatText(float f) {
  // %g keeps six significant digits: 0.1f prints as 0.1, and two floats that differ only past the
  // sixth digit print alike.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
  return buf;
}
}  // namespace

bool Value::AsBool(bool fallback) const {
  const bool* b = Get<bool>();
  return b ? *b : fallback;
}

int32_t Value::AsInt(int32_t fallback) const {
  const int32_t* i = Get<int32_t>();
  return i ? *i : fallback;
}

float Value::AsFloat(float fallback) const {
  if (const float* f = Get<float>()) return *f;
  // Floats hold 24 significant bits, so large ints round: 16777217 reads as 16777216. AsInt has no
  // matching conversion and gives its fallback for a float.
  if (const int32_t* i = Get<int32_t>()) return static_cast<float>(*i);
  return fallback;
}

const std::string& Value::AsString() const {
  const std::string* s = Get<std::string>();
  return s ? *s : kEmptyString;
}

Vector2 Value::AsVector2() const {
  const Vector2* v = Get<Vector2>();
  return v ? *v : Vector2{};
}

Vector3 Value::AsVector3() const {
  const Vector3* v = Get<Vector3>();
  return v ? *v : Vector3{};
}

Quaternion Value::AsQuaternion() const {
  const Quaternion* q = Get<Quaternion>();
  // The default quaternion has w = 1, so a mismatch reads as no rotation rather than as all zeros.
  return q ? *q : Quaternion{};
}

const ValueArray& Value::AsArray() const {
  const ValueArray* a = Get<ValueArray>();
  return a ? *a : kEmptyArray;
}

const ValueTable& Value::AsTable() const {
  const ValueTable* t = Get<ValueTable>();
  return t ? *t : kEmptyTable;
}

const Value* Value::Find(std::string_view key) const {
  const ValueTable* t = Get<ValueTable>();
  if (!t) return nullptr;
  // Tables are unsorted, so this is a linear scan. A key that holds Null still returns a pointer,
  // which tells it apart from an absent key.
  for (const auto& entry : *t)
    if (entry.key == key) return &entry.value;
  return nullptr;
}

const Value* Value::At(size_t index) const {
  const ValueArray* a = Get<ValueArray>();
  if (!a || index >= a->size()) return nullptr;
  return &(*a)[index];
}

// The variant compares the held type first, so int 1 and float 1 differ even though AsFloat reads
// both as 1. Tables compare entry by entry, so the same keys in another order are unequal.
bool Value::operator==(const Value& other) const { return v_ == other.v_; }

std::string Value::ToString() const {
  switch (Type()) {
    case ValueType::Null:
      return "null";
    case ValueType::Bool:
      return AsBool() ? "true" : "false";
    case ValueType::Int:
      return std::to_string(AsInt());
    case ValueType::Float:
      return FloatText(*Get<float>());
    case ValueType::String:
      // The quotes tell the string "5" from the int 5; the bytes between them are copied
      // unchanged.
      return "\"" + AsString() + "\"";
    case ValueType::Vector2: {
      Vector2 v = AsVector2();
      return "(" + FloatText(v.x) + ", " + FloatText(v.y) + ")";
    }
    case ValueType::Vector3: {
      Vector3 v = AsVector3();
      return "(" + FloatText(v.x) + ", " + FloatText(v.y) + ", " + FloatText(v.z) + ")";
    }
    case ValueType::Quaternion: {
      Quaternion q = AsQuaternion();
      return "(" + FloatText(q.x) + ", " + FloatText(q.y) + ", " + FloatText(q.z) + ", " +
             FloatText(q.w) + ")";
    }
    case ValueType::Array: {
      std::string s = "[";
      for (size_t i = 0; i < AsArray().size(); ++i) {
        if (i) s += ", ";
        s += AsArray()[i].ToString();
      }
      return s + "]";
    }
    case ValueType::Table: {
      std::string s = "{";
      bool first = true;
      for (const auto& entry : AsTable()) {
        if (!first) s += ", ";
        first = false;
        s += entry.key + ": " + entry.value.ToString();
      }
      return s + "}";
    }
  }
  return "?";
}

// The map iterates in key order, so equal maps print alike whatever order they were filled in, for
// example {a: 1, b: "x"}.
std::string ToString(const PropertyMap& props) {
  std::string s = "{";
  bool first = true;
  for (const auto& [key, value] : props) {
    if (!first) s += ", ";
    first = false;
    s += key + ": " + value.ToString();
  }
  return s + "}";
}

}  // namespace romp::net
