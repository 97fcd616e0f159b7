/*
 * Turns one JSON value into one C++ field in two steps, so that a bad value never half-writes the
 * field. Read checks and converts the JSON into a Staged value, and Resolve later moves that into
 * the real field. For plain types the staged form is the value itself, while references stage a
 * path, because the object it names may not be built yet. Vectors recurse through the DataValue of
 * their element. One DataReadState travels through the whole recursion, and its keys gain an index
 * at each array level on the way out.
 */
#pragma once
// How each field type is read from JSON data. DataValue<V> knows one type:
//   Read(json, staged, state)  checks and converts; false with a reason in state.error
//   Resolve(staged, out, scope, key)  writes the value (references: looks them up in the
//                                     finished template)
//   Remap(value, map)          after Instantiate, points references into the copy
// Supported: bool, integers, float/double, std::string, Vector2/3/4, Rect, Quaternion ([x, y, z]
// Euler degrees or [x, y, z, w]), Color ([r, g, b(, a)] in 0..1 or "#RRGGBB(AA)"), Color32
// ([r, g, b(, a)] in 0..255 or hex), enums (integer, or a name once RegisterEnumNames gave the
// table), std::vector of any of these, resources by path (std::shared_ptr<T> of any type with
// a loader; a missing one is none with a warning), and references inside an object template:
// Ref<GameObject> or Ref<SomeComponent> as a path below the template root ("Body/Wheel", "."
// = the root), or {"resource": "Path"} for the root of another template resource.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"
#include "platform/resources/resources.h"
#include "platform/resources/template_scope.h"

namespace platform {

// A problem found while reading one value; key is relative to that value ("[2]" for an
// element of an array, "" for the value itself).
struct DataIssue {
  // Starts empty where the problem is found; each enclosing array puts its index in front, and the
  // caller adds the field's own key.
  std::string key;
  std::string reason;
};

// Meant for one top-level value: both DataReader and the template builder make a fresh one per
// value. The error counts only when Read returned false, while warnings can accompany success or
// failure and should be reported in both cases.
struct DataReadState {
  DataIssue error;                  // reason set on failure
  std::vector<DataIssue> warnings;  // non-fatal (a missing resource)
  bool inTemplate = false;          // object references are allowed only in templates

