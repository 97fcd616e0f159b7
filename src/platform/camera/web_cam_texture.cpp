/*
 * Lists the cameras, holds the permission answer and keeps a texture supplied with the chosen
 * camera's frames. Play opens a source if there is none, starts it and hooks Update to the start
 * of engine frames; Update moves a new frame into the texture and logs changes to a failing
 * status. Stop removes the hook and halts the source but keeps it for the next Play, while a
 * change of device drops it. Camera settings live in one slot shared by the whole program and are
 * loaded on first use.
 */
#include "platform/camera/web_cam_texture.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/resources/image_codec.h"
#include "platform/resources/texture2d.h"

namespace platform {

namespace {

// An empty slot means "not loaded yet". Being local to the function, it is created on the first
// call, whatever the order in which other statics are set up.
std::optional<CameraSettings>& SettingsSlot() {
  static std::optional<CameraSettings> slot;
  return slot;
}

// Capture devices under /dev that answer as streaming video capture, by name.
std::vector<WebCamDevice> CaptureDevices() {
  std::vector<WebCamDevice> out;
  // With an error code, a /dev that cannot be opened gives an empty loop instead of an exception.
  std::error_code ec;
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator("/dev", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("video", 0) == 0) paths.push_back(entry.path().string());
  }
  // Directory order is unspecified, and the first entry is what an empty device name opens. The
  // sort is by text, so video10 comes before video2.
  std::sort(paths.begin(), paths.end());
  for (const std::string& path : paths) {
    int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
    if (fd < 0) continue;
    v4l2_capability cap{};
    bool capture = ::ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0;
    ::close(fd);
    // `capabilities` describes the whole device and `device_caps` just this node. One camera can
    // own several nodes, and those that do not capture video are dropped by this choice.
    std::uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    if (!capture || !(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING)) continue;
    WebCamDevice d;
    d.name = reinterpret_cast<const char*>(cap.card);
    d.path = path;
    // Two devices of the same make get told apart by their node.
    for (const WebCamDevice& other : out)
      if (other.name == d.name) d.name += " (" + path + ")";
    out.push_back(std::move(d));
  }
  return out;
}

}  // namespace

// ---- permission ----

const CameraSettings& CameraPermission::Settings() {
  // The returned reference points into the slot, so it must not be kept across ReloadSettings,
  // which destroys the value.
  auto& slot = SettingsSlot();
  if (!slot) slot = CameraSettings::Load();
  return *slot;
}

void CameraPermission::SetSettings(const CameraSettings& settings) { SettingsSlot() = settings; }
void CameraPermission::ReloadSettings() {
  SettingsSlot().reset();
  // Granted turns false again until the next Request, even if the reloaded setting permits the
  // camera.
  requested = false;
}

void CameraPermission::Request() {
  if (!requested) Log::Info(std::string("Camera permission: ") + (Settings().permitted ? "granted" : "denied"));
  requested = true;
}

bool CameraPermission::Granted() { return requested && Settings().permitted; }

// ---- devices ----

std::vector<WebCamDevice> WebCamTexture::Devices() {
  const CameraSettings& settings = CameraPermission::Settings();
  std::vector<WebCamDevice> devices;
  // Virtual cameras are added only when this list stays empty, so virtualOnly works by skipping
  // the search.
  if (!settings.virtualOnly) devices = CaptureDevices();
  if (devices.empty()) {
    for (int i = 0; i < settings.virtualCameras; ++i) {
      WebCamDevice d;
      d.name = "Virtual camera " + std::to_string(i + 1);
      d.isVirtual = true;
      d.virtualIndex = i;
      d.isFrontFacing = i == 1;
      devices.push_back(std::move(d));
    }
  }
  return devices;
}

// ---- the live texture ----

WebCamTexture::WebCamTexture(std::string name, int width, int height, int fps)
    : deviceName(std::move(name)),
      requestedWidth(std::clamp(width, 16, 1920)),
      requestedHeight(std::clamp(height, 16, 1080)),
      requestedFPS(std::clamp(fps, 1, 60)),
      texture(std::make_shared<Texture2D>(requestedWidth, requestedHeight)) {
  // The texture was built from the clamped sizes, which relies on those members being declared
  // before it in the class.
  texture->name = "WebCamTexture";
  texture->wrapMode = TextureWrapMode::Clamp;
  texture->Fill(Color32(24, 20, 32, 255));
  texture->Apply();
}

