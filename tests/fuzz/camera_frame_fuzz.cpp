// libFuzzer target for camera frames, which come from a device we do not control: the first
// byte picks the format (YUYV, RGB24 or Motion-JPEG), the next four the size and stride; the
// rest is the frame. A conversion gives a whole frame of the asked size, or refuses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/camera/pixel_convert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  const int format = data[0] % 3;
  const int width = 1 + data[1] % 64, height = 1 + data[2] % 64, stride = data[3];
  const bool mirrored = data[4] & 1;
  std::span<const std::uint8_t> frame(data + 5, size - 5);
  platform::CameraFrame out;
  std::string reason;
  bool ok = false;
  if (format == 0)
    ok = platform::ConvertYuyv(frame, width, height, stride, mirrored, out);
  else if (format == 1)
    ok = platform::ConvertRgb24(frame, width, height, stride, mirrored, out);
  else
    ok = platform::DecodeMjpeg(frame, mirrored, out, reason);
  if (!ok) return 0;
  if (out.width <= 0 || out.height <= 0 ||
      out.pixels.size() != static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height))
    std::abort();
  if (format != 2 && (out.width != width || out.height != height)) std::abort();
  return 0;
}
