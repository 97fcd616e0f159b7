#pragma once
// The value types of the preference store and the maps it keeps them in.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace platform {

enum class PrefType { None, Int, Float, String };

// One stored value; the alternative's index matches PrefType minus one.
using PrefValue = std::variant<int, float, std::string>;

// Lets the maps be searched with a string_view, without building a string per read.
struct PrefKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;
// Changes waiting for the end of the frame: a value to write, or nullopt to delete the key.
using PrefChanges = std::unordered_map<std::string, std::optional<PrefValue>, PrefKeyHash, std::equal_to<>>;

inline PrefType TypeOf(const PrefValue& value) { return static_cast<PrefType>(value.index() + 1); }

// "int", "float", "string"; "" for None.
inline const char* PrefTypeName(PrefType type) {
  switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
    default: return "";
  }
}

}  // namespace platform
