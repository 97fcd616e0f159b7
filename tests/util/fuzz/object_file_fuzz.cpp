// libFuzzer target for the object-file reader: any bytes must give a clean answer without
// reading out of bounds, and a boolean array it accepts must survive our own write and read.
// Build and run with run_object_file_fuzz.sh (clang, ASan + UBSan).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "util/object_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using util::ObjectFile;
  using Kind = util::ObjectFileContent::Kind;
  const util::ObjectFileContent content = ObjectFile::Read(std::span<const std::uint8_t>(data, size));
  if (content.kind != Kind::BoolArray) {
    if (!content.values.empty() || content.description.empty()) std::abort();
    return 0;
  }
  auto again = ObjectFile::EncodeBoolArray(content.values);
  if (!again) std::abort();
  const util::ObjectFileContent back = ObjectFile::Read(*again);
  if (back.kind != Kind::BoolArray || back.values != content.values) std::abort();
  return 0;
}
