#pragma once
// Parsing an enumeration value from its name, as names are kept in the preference store
// ("QuizMode" = "Auto") and in data files.
//
// The names of an enumeration E come from, in this order:
//   1. a function found by argument-dependent lookup, declared beside the enum (a friend when
//      it is nested in a class):
//          std::span<const util::EnumName<E>> EnumNames(E);
//   2. the table registered with platform::RegisterEnumNames<E> (the data reader's names).
#include <cctype>
#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/resources/data_value.h"

namespace util {

template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

class EnumOperations {
 public:
  // The value whose name equals value ignoring letter case; a decimal number ("110", "-1")
  // gives the value with that number. Spaces around the text are ignored. Nothing (nullopt)
  // when no name matches, or when the number is not one of the enumeration's values, so a
  // corrupt store can never produce a value the game has no case for.
  template <class E>
  static std::optional<E> ParseEnum(std::string_view value) {
    static_assert(std::is_enum_v<E>);
    if constexpr (requires(E e) { EnumNames(e); }) {
      return ParseEnum<E>(value, std::span<const EnumName<E>>(EnumNames(E{})));
    } else {
      std::vector<EnumName<E>> names;
      for (const auto& [name, v] : platform::EnumNames<E>::Table()) names.push_back({name, v});
      return ParseEnum<E>(value, std::span<const EnumName<E>>(names));
    }
  }

  // The same against an explicit name table.
  template <class E>
  static std::optional<E> ParseEnum(std::string_view value, std::span<const EnumName<E>> names) {
    static_assert(std::is_enum_v<E>);
    const std::string_view text = Trim(value);
    for (const auto& entry : names)
      if (SameIgnoringCase(entry.name, text)) return entry.value;
    long long number = 0;
    if (!ParseDecimal(text, number)) return std::nullopt;
    for (const auto& entry : names)
      if (static_cast<long long>(static_cast<std::underlying_type_t<E>>(entry.value)) == number) return entry.value;
    return std::nullopt;
  }

  // The name of a value, or "" when the table has none for it.
  template <class E>
  static std::string_view NameOf(E value, std::span<const EnumName<E>> names) {
    for (const auto& entry : names)
      if (entry.value == value) return entry.name;
    return {};
  }

 private:
  static std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
  }
  static bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    return true;
  }
  // Optional sign, then decimal digits only.
  static bool ParseDecimal(std::string_view text, long long& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
  }
};

}  // namespace util
