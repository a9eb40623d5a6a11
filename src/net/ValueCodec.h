/*
 * Writes, reads and measures values with one body per type, so the field order of all three stays
 * in step. S::kReading picks the branch at compile time. A value is one tag byte followed by its
 * payload, and arrays and tables call SerializeValue again for each element with depth raised by
 * one. The first false return ends the whole walk, and the bounds come from the stream's Limits.
 */
#pragma once

#include <utility>

#include "net/Value.h"

namespace romp::net {

// One function per type for write, read and measure (S is WireWriter, WireReader or
// WireMeasurer). On the reading side the value is rebuilt from the tag.
template <class S>
bool SerializeValue(S& s, Value& v, uint32_t depth = 0);

// The order of the fields here is the wire order, and && stops at the first component that fails.
template <class S>
bool SerializeVector2(S& s, Vector2& v) {
  return s.F32(v.x) && s.F32(v.y);
}
template <class S>
bool SerializeVector3(S& s, Vector3& v) {
  return s.F32(v.x) && s.F32(v.y) && s.F32(v.z);
}
template <class S>
bool SerializeQuaternion(S& s, Quaternion& q) {
  return s.F32(q.x) && s.F32(q.y) && s.F32(q.z) && s.F32(q.w);
}

namespace detail {
// Handles the types without nested values. Reading decodes into a fresh T and assigns v only on
// success, so a failure leaves v as it was. Writing dereferences Get without a test, which holds
// because SerializeValue took the tag from v itself.
template <class S, class T>
bool SerializePlain(S& s, Value& v, bool (*fn)(S&, T&)) {
  if constexpr (S::kReading) {
    T t{};
    if (!fn(s, t)) return false;
    v = Value(std::move(t));
    return true;
  } else {
    return fn(s, *v.Get<T>());
  }
}
// These wrappers give the streams' member functions the one signature that SerializePlain accepts.
template <class S>
bool Bool(S& s, bool& b) {
  return s.Bool(b);
}
template <class S>
bool Int(S& s, int32_t& i) {
  return s.I32(i);
}
template <class S>
bool Float(S& s, float& f) {
  return s.F32(f);
}
template <class S>
bool String(S& s, std::string& str) {
  return s.Str(str, s.Limits().maxStringBytes);
}
}  // namespace detail

template <class S>
bool SerializeValue(S& s, Value& v, uint32_t depth) {
  // For a writer or measurer this is the tag sent; for a reader it is only a starting value that
  // U8 overwrites.
  uint8_t tag = static_cast<uint8_t>(v.Type());
  if (!s.U8(tag)) return false;
  // Must come before the switch, as a reader can get any byte here. A new value type needs
  // kValueTypeCount raised, or its tag is refused.
  if (tag >= kValueTypeCount) return s.Fail("unknown value type");
  switch (static_cast<ValueType>(tag)) {
    case ValueType::Null:
      // v may still hold an earlier value, so reading a Null has to reset it.
      if constexpr (S::kReading) v = Value();
      return true;
    case ValueType::Bool:
      return detail::SerializePlain<S, bool>(s, v, &detail::Bool<S>);
    case ValueType::Int:
      return detail::SerializePlain<S, int32_t>(s, v, &detail::Int<S>);
    case ValueType::Float:
      return detail::SerializePlain<S, float>(s, v, &detail::Float<S>);
    case ValueType::String:
      return detail::SerializePlain<S, std::string>(s, v, &detail::String<S>);
    case ValueType::Vector2:
      return detail::SerializePlain<S, Vector2>(s, v, &SerializeVector2<S>);
    case ValueType::Vector3:
      return detail::SerializePlain<S, Vector3>(s, v, &SerializeVector3<S>);
    case ValueType::Quaternion:
      return detail::SerializePlain<S, Quaternion>(s, v, &SerializeQuaternion<S>);
    case ValueType::Array: {
      // The outermost value has depth 0, so with maxDepth 8 containers pass at depths 0 to 7 and a
      // ninth nested one fails, while a plain value at depth 8 is still fine. This also bounds the
      // recursion on the stack.
      if (depth >= s.Limits().maxDepth) return s.Fail("values nested too deep");
      if constexpr (S::kReading) {
        uint32_t n = 0;
        if (!s.Count(n, s.Limits().maxElements)) return false;
        ValueArray arr;
        // Grow as elements actually decode, so a lying count cannot make us allocate.
        for (uint32_t i = 0; i < n; ++i) {
          Value element;
          if (!SerializeValue(s, element, depth + 1)) return false;
          arr.push_back(std::move(element));
        }
        v = Value(std::move(arr));
        return true;
      } else {
        ValueArray& arr = *v.Get<ValueArray>();
        uint32_t n = static_cast<uint32_t>(arr.size());
        if (!s.Count(n, s.Limits().maxElements)) return false;
        for (auto& element : arr)
          if (!SerializeValue(s, element, depth + 1)) return false;
        return true;
      }
    }
    case ValueType::Table: {
      if (depth >= s.Limits().maxDepth) return s.Fail("values nested too deep");
      if constexpr (S::kReading) {
        uint32_t n = 0;
        if (!s.Count(n, s.Limits().maxElements)) return false;
        ValueTable table;
        for (uint32_t i = 0; i < n; ++i) {
          TableEntry entry;
          if (!s.Str(entry.key, s.Limits().maxKeyBytes)) return false;
          // Checked before the value is decoded, so a repeated key costs no further work. The scan
          // is quadratic but capped by maxElements: 1024 entries need at most 523776 comparisons.
          for (const auto& existing : table)
            if (existing.key == entry.key) return s.Fail("duplicate table key");
          if (!SerializeValue(s, entry.value, depth + 1)) return false;
          table.push_back(std::move(entry));
        }
        v = Value(std::move(table));
        return true;
      } else {
        ValueTable& table = *v.Get<ValueTable>();
        uint32_t n = static_cast<uint32_t>(table.size());
        if (!s.Count(n, s.Limits().maxElements)) return false;
        for (size_t i = 0; i < table.size(); ++i) {
          // The reader refuses repeated keys, so the sending side refuses them as well, and the
          // error shows up where the table was built.
          for (size_t j = 0; j < i; ++j)
            if (table[j].key == table[i].key) return s.Fail("duplicate table key");
          if (!s.Str(table[i].key, s.Limits().maxKeyBytes)) return false;
          if (!SerializeValue(s, table[i].value, depth + 1)) return false;
        }
        return true;
      }
    }
  }
  return s.Fail("unknown value type");
}

// A property map: count, then key/value pairs in ascending key order. The reader refuses
// repeated keys, so a map never silently loses a write.
template <class S>
bool SerializeProperties(S& s, PropertyMap& props) {
  uint32_t n = static_cast<uint32_t>(props.size());
  if (!s.Count(n, s.Limits().maxProperties)) return false;
  if constexpr (S::kReading) {
    // The map is cleared and filled in place, so a failure further on leaves it partly filled;
    // callers must discard it when this returns false.
    props.clear();
    for (uint32_t i = 0; i < n; ++i) {
      std::string key;
      Value value;
      if (!s.Str(key, s.Limits().maxKeyBytes)) return false;
      if (!SerializeValue(s, value)) return false;
      // emplace leaves the map unchanged and reports false when the key is present. The order of
      // arriving keys is not checked, since the map sorts them itself.
      if (!props.emplace(std::move(key), std::move(value)).second)
        return s.Fail("duplicate property key");
    }
    return true;
  } else {
    for (auto& [key, value] : props) {
      // Map keys are const but Str takes a non-const reference, hence the copy.
      std::string k = key;
      if (!s.Str(k, s.Limits().maxKeyBytes)) return false;
      if (!SerializeValue(s, value)) return false;
    }
    return true;
  }
}

// maxCount bounds the number of strings and maxBytes the size of each one. Reading replaces the
// old contents, and a failure leaves the strings decoded so far.
template <class S>
bool SerializeStrings(S& s, std::vector<std::string>& list, uint32_t maxCount, uint32_t maxBytes) {
  uint32_t n = static_cast<uint32_t>(list.size());
  if (!s.Count(n, maxCount)) return false;
  if constexpr (S::kReading) {
    list.clear();
    for (uint32_t i = 0; i < n; ++i) {
      std::string item;
      if (!s.Str(item, maxBytes)) return false;
      list.push_back(std::move(item));
    }
    return true;
  } else {
    for (auto& item : list)
      if (!s.Str(item, maxBytes)) return false;
    return true;
  }
}

// A list of structs, each with its own Serialize overload.
template <class S, class T>
bool SerializeList(S& s, std::vector<T>& list, uint32_t maxCount) {
  uint32_t n = static_cast<uint32_t>(list.size());
  // WireReader's Count refuses more items than there are bytes left, so each T must encode to at
  // least one byte.
  if (!s.Count(n, maxCount)) return false;
  if constexpr (S::kReading) {
    list.clear();
    for (uint32_t i = 0; i < n; ++i) {
      T item{};
      // The unqualified call is resolved when the template is instantiated, so an overload
      // declared later is still found if it lives in the namespace of T or S.
      if (!Serialize(s, item)) return false;
      list.push_back(std::move(item));
    }
    return true;
  } else {
    for (auto& item : list)
      if (!Serialize(s, item)) return false;
    return true;
  }
}

}  // namespace romp::net
