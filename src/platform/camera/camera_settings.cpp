/*
 * Builds the camera settings by laying files over the built-in defaults. Load runs Apply on the
 * same object, first for the resource and then for the override file, so the later file changes
 * only the keys it sets. A layer that is absent or fails its version check is skipped whole.
 */
#include "platform/camera/camera_settings.h"

#include "platform/core/log.h"
#include "platform/resources/data_reader.h"
#include "platform/resources/json_data.h"
#include "platform/resources/resources.h"
#include "platform/store/data_folder.h"

namespace platform {

void CameraSettings::Apply(const DataReader& data) {
  data.WarnUnknownKeys({"version", "camera", "virtualCameras", "virtualOnly", "readTimeout"});
  std::string permission;
  if (data.Read("camera", permission)) {
    if (permission == "allowed")
      permitted = true;
    else if (permission == "denied")
      permitted = false;
    else
      data.Error("camera", "expected \"allowed\" or \"denied\"; keeping the previous value");
  }
  // Read into a copy first, so that an out-of-range number, such as 5 cameras, never reaches the
  // field.
  int count = virtualCameras;
  if (data.Read("virtualCameras", count)) {
    if (count >= 0 && count <= kMaxVirtualCameras)
      virtualCameras = count;
    else
      data.Error("virtualCameras", "expected 0 to " + std::to_string(kMaxVirtualCameras) + "; keeping the previous value");
  }
  data.Read("virtualOnly", virtualOnly);
  float timeout = readTimeout;
  if (data.Read("readTimeout", timeout)) {
    if (timeout >= 0.2f && timeout <= 60.0f)
      readTimeout = timeout;
    else
      data.Error("readTimeout", "expected 0.2 to 60 seconds; keeping the previous value");
  }
}

CameraSettings CameraSettings::Load() {
  CameraSettings settings;
  if (auto data = Resources::Load<JsonData>(kResourcePath)) {
    DataReader reader(*data);
    if (reader.CheckVersion(kVersion)) settings.Apply(reader);
  }
  // Comes last so that it wins over the resource. Parsing happens here so that a syntax error is
  // logged with the file's full path and leaves the settings gathered so far in place.
  if (auto text = DataFolder::ReadText(kOverrideFile)) {
    nlohmann::json json;
    std::string reason;
    std::string file = (DataFolder::Root() / kOverrideFile).string();
    if (!DataReader::Parse(*text, json, reason)) {
      Log::Error(file + ": " + reason + "; ignored");
    } else {
      DataReader reader(json, file);
      if (reader.CheckVersion(kVersion)) settings.Apply(reader);
    }
  }
  return settings;
}

}  // namespace platform
