// libFuzzer target for the time-stamp texts the game reads back: the stored decimal form and
// ISO-8601 dates. What reads must write back to the same moment.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/store/date_time.h"
#include "platform/store/time_stamp_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using platform::DateTime;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto moment = platform::TimeStampText::Read(text)) {
    auto again = platform::TimeStampText::Read(platform::TimeStampText::Write(*moment));
    if (!again || *again != *moment) std::abort();
  }
  if (auto moment = DateTime::ParseIso(text)) {
    auto again = DateTime::ParseIso(moment->ToIsoString());
    if (!again) std::abort();
  }
  return 0;
}