  // Returns false so that a reader can end with "return st.Fail(...)". It replaces any earlier
  // error, which lets an outer reader swap an inner message for a broader one, as Color32 does.
  bool Fail(std::string reason) {
    error = {"", std::move(reason)};
    return false;
  }
  void Warn(std::string reason) { warnings.push_back({"", std::move(reason)}); }
};

// Names for an enum's values, used by data files that write the name instead of the number.
template <class E>
struct EnumNames {
  // A function-local static gives each enum type its own table, created on first use, so names can
  // be registered during static initialisation of another source file. The table is empty until
  // RegisterEnumNames fills it, and readers then accept numbers only.
  static std::vector<std::pair<std::string, E>>& Table() {
    static std::vector<std::pair<std::string, E>> table;
    return table;
  }
};

// Replaces the whole table, so a second call for the same enum drops the earlier names instead of
// adding to them. Call it before reading data that uses the names. If a name occurs twice, the
// first entry wins.
template <class E>
void RegisterEnumNames(std::vector<std::pair<std::string, E>> names) {
  static_assert(std::is_enum_v<E>);
  EnumNames<E>::Table() = std::move(names);
}

template <class V, class Enable = void>
struct DataValue {
  // The condition depends on V, so the assertion fires only when a field of an unsupported type is
  // actually used, not when this header is parsed. Enable is the slot that lets the
  // specialisations below select whole families of types.
  static_assert(sizeof(V) == 0, "this field type cannot be read from data");
};

// Types without references: the staged value is the value.
template <class V>
struct PlainDataValue {
  using Staged = V;
  // DataReader asserts that this is false, since it has no TemplateScope to resolve a reference
  // with.
  static constexpr bool kHasRefs = false;
  // Moves the staged value out, so it can be applied only once.
  static void Resolve(Staged& staged, V& out, TemplateScope&, const std::string&) { out = std::move(staged); }
  static void Remap(V&, const CloneMap&) {}
};

namespace data_detail {

// Signed, unsigned and floating numbers all fall to the default, so messages that need to tell 3
// from 3.5 print the value with dump() instead.
inline std::string Describe(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    default: return "a number";
  }
}

// "[i]", built by appending (operator+ on a literal trips a false -Wrestrict in GCC 12).
inline std::string IndexKey(std::size_t i) {
  std::string key = "[";
  key += std::to_string(i);
  key += ']';
  return key;
}

// For a string where "an integer" is expected the reason becomes "expected an integer, got a
// string". The result is false in every case, ready to be returned.
inline bool ExpectFailure(DataReadState& st, const char* expected, const nlohmann::json& j) {
  return st.Fail(std::string("expected ") + expected + ", got " + Describe(j));
}

// n numbers in an array.
inline bool ReadFloats(const nlohmann::json& j, float* out, std::size_t n, const char* expected,
                       DataReadState& st) {
  // The length must match exactly: [1, 2, 3] for a Vector2 fails with "expected [x, y], got an
  // array". A failure at a later element leaves the earlier ones written to out, so callers pass a
  // local buffer and copy it only on success.
  if (!j.is_array() || j.size() != n) return ExpectFailure(st, expected, j);
  for (std::size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return ExpectFailure(st, expected, j);
    // The range is checked as a double, before narrowing. 1e39 fits a double but not a float,
    // whose maximum is about 3.4e38, and converting it would be undefined.
    double d = j[i].get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
      return st.Fail("value " + j[i].dump() + " out of range");
    out[i] = static_cast<float>(d);
  }
  return true;
}

// Accepts the three ways nlohmann::json stores a number, and writes out only after the value is
// known to fit I.
template <class I>
bool ReadInteger(const nlohmann::json& j, I& out, DataReadState& st) {
  // Must be tested before is_number_integer(), which is true for unsigned values too. In the
  // signed branch a number above the int64_t maximum would turn negative.
  if (j.is_number_unsigned()) {
    auto u = j.get<std::uint64_t>();
    // in_range compares by mathematical value whatever the signedness: for a uint8_t field 255
    // passes and 256 is refused.
    if (!std::in_range<I>(u)) return st.Fail("value " + j.dump() + " out of range");
    out = static_cast<I>(u);
    return true;
  }
  if (j.is_number_integer()) {
    auto i = j.get<std::int64_t>();
    if (!std::in_range<I>(i)) return st.Fail("value " + j.dump() + " out of range");
    out = static_cast<I>(i);
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // Whole numbers written as floats are welcome: 3.0 and 1e3 are read as 3 and 1000, while 3.5
    // is refused. For int8_t the upper bound below is 2 to the 7th, so 127.0 passes and 128.0 does
    // not.
    if (d != std::floor(d)) return st.Fail("expected an integer, got " + j.dump());
    // The upper bound is max + 1, a power of two a double holds exactly (max itself rounds up
    // for 64-bit types, and converting that is undefined).
    if (!(d >= static_cast<double>(std::numeric_limits<I>::min()) &&
          d < std::ldexp(1.0, std::numeric_limits<I>::digits)))
      return st.Fail("value " + j.dump() + " out of range");
    out = static_cast<I>(d);
    return true;
  }
  return ExpectFailure(st, "an integer", j);
}

// The staged form of a reference: a path in the template, or an object already at hand.
template <class T>
struct RefStaged {
  // Looked up only in Resolve, since Read runs while the template's tree is still being built.
  std::string path;
  // Tells a reference by path from the other two outcomes: direct set by the resource form, or
  // neither set, which means no object.
  bool hasPath = false;
  Ref<T> direct;
};

// Null leaves out as it was passed in, and since callers pass a fresh RefStaged, that means no
// reference. An object names another template, which is loaded at once, and a string is kept as a
// path for later.
template <class T>
bool ReadRef(const nlohmann::json& j, RefStaged<T>& out, DataReadState& st) {
  if (j.is_null()) return true;
  if (j.is_object()) {
    auto it = j.find("resource");
    // The object form may hold nothing but "resource"; an additional key is an error, not ignored.
    if (it == j.end() || !it->is_string() || j.size() != 1)
      return st.Fail("expected {\"resource\": \"path\"}");
    const std::string path = it->get<std::string>();
    GameObject* object = Resources::Load<GameObject>(path);
    // A missing template only warns and leaves the reference empty. Returning false here would
    // make the template builder drop the whole component.
    if (!object) {
      st.Warn("no object template at '" + path + "'");
      return true;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
      out.direct = object;
    } else {
      out.direct = object->GetComponent<T>();
      if (!out.direct) st.Warn("the template '" + path + "' has no " + Resources::TypeName(typeid(T)));
    }
    return true;
  }
  if (!j.is_string()) return ExpectFailure(st, "an object path", j);
  // Outside a template there is no root to search from. The template builder sets the flag before
  // it reads a field.
  if (!st.inTemplate) return st.Fail("object references are only valid in object templates");
  out.path = j.get<std::string>();
  out.hasPath = true;
  return true;
}

}  // namespace data_detail

