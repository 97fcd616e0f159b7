// libFuzzer target for picture decoding (PNG, JPEG and whatever else the bytes claim to be):
// a picture within the size limits, or a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/resources/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::Image image;
  std::string reason;
  if (!platform::ImageCodec::TryDecode(std::span<const std::uint8_t>(data, size), image, reason)) {
    if (reason.empty()) std::abort();
    return 0;
  }
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    std::abort();
  return 0;
}
