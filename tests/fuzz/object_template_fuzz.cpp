// libFuzzer target for object templates: any document builds a tree or is refused with an
// error line; deep nesting, wrong types and unknown components never crash the builder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/resources/data_reader.h"
#include "platform/resources/object_template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (platform::Log::SetConsole(false), true);
  (void)quiet;
  nlohmann::json document;
  std::string reason;
  if (!platform::DataReader::Parse(std::string(reinterpret_cast<const char*>(data), size), document, reason))
    return 0;
  platform::Engine engine;  // the templates end with their world
  platform::ObjectTemplate::Build(document, "fuzz.prefab.json", "Fuzz");
  return 0;
}
