#pragma once
// The camera's settings: whether the player allows the camera (the desktop stand-in for the
// system's permission; allowed unless a settings file says "camera": "denied"), how many
// virtual cameras stand in when the machine has no capture device, and how long a read may
// take before the camera counts as stalled.
//
// Read in layers: the built-in defaults below, then assets/Data/camera.json, then "camera.json"
// in the data folder. A malformed value is logged with the file and the key and keeps the layer
// beneath.
#include <string>

namespace platform {

class DataReader;

struct CameraSettings {
  static constexpr int kVersion = 1;
  static constexpr const char* kResourcePath = "Data/camera";
  static constexpr const char* kOverrideFile = "camera.json";
  static constexpr int kMaxVirtualCameras = 4;

  bool permitted = true;
  // Virtual cameras offered when no capture device exists (0 = none: "no camera").
  int virtualCameras = 1;
  // Use the virtual cameras even when capture devices exist (tests, demonstrations).
  bool virtualOnly = false;
  // Seconds a capture device may go without a frame before the view says it stalled.
  float readTimeout = 3.0f;

  void Apply(const DataReader& data);
  static CameraSettings Load();
};

}  // namespace platform
