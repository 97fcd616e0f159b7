#pragma once
// The camera service: the device's cameras, their permission, and a camera's live picture as a
// texture that follows the camera once a frame while it plays.
//
//   auto cam = std::make_unique<WebCamTexture>(WebCamTexture::Devices()[0].name, 320, 240, 24);
//   view->SetTexture(cam->Texture());
//   cam->Play();
//
// Capture devices (V4L2) read and convert on a thread of their own; the frame hook only swaps
// in the newest finished frame, so a slow or vanished device never holds up a frame. When the
// machine has no capture device, virtual cameras stand in (see CameraSettings).
#include <memory>
#include <string>
#include <vector>

#include "platform/camera/camera_settings.h"
#include "platform/camera/camera_source.h"

namespace platform {

class Engine;
class Texture2D;

struct WebCamDevice {
  std::string name;
  bool isFrontFacing = false;
  bool isVirtual = false;
  std::string path;  // /dev/videoN of a capture device
  int virtualIndex = 0;
};

// The desktop stand-in for the system's camera permission: the "camera" setting.
class CameraPermission {
 public:
  // Asks for the permission. On desktop the answer is the setting and comes at once.
  static void Request();
  static bool Granted();
  // The settings as read on first use (tests replace them).
  static const CameraSettings& Settings();
  static void SetSettings(const CameraSettings& settings);
  static void ReloadSettings();

 private:
  static inline bool requested = false;
};

class WebCamTexture {
 public:
  // The cameras, capture devices first (front-facing ones last), then the virtual cameras when
  // there is no capture device.
  static std::vector<WebCamDevice> Devices();

  // An empty name opens the first camera of the list.
  WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight, int requestedFPS);
  ~WebCamTexture();
  WebCamTexture(const WebCamTexture&) = delete;
  WebCamTexture& operator=(const WebCamTexture&) = delete;

  // Switching the device while playing restarts it on the new one.
  void SetDeviceName(const std::string& name);
  const std::string& DeviceName() const { return deviceName; }

  void Play();
  void Stop();
  bool IsPlaying() const { return playing; }

  // The live picture (a dark frame until the first one arrives); always the same texture.
  const std::shared_ptr<Texture2D>& Texture() const { return texture; }
  // Mirrors the picture left to right from now on (and the frame on show at once).
  void SetMirrored(bool value);
  bool Mirrored() const { return mirrored; }

  CameraStatus Status() const;
  // Whether a frame came in this frame, and how many came since Play.
  bool DidUpdateThisFrame() const { return updatedThisFrame; }
  int FramesReceived() const { return framesReceived; }
  int Width() const;
  int Height() const;

  // Takes the newest frame into the texture; the engine's frame hook calls this while playing.
  void Update();

 private:
  void Open();
  void Unhook();

  std::string deviceName;
  int requestedWidth, requestedHeight, requestedFPS;
  std::unique_ptr<CameraSource> source;
  std::shared_ptr<Texture2D> texture;
  CameraFrame frame;
  bool playing = false;
  bool mirrored = false;
  bool updatedThisFrame = false;
  int framesReceived = 0;
  CameraStatus lastStatus = CameraStatus::Stopped;
  Engine* hookEngine = nullptr;
  int hookId = 0;
};

}  // namespace platform