template <>
struct DataValue<bool> : PlainDataValue<bool> {
  // Strict on purpose of type: 0, 1 and "true" are all refused.
  static bool Read(const nlohmann::json& j, bool& out, DataReadState& st) {
    if (!j.is_boolean()) return data_detail::ExpectFailure(st, "true or false", j);
    out = j.get<bool>();
    return true;
  }
};

template <class I>
struct DataValue<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> : PlainDataValue<I> {
  static bool Read(const nlohmann::json& j, I& out, DataReadState& st) { return data_detail::ReadInteger(j, out, st); }
};

template <class F>
struct DataValue<F, std::enable_if_t<std::is_floating_point_v<F>>> : PlainDataValue<F> {
  // For float the limit catches values such as 1e39 before the cast; for double only a non-finite
  // value can fail.
  static bool Read(const nlohmann::json& j, F& out, DataReadState& st) {
    if (!j.is_number()) return data_detail::ExpectFailure(st, "a number", j);
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max()))
      return st.Fail("value " + j.dump() + " out of range");
    out = static_cast<F>(d);
    return true;
  }
};

template <>
struct DataValue<std::string> : PlainDataValue<std::string> {
  static bool Read(const nlohmann::json& j, std::string& out, DataReadState& st) {
    if (!j.is_string()) return data_detail::ExpectFailure(st, "a string", j);
    out = j.get<std::string>();
    return true;
  }
};

template <>
struct DataValue<Vector2> : PlainDataValue<Vector2> {
  static bool Read(const nlohmann::json& j, Vector2& out, DataReadState& st) {
    // Reading into a local buffer keeps out unchanged if the second number is bad. The other
    // fixed-size math types below do the same.
    float f[2];
    if (!data_detail::ReadFloats(j, f, 2, "[x, y]", st)) return false;
    out = {f[0], f[1]};
    return true;
  }
};

template <>
struct DataValue<Vector3> : PlainDataValue<Vector3> {
  static bool Read(const nlohmann::json& j, Vector3& out, DataReadState& st) {
    float f[3];
    if (!data_detail::ReadFloats(j, f, 3, "[x, y, z]", st)) return false;
    out = {f[0], f[1], f[2]};
    return true;
  }
};

