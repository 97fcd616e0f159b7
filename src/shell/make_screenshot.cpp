/*
 * Reads the current frame from the display, encodes it as JPEG and hands the bytes to the data
 * folder, whose result it returns.
 */
#include "shell/make_screenshot.h"

#include <string>

#include "platform/core/log.h"
#include "platform/render/display.h"
#include "platform/resources/texture2d.h"
#include "platform/store/data_folder.h"

namespace shell {

bool WriteScreenJpeg(std::string_view dataFileName, int quality) {
  platform::Display* display = platform::Display::Current();
  if (!display) {
    platform::Log::Warning("Make: no screen to read; \"" + std::string(dataFileName) + "\" is not written");
    return false;
  }
  std::unique_ptr<platform::Texture2D> frame = display->ReadPixels();
  // A missing frame becomes an empty byte list, so one check covers both a failed read and a
  // failed encoding.
  std::vector<std::uint8_t> bytes = frame ? frame->EncodeToJPG(quality) : std::vector<std::uint8_t>{};
  if (bytes.empty()) {
    platform::Log::Warning("Make: the screen could not be read; \"" + std::string(dataFileName) + "\" is not written");
    return false;
  }
  return platform::DataFolder::WriteBytes(dataFileName, bytes);
}

}  // namespace shell
