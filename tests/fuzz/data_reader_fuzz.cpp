// libFuzzer target for the JSON data reader: any text either parses or gives a reason, and
// every typed read of every key of what parses logs and keeps its default, never throws.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/resources/data_reader.h"

namespace {

void ReadEverything(const platform::DataReader& reader, int depth) {
  using namespace platform;
  const nlohmann::json& value = reader.Value();
  reader.CheckVersion(3);
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      const std::string& key = it.key();
      reader.Get<int>(key, 0);
      reader.Get<long long>(key, 0);
      reader.Get<unsigned>(key, 0);
      reader.Get<float>(key, 0.0f);
      reader.Get<bool>(key, false);
      reader.Get<std::string>(key, "");
      reader.Get<Vector3>(key, Vector3());
      reader.Get<Quaternion>(key, Quaternion::Identity());
      reader.Get<Color>(key, Color());
      if (depth < 8) ReadEverything(reader.Child(key), depth + 1);
    }
  } else if (value.is_array() && depth < 8) {
    for (std::size_t i = 0; i < reader.Size() && i < 64; ++i) ReadEverything(reader.Element(i), depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (platform::Log::SetConsole(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  nlohmann::json json;
  std::string reason;
  if (!platform::DataReader::Parse(text, json, reason)) {
    if (reason.empty()) std::abort();
    return 0;
  }
  ReadEverything(platform::DataReader(json, "fuzz.json"), 0);
  return 0;
}