template <>
struct DataValue<Vector4> : PlainDataValue<Vector4> {
  static bool Read(const nlohmann::json& j, Vector4& out, DataReadState& st) {
    float f[4];
    if (!data_detail::ReadFloats(j, f, 4, "[x, y, z, w]", st)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
  }
};

template <>
struct DataValue<Rect> : PlainDataValue<Rect> {
  static bool Read(const nlohmann::json& j, Rect& out, DataReadState& st) {
    float f[4];
    if (!data_detail::ReadFloats(j, f, 4, "[x, y, width, height]", st)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
  }
};

template <>
struct DataValue<Quaternion> : PlainDataValue<Quaternion> {
  static bool Read(const nlohmann::json& j, Quaternion& out, DataReadState& st) {
    const char* expected = "Euler angles [x, y, z] or a quaternion [x, y, z, w]";
    float f[4];
    // The length picks the form: [0, 90, 0] is taken as Euler angles, [0, 0, 0, 1] as a
    // quaternion. Any other input falls through to the four-number read, which fails with a
    // message naming both forms.
    if (j.is_array() && j.size() == 3) {
      if (!data_detail::ReadFloats(j, f, 3, expected, st)) return false;
      out = Quaternion::Euler(f[0], f[1], f[2]);
      return true;
    }
    if (!data_detail::ReadFloats(j, f, 4, expected, st)) return false;
    Quaternion q(f[0], f[1], f[2], f[3]);
    // Normalising divides by the length, so a length near zero has to be refused first. Other
    // lengths are fine: [0, 0, 0, 2] ends up as [0, 0, 0, 1].
    if (q.Magnitude() < 1e-6f) return st.Fail("a zero quaternion is no rotation");
    out = q.Normalized();
    return true;
  }
};

template <>
struct DataValue<Color> : PlainDataValue<Color> {
  static bool Read(const nlohmann::json& j, Color& out, DataReadState& st) {
    const char* expected = "[r, g, b] or [r, g, b, a] in 0..1, or \"#RRGGBB(AA)\"";
    if (j.is_string()) {
      if (!Color::FromHex(j.get<std::string>(), out)) return st.Fail(std::string("expected ") + expected);
      return true;
    }
    // The last entry is the alpha used when the array has only three numbers.
    float f[4] = {0, 0, 0, 1};
    // This check also protects the buffer: ReadFloats is given j.size() as its count, so its own
    // length test cannot fail and a five-element array would run past f.
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return data_detail::ExpectFailure(st, expected, j);
    if (!data_detail::ReadFloats(j, f, j.size(), expected, st)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
  }
};

template <>
struct DataValue<Color32> : PlainDataValue<Color32> {
  static bool Read(const nlohmann::json& j, Color32& out, DataReadState& st) {
    const char* expected = "[r, g, b] or [r, g, b, a] in 0..255, or \"#RRGGBB(AA)\"";
    if (j.is_string()) {
      Color c;
      if (!Color::FromHex(j.get<std::string>(), c)) return st.Fail(std::string("expected ") + expected);
      out = Color32(c);
      return true;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return data_detail::ExpectFailure(st, expected, j);
    std::uint8_t b[4] = {0, 0, 0, 255};
    // The message from ReadInteger is replaced by one that shows the accepted forms, so [256, 0,
    // 0] reports the expected format and not just a number out of range.
    for (std::size_t i = 0; i < j.size(); ++i)
      if (!data_detail::ReadInteger(j[i], b[i], st)) return st.Fail(std::string("expected ") + expected);
    out = Color32(b[0], b[1], b[2], b[3]);
    return true;
  }
};

template <class E>
struct DataValue<E, std::enable_if_t<std::is_enum_v<E>>> : PlainDataValue<E> {
  static bool Read(const nlohmann::json& j, E& out, DataReadState& st) {
    const auto& table = EnumNames<E>::Table();
    // Builds the list of names only when called, which is on the failure paths.
    auto listed = [&] {
      std::string names;
      for (const auto& [name, value] : table) names += (names.empty() ? "" : ", ") + name;
      return names;
    };
    if (j.is_string()) {
      const std::string text = j.get<std::string>();
      // Names are compared exactly, including case.
      for (const auto& [name, value] : table)
        if (name == text) {
          out = value;
          return true;
        }
      if (table.empty()) return st.Fail("expected a number for " + Resources::TypeName(typeid(E)));
      return st.Fail("unknown name '" + text + "' (expected one of " + listed() + ")");
    }
    // Reading into the underlying type refuses numbers it cannot hold before they are cast to the
    // enum.
    std::underlying_type_t<E> raw{};
    if (!data_detail::ReadInteger(j, raw, st)) return false;
    // Once names are registered, a number must equal a listed value as well. With 1 and 2 in the
    // table, 3 is refused even if it would be a meaningful combination of flags. Without a table
    // any number that fits is taken.
    if (!table.empty()) {
      bool known = false;
      for (const auto& [name, value] : table) known = known || value == static_cast<E>(raw);
      if (!known) return st.Fail("value " + j.dump() + " is not one of " + listed());
    }
    out = static_cast<E>(raw);
    return true;
  }
};

template <class V>
struct DataValue<std::vector<V>> {
  using Element = DataValue<V>;
  using Staged = std::vector<typename Element::Staged>;
  static constexpr bool kHasRefs = Element::kHasRefs;

