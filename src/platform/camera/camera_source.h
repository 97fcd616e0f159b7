#pragma once
// Where a camera's frames come from: a capture device, or the virtual camera. A source is
// started and stopped on the main thread; a capture device reads and converts on a thread of
// its own and hands finished frames over, so nothing here waits on the device.
#include <atomic>
#include <memory>
#include <string>

#include "platform/camera/pixel_convert.h"

namespace platform {

enum class CameraStatus {
  Stopped,
  Starting,
  Playing,
  NotFound,       // the device is not there (or went away before it opened)
  FormatRefused,  // the device offers no picture format we can read at any size
  Lost,           // the device went away while it was open
  Stalled,        // no frame for longer than the read timeout
};
const char* CameraStatusName(CameraStatus status);

class CameraSource {
 public:
  virtual ~CameraSource() = default;
  // Asks for width x height at fps frames a second (the device may give another size).
  virtual void Start(int width, int height, int fps) = 0;
  virtual void Stop() = 0;
  // Main thread, once a frame: moves a frame newer than the last one taken into out (its
  // buffer may be swapped in). now is the engine's unscaled time.
  virtual bool TakeFrame(CameraFrame& out, double now) = 0;
  virtual CameraStatus Status() const = 0;
  // Why the status is what it is (a device error), for the log.
  virtual std::string Reason() const { return {}; }

  // Frames taken from now on are mirrored left to right.
  std::atomic<bool> mirrored{false};
};

// A generated scene that moves with time: sky, hills, a sun and a bouncing ball; the second
// virtual camera shows a face that looks around. Frames follow the engine's clock, so a
// stepped run sees the same frames every time.
std::unique_ptr<CameraSource> MakeVirtualCamera(int index);
// A V4L2 capture device by its path (/dev/videoN).
std::unique_ptr<CameraSource> MakeV4l2Camera(const std::string& path, float readTimeout);

}  // namespace platform
