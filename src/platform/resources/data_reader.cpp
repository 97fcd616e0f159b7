/*
 * Parses JSON text and reads the result through small views that know their file and key, so a
 * message can name the exact place. Parse comes first and turns parser exceptions into a false
 * result with a reason; a DataReader is then built on the value, and Child and Element step down
 * into it. Derived readers share one error counter with the reader they came from. CheckVersion
 * and WarnUnknownKeys check an object's keys and log through Report.
 */
#include "platform/resources/data_reader.h"

#include <algorithm>

#include "platform/core/log.h"

namespace platform {
namespace {
// Stands in for absent values. It is static because readers keep its address.
const nlohmann::json& Null() {
  static const nlohmann::json null;
  return null;
}

// Deepest nesting of arrays and objects in JSON text (strings skipped). The parser itself
// copes with any depth, but printing and walking the result recurse.
std::size_t NestingDepth(const std::string& text) {
  std::size_t depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and brackets inside it stay uncounted.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Raised before comparing, so [[1],[2]] gives 2.
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Surplus closing brackets are ignored, as the unsigned depth would wrap below zero; the
      // parser rejects such text later.
      --depth;
    }
  }
  return deepest;
}
}  // namespace

// Only the address of value is kept, so it must outlive this reader and those derived from it.
DataReader::DataReader(const nlohmann::json& value, std::string file, std::string key)
    : DataReader(&value, std::move(file), std::move(key), std::make_shared<int>(0)) {}

bool DataReader::Has(std::string_view name) const {
  return value->is_object() && value->contains(name);
}

DataReader DataReader::Child(std::string_view name) const {
  const nlohmann::json* child = &Null();
  // A missing name, or a value that is no object, yields a reader on null instead of a failure, so
  // lookups can be chained without checks.
  if (value->is_object())
    if (auto it = value->find(name); it != value->end()) child = &*it;
  return DataReader(child, file, KeyOf(name), errors);
}

DataReader DataReader::Element(std::size_t index) const {
  // The bounds check is required, since indexing a const array past its end is undefined.
  const nlohmann::json* child = value->is_array() && index < value->size() ? &(*value)[index] : &Null();
  return DataReader(child, file, key + data_detail::IndexKey(index), errors);
}

std::string DataReader::KeyOf(std::string_view name) const {
  // Key "Body" and name "speed" give "Body.speed"; at the root it is just "speed".
  return key.empty() ? std::string(name) : key + "." + std::string(name);
}

void DataReader::Report(bool error, const std::string& fullKey, std::string_view reason) const {
  std::string line = file + ": " + (fullKey.empty() ? std::string() : fullKey + ": ") + std::string(reason);
  if (error) {
    // The counter is shared, so an error in a child also shows in its parent. Warnings are not
    // counted.
    ++*errors;
    Log::Error(line);
  } else {
    Log::Warning(line);
  }
}

void DataReader::Error(std::string_view name, std::string_view reason) const { Report(true, KeyOf(name), reason); }

void DataReader::Warning(std::string_view name, std::string_view reason) const { Report(false, KeyOf(name), reason); }

bool DataReader::CheckVersion(int newest) const {
  if (!value->is_object()) {
    // Uses Report directly because the fault lies with this value, and Error would append a name
    // to the key.
    Report(true, key, "expected an object");
    return false;
  }
  if (!Has("version")) {
    Error("version", "missing");
    return false;
  }
  // Indexing a const object requires the key to exist, which the Has check above ensures.
  const nlohmann::json& v = (*value)["version"];
  if (!v.is_number_integer()) {
    Error("version", "expected an integer");
    return false;
  }
  // Compared as long long, because 4294967297 cut down to an int would become 1 and pass.
  const long long version = v.get<long long>();
  if (version < 1 || version > newest) {
    Error("version", "version " + std::to_string(version) + " is not supported (newest is " +
                         std::to_string(newest) + ")");
    return false;
  }
  return true;
}

void DataReader::WarnUnknownKeys(std::initializer_list<std::string_view> known) const {
  if (!value->is_object()) return;
  for (auto it = value->begin(); it != value->end(); ++it)
    if (std::find(known.begin(), known.end(), it.key()) == known.end()) Warning(it.key(), "unknown key");
}

bool DataReader::Parse(const std::string& text, nlohmann::json& out, std::string& reason) {
  // Checked before parsing, so no overly deep value is ever built. Exactly kMaxNesting levels are
  // still accepted.
  if (NestingDepth(text) > kMaxNesting) {
    reason = "malformed JSON (nested deeper than " + std::to_string(kMaxNesting) + " levels)";
    out = nlohmann::json();
    return false;
  }
  // The parser reports by exception; it stays inside this function.
  try {
    out = nlohmann::json::parse(text);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    reason = std::string("malformed JSON (") + e.what() + ")";
    return false;
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double (1e400) is out_of_range, not a parse error.
    reason = std::string("malformed JSON (") + e.what() + ")";
    out = nlohmann::json();
    return false;
  }
}

}  // namespace platform