  static bool Read(const nlohmann::json& j, Staged& out, DataReadState& st) {
    if (!j.is_array()) return data_detail::ExpectFailure(st, "an array", j);
    // Elements collect here and reach out only when all of them are valid; the first bad one ends
    // the read.
    Staged staged;
    staged.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      const std::string index = data_detail::IndexKey(i);
      // The state is shared with the elements read before, so only warnings added from this
      // position on belong to element i and get its index. In nested arrays the inner level adds
      // "[1]" first and the outer then "[2]", which gives "[2][1]".
      std::size_t warningsBefore = st.warnings.size();
      typename Element::Staged value{};
      bool ok = Element::Read(j[i], value, st);
      for (std::size_t w = warningsBefore; w < st.warnings.size(); ++w)
        st.warnings[w].key = index + st.warnings[w].key;
      if (!ok) {
        st.error.key = index + st.error.key;
        return false;
      }
      staged.push_back(std::move(value));
    }
    out = std::move(staged);
    return true;
  }
  static void Resolve(Staged& staged, std::vector<V>& out, TemplateScope& scope, const std::string& key) {
    if constexpr (!kHasRefs) {
      out = std::move(staged);
    } else {
      // Clearing first makes every element start from its default, not from an old entry. A
      // reference that cannot be resolved stays in the list as an empty one, so the indices still
      // match the file.
      out.clear();
      out.resize(staged.size());
      for (std::size_t i = 0; i < staged.size(); ++i)
        Element::Resolve(staged[i], out[i], scope, key + data_detail::IndexKey(i));
    }
  }
  // Without references the loop is not compiled at all, which also matters for vector<bool>, whose
  // elements cannot bind to bool&.
  static void Remap(std::vector<V>& values, const CloneMap& map) {
    if constexpr (kHasRefs)
      for (V& v : values) Element::Remap(v, map);
  }
};

template <class R>
struct DataValue<std::shared_ptr<R>> : PlainDataValue<std::shared_ptr<R>> {
  // Null and an empty path both mean no resource and are silent. A path that does not load warns
  // and also gives none; only a value of another type is an error.
  static bool Read(const nlohmann::json& j, std::shared_ptr<R>& out, DataReadState& st) {
    out = nullptr;
    if (j.is_null()) return true;
    if (!j.is_string()) return data_detail::ExpectFailure(st, "a resource path", j);
    const std::string path = j.get<std::string>();
    if (path.empty()) return true;
    out = Resources::Load<R>(path);
    if (!out) st.Warn("no " + Resources::TypeName(typeid(R)) + " resource at '" + path + "'");
    return true;
  }
};

template <>
struct DataValue<Ref<GameObject>> {
  using Staged = data_detail::RefStaged<GameObject>;
  static constexpr bool kHasRefs = true;
  static bool Read(const nlohmann::json& j, Staged& out, DataReadState& st) { return data_detail::ReadRef(j, out, st); }
  // Without a path the staged direct object is used, which is empty for a null in the data or a
  // template that did not load.
  static void Resolve(Staged& staged, Ref<GameObject>& out, TemplateScope& scope, const std::string& key) {
    out = staged.hasPath ? Ref<GameObject>(scope.FindObject(staged.path, key)) : staged.direct;
  }
  static void Remap(Ref<GameObject>& ref, const CloneMap& map) { ref = map.Remap(ref); }
};

// is_base_of needs the complete type of C, so the component's header must be included wherever
// such a field is registered.
template <class C>
struct DataValue<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  using Staged = data_detail::RefStaged<C>;
  static constexpr bool kHasRefs = true;
  static bool Read(const nlohmann::json& j, Staged& out, DataReadState& st) { return data_detail::ReadRef(j, out, st); }
  static void Resolve(Staged& staged, Ref<C>& out, TemplateScope& scope, const std::string& key) {
    if (!staged.hasPath) {
      out = staged.direct;
      return;
    }
    // Cleared first, so that neither of the failures below leaves an earlier reference in the
    // field.
    out = nullptr;
    GameObject* object = scope.FindObject(staged.path, key);
    if (!object) return;
    out = object->GetComponent<C>();
    if (!out) scope.Error(key, "no " + Resources::TypeName(typeid(C)) + " on '" + staged.path + "'");
  }
  static void Remap(Ref<C>& ref, const CloneMap& map) { ref = map.Remap(ref); }
};

}  // namespace platform
