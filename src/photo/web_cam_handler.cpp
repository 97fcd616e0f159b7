/*
 * Opens the camera, plays and stops it with the view, and crops its picture to the view's shape.
 * Start creates wct once the permission is held; until then the enable and disable handlers find
 * no camera and do nothing. CurrentProblem turns resultString, devices and the camera's status
 * into one answer for the view.
 */
#include "photo/web_cam_handler.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/ui_texture.h"

namespace photo {

using platform::CameraPermission;
using platform::CameraStatus;
using platform::WebCamTexture;

namespace {
constexpr int kFramesPerSecond = 24;
}

void WebCamHandler::Awake() {
  Instance = this;
  texture = GetComponent<platform::UITexture>();
}

void WebCamHandler::OnDestroy() {
  if (wct) wct->Stop();
  if (Instance.Get() == this) Instance = nullptr;
}

void WebCamHandler::OnEnable() {
  if (!disableOnStart) StartWebCam();
}

void WebCamHandler::OnDisable() {
  if (!disableOnStart) StopWebCam();
}

void WebCamHandler::Start() {
  if (!disableOnStart) StartWebCam();
  CameraPermission::Request();
  if (CameraPermission::Granted()) {
    if (!disableOnStart) {
      devices = WebCamTexture::Devices();
      if (devices.empty()) platform::Log::Warning("WebCamHandler: the device has no camera");
      wct = std::make_unique<WebCamTexture>(deviceName, requestWidth, requestHeight, kFramesPerSecond);
      if (texture) texture->SetTexture(wct->Texture());
      wct->Play();
    }
    resultString = kNoProblems;
  } else {
    resultString = kNoPermission;
  }
}

void WebCamHandler::StartWebCam() {
  if (wct && !wct->IsPlaying()) wct->Play();
}

void WebCamHandler::StopWebCam() {
  if (wct && wct->IsPlaying()) wct->Stop();
}

void WebCamHandler::SwitchModeCamera() {
  if (devices.size() < 2 || !wct) return;
  wct->Stop();
  // frontCamera still holds the side being left: when it is false, devices[1] is picked, then the
  // flag turns true and the picture is mirrored.
  wct->SetDeviceName(frontCamera ? devices[0].name : devices[1].name);
  frontCamera = !frontCamera;
  wct->SetMirrored(frontCamera);
  wct->Play();
}

WebCamHandler::Problem WebCamHandler::CurrentProblem() const {
  if (resultString == kNoPermission) return Problem::NoPermission;
  // An empty resultString means Start has not finished yet, so a missing camera is no problem so
  // far.
  if (!wct) return resultString.empty() ? Problem::None : Problem::NoCamera;
  if (devices.empty()) return Problem::NoCamera;
  switch (wct->Status()) {
    case CameraStatus::NotFound: return Problem::NoCamera;
    case CameraStatus::Lost: return Problem::CameraLost;
    case CameraStatus::Stalled: return Problem::CameraStalled;
    case CameraStatus::FormatRefused: return Problem::FormatRefused;
    default: return Problem::None;
  }
}

void WebCamHandler::LateUpdate() { FitPicture(); }

void WebCamHandler::FitPicture() {
  if (!texture || !wct) return;
  const auto& t = wct->Texture();
  const float vw = texture->Width(), vh = texture->Height();
  // A view without height would make the division for va fail.
  if (!t || t->Empty() || vw <= 0.0f || vh <= 0.0f) return;
  const float ta = static_cast<float>(t->Width()) / t->Height(), va = vw / vh;
  platform::Rect uv{0, 0, 1, 1};
  // A 320x240 picture in a square view has ta 1.33 and va 1: the width becomes 0.75 and x 0.125,
  // cutting an eighth off each side.
  if (ta > va) {
    uv.width = va / ta;
    uv.x = (1.0f - uv.width) / 2.0f;
  } else {
    uv.height = ta / va;
    uv.y = (1.0f - uv.height) / 2.0f;
  }
  texture->SetUvRect(uv);
}

}  // namespace photo
