#pragma once
// The picture of a saved design: the frame drawn so far, read back from the screen and written
// to the data folder as JPEG. Call it at the end of a frame, after drawing and before the frame
// is shown.
#include <string_view>

namespace shell {

// quality 1..100. False (logged) when there is no screen to read or the file cannot be written.
bool WriteScreenJpeg(std::string_view dataFileName, int quality);

}  // namespace shell
