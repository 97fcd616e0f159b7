// libFuzzer target for the "date" header of the time server's answers (outside input): what
// reads as a date writes back to the same text and reads again as the same moment.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/web/http_date.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto moment = platform::ParseHttpDate(text)) {
    const std::string written = platform::FormatHttpDate(*moment);
    if (written != text) std::abort();
    auto again = platform::ParseHttpDate(written);
    if (!again || *again != *moment) std::abort();
  }
  return 0;
}