WebCamTexture::~WebCamTexture() {
  // The hook captures `this`, so it has to be gone before the object is.
  Unhook();
  if (source) source->Stop();
}

void WebCamTexture::Unhook() {
  // The stored engine is followed only if it is still the current one; otherwise it may no longer
  // exist, and the hook is simply forgotten.
  if (hookId && hookEngine && Engine::Current() == hookEngine) hookEngine->RemoveHook(hookId);
  hookId = 0;
  hookEngine = nullptr;
}

void WebCamTexture::Open() {
  source.reset();
  std::vector<WebCamDevice> devices = Devices();
  const WebCamDevice* chosen = nullptr;
  for (const WebCamDevice& d : devices)
    if (d.name == deviceName) chosen = &d;
  // Only an empty name falls back to the first camera. A name that matches nothing leaves `source`
  // null, which Status reports as NotFound while playing.
  if (!chosen && deviceName.empty() && !devices.empty()) chosen = &devices.front();
  if (!chosen) {
    Log::Warning("WebCamTexture: no camera named \"" + deviceName + "\"");
    return;
  }
  if (chosen->isVirtual)
    source = MakeVirtualCamera(chosen->virtualIndex);
  else
    source = MakeV4l2Camera(chosen->path, CameraPermission::Settings().readTimeout);
  // A new source knows nothing of a SetMirrored call made before it was opened.
  source->mirrored = mirrored;
}

void WebCamTexture::SetDeviceName(const std::string& name) {
  if (name == deviceName) return;
  // Read before Stop, which clears the flag.
  const bool was = playing;
  Stop();
  deviceName = name;
  source.reset();
  if (was) Play();
}

void WebCamTexture::Play() {
  if (playing) return;
  if (!source) Open();
  // Set even when no camera was found, so finding one takes a Stop and another Play.
  playing = true;
  framesReceived = 0;
  if (source) source->Start(requestedWidth, requestedHeight, requestedFPS);
  // Without a current engine no hook is made, and the texture changes only if the owner calls
  // Update itself.
  if (!hookId) {
    if (Engine* engine = Engine::Current()) {
      hookEngine = engine;
      hookId = engine->AddHook(EnginePhase::FrameStart, [this] { Update(); });
    }
  }
}

void WebCamTexture::Stop() {
  if (!playing) return;
  playing = false;
  updatedThisFrame = false;
  Unhook();
  if (source) source->Stop();
}

CameraStatus WebCamTexture::Status() const {
  if (!source) return playing ? CameraStatus::NotFound : CameraStatus::Stopped;
  return source->Status();
}

int WebCamTexture::Width() const { return texture->Width(); }
int WebCamTexture::Height() const { return texture->Height(); }

void WebCamTexture::SetMirrored(bool value) {
  // The picture on show is flipped below, so acting on an unchanged value would turn it the wrong
  // way round.
  if (value == mirrored) return;
  mirrored = value;
  if (source) source->mirrored = value;
  // The frame on show turns at once rather than with the next one.
  Image image{texture->Width(), texture->Height(), texture->GetPixels32()};
  CameraFrame shown{image.width, image.height, std::move(image.pixels)};
  MirrorFrame(shown);
  texture->Assign(Image{shown.width, shown.height, std::move(shown.pixels)});
}

void WebCamTexture::Update() {
  updatedThisFrame = false;
  if (!playing || !source) return;
  if (source->TakeFrame(frame, Time::unscaledTimeExact)) {
    // The texture takes the frame's buffer over.
    if (texture->Assign(Image{frame.width, frame.height, std::move(frame.pixels)})) {
      updatedThisFrame = true;
      ++framesReceived;
    }
    // A moved-from vector has unspecified contents; clearing it leaves `frame` in a known state,
    // also when Assign returned false.
    frame.pixels.clear();
  }
  CameraStatus now = source->Status();
  // Comparing with the last status gives one warning per change instead of one per frame.
  if (now != lastStatus) {
    if (now == CameraStatus::Lost || now == CameraStatus::Stalled || now == CameraStatus::FormatRefused ||
        now == CameraStatus::NotFound)
      Log::Warning("WebCamTexture \"" + deviceName + "\": " + CameraStatusName(now));
    lastStatus = now;
  }
}

}  // namespace platform
