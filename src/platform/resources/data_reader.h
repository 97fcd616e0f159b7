#pragma once
// Typed reading of configured data with defaults and errors that name the file, the key and
// the reason: "assets/Shop.json: items[2].price: expected an integer, got a string".
// A missing key keeps the default silently (unless required); a present key of the wrong type
// keeps the default and logs an error. Children of missing keys read as null, so a chain of
// Child() calls never fails; every Get() on it gives its default.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/resources/data_value.h"
#include "platform/resources/json_data.h"

namespace platform {

class DataReader {
 public:
  DataReader(const nlohmann::json& value, std::string file, std::string key = {});
  explicit DataReader(const JsonData& data) : DataReader(data.json, data.file) {}

  const nlohmann::json& Value() const { return *value; }
  const std::string& File() const { return file; }
  // Where this value sits in the file ("" for the top, "root.children[2]").
  const std::string& Key() const { return key; }
  bool IsNull() const { return value->is_null(); }
  bool Has(std::string_view name) const;

  // Reads the key into out; false when missing (an error when required) or invalid (an
  // error; out keeps its value).
  template <class V>
  bool Read(std::string_view name, V& out, bool required = false) const {
    if (!Has(name)) {
      if (required) Error(name, "missing");
      return false;
    }
    return ReadJson((*value)[std::string(name)], KeyOf(name), out);
  }
  template <class V>
  V Get(std::string_view name, V fallback) const {
    Read(name, fallback);
    return fallback;
  }
  std::string Get(std::string_view name, const char* fallback) const { return Get<std::string>(name, fallback); }
  // The value of this reader itself (an array element, say).
  template <class V>
  bool ReadValue(V& out) const {
    return ReadJson(*value, key, out);
  }

  DataReader Child(std::string_view name) const;
  DataReader Element(std::size_t index) const;
  // Elements of an array (0 for anything else).
  std::size_t Size() const { return value->is_array() ? value->size() : 0; }

  // The file's "version" must be an integer from 1 to newest; otherwise an error and false.
  bool CheckVersion(int newest) const;
  // Warns about keys of this object that are none of the known ones (typos in data).
  void WarnUnknownKeys(std::initializer_list<std::string_view> known) const;

  std::string KeyOf(std::string_view name) const;
  void Error(std::string_view name, std::string_view reason) const;
  void Warning(std::string_view name, std::string_view reason) const;
  // Errors logged through this reader and every reader derived from it.
  int ErrorCount() const { return *errors; }

  // Parses JSON text; false with the parser's reason (line and column) on malformed input,
  // numbers beyond a double and arrays or objects nested deeper than kMaxNesting.
  static constexpr std::size_t kMaxNesting = 512;
  static bool Parse(const std::string& text, nlohmann::json& out, std::string& reason);

 private:
  DataReader(const nlohmann::json* value, std::string file, std::string key, std::shared_ptr<int> errors)
      : value(value), file(std::move(file)), key(std::move(key)), errors(std::move(errors)) {}

  template <class V>
  bool ReadJson(const nlohmann::json& j, const std::string& at, V& out) const {
    static_assert(!DataValue<V>::kHasRefs, "object references are read by object templates");
    DataReadState state;
    typename DataValue<V>::Staged staged{};
    bool ok = DataValue<V>::Read(j, staged, state);
    for (const DataIssue& w : state.warnings) Report(false, at + w.key, w.reason);
    if (!ok) {
      Report(true, at + state.error.key, state.error.reason);
      return false;
    }
    out = std::move(staged);
    return true;
  }
  void Report(bool error, const std::string& fullKey, std::string_view reason) const;

  const nlohmann::json* value;
  std::string file;
  std::string key;
  std::shared_ptr<int> errors;
};

}  // namespace platform
