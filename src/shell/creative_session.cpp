#include "shell/creative_session.h"

#include <any>
#include <cmath>

#include "board/segmenting.h"
#include "board/sequins_controller.h"
#include "economy/achievement_progress.h"
#include "painter/picture_manager.h"
#include "painter/set_painter_settings.h"
#include "photo/web_cam_handler.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/display.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_texture.h"
#include "services/ads_manager.h"
#include "shell/game.h"

namespace shell {

using board::Segmenting;
using board::SequinsController;
using painter::PictureManager;
using painter::SetPainterSettings;
using photo::WebCamHandler;

platform::Color CreativeSession::PaletteColor(std::size_t index) const {
  if (index < game.colors.size()) return game.colors[index];
  platform::Log::Warning("Game: no board colour " + std::to_string(index) + " configured; using white");
  return platform::Color::White();
}

void CreativeSession::SetBoardSide(const std::shared_ptr<platform::Texture2D>& texture, int side,
                                   std::size_t colorIndex) const {
  if (Segmenting* board = platform::Require(Segmenting::I, "Game: the board (Segmenting) to dress"))
    board->SetTexture(texture, side, PaletteColor(colorIndex));
}

// ---- painter ----

int CreativeSession::BrushSizeFor(float v) {
  if (!std::isfinite(v)) v = 0.0f;
  v = std::fmax(0.0f, std::fmin(1.0f, v));
  return static_cast<int>(std::trunc(static_cast<float>(kBrushSpan) * v)) + kMinBrush;
}

void CreativeSession::SetBrushColor(platform::Color color) {
  if (SetPainterSettings* s = SetPainterSettings::I.Get()) s->SetColor(color);
}

void CreativeSession::SetCanvas(const std::shared_ptr<platform::Texture2D>& canvas) {
  if (SetPainterSettings* s = SetPainterSettings::I.Get()) s->Send("SetBaseTex", canvas);
  if (game.paintView) game.paintView->SetTexture(canvas);
  // The manager's clear button clears the canvas being painted.
  if (PictureManager* m = PictureManager::Instance.Get()) m->drawTexture = canvas;
}

void CreativeSession::OpenPainterMenu() {
  // The painting screen takes the screen from the mode lists.
  SetShown(game.menuObjs, false);
  ShowPainter(true);
  SetBrushColor(PaletteColor(kFirstBrushColor));
  game.menuState = Game::MenuState::Painter;
}

void CreativeSession::ShowPainter(bool show) {
  if (!show) {
    if (SequinsController* sc = SequinsController::I.Get()) {
      sc->SetEnabled(true);
      sc->RotateAllDown();
    }
    return;
  }
  PainterOn();
  game.paintSide = Game::PaintSide::First;
  game.rotate = false;
  game.menuState = Game::MenuState::Painter;
  SetBrushColor(PaletteColor(kFirstBrushColor));
  // The side the board shows while painting takes the canvas itself, so every stroke shows on
  // the sequins as it is made (an empty canvas shows the plain colour); the other is plain.
  SetBoardSide(game.paintTexture, 1, kPaintBoardColor);
  SetBoardSide(nullptr, 0, kPaintBoardColor);
  if (SequinsController* sc = SequinsController::I.Get()) sc->SetEnabled(false);
  SetCanvas(game.paintTexture);
  SetBrushSize();
  BoardPoses::ChangePattern();
}

void CreativeSession::PainterOn() {
  SetShown(game.painterScr, true);
  // A finished painting hid the tools; every visit starts with them.
  SetShown(game.paintMenuObjs, true);
}

void CreativeSession::PainterOff() { SetShown(game.painterScr, false); }

void CreativeSession::SetBrushSize() {
  const float value = game.widthSlider ? game.widthSlider->Value() : 0.0f;
  if (SetPainterSettings* s = SetPainterSettings::I.Get()) s->Send("SetBrushSize", BrushSizeFor(value));
}

void CreativeSession::SetPaintTexture() {
  if (game.paintSide == Game::PaintSide::First) {
    SetBoardSide(game.paintTexture, 1, kPaintBoardColor);
    game.paintSide = Game::PaintSide::Second;
    game.lerpAngle = -100.0f;
    if (PictureManager* m = PictureManager::Instance.Get()) m->ClearTexture(game.paintTexture1);
    SetCanvas(game.paintTexture1);
    // The wave turns the board to side 0, which shows the second canvas as it is painted.
    SetBoardSide(game.paintTexture1, 0, kPaintBoardColor);
    game.rotate = true;
    return;
  }
  SetBoardSide(game.paintTexture1, 0, kPaintBoardColor);
  SetShown(game.paintMenuObjs, false);
  SetShown(game.gameObjs, true);
  PainterOff();
  ShowPainter(false);
  game.rotate = false;
  if (SequinsController* sc = SequinsController::I.Get()) {
    sc->SetEnabled(true);
    sc->RotateAllDown();
  }
  // The painting screen's own way back is gone with its tools.
  SetShown(game.backBtn, true);
  if (auto* achievements = economy::IAchievementProgress::current.Get())
    achievements->AddLevel(economy::TypeAchive::DrawOnItem, 1);
}

// ---- photo ----

void CreativeSession::OpenPhotoMenu() {
  if (WebCamHandler* cam = WebCamHandler::Instance.Get()) cam->StartWebCam();
  ShowPhoto(true);
  game.menuState = Game::MenuState::Photo;
}

void CreativeSession::ShowPhoto(bool show) {
  if (show) {
    game.ShowMain(false);
    SetShown(game.photocamTexture, true);
    BoardPoses::ChangePattern();
    SetShown(game.photoMenuObjs, true);
    SetShown(game.captureDoneButton, false);
    game.photoMode = Game::PhotoMode::Camera;
    return;
  }
  if (game.photoTexture) SetShown(platform::Ref<platform::GameObject>(game.photoTexture->gameObject), false);
  SetShown(game.photocamTexture, false);
  SetShown(game.photoMenuObjs, false);
  SetShown(game.captureDoneButton, false);
  game.photoMode = Game::PhotoMode::Camera;
}

void CreativeSession::SwitchButton() {
  if (game.photoMode == Game::PhotoMode::ViewPhoto) {
    if (game.photoTexture) SetShown(platform::Ref<platform::GameObject>(game.photoTexture->gameObject), false);
    game.photoMode = Game::PhotoMode::Camera;
    SetShown(game.captureButton, true);
    SetShown(game.photocamTexture, true);
    SetShown(game.captureDoneButton, false);
    return;
  }
  if (WebCamHandler* cam = WebCamHandler::Instance.Get()) cam->SwitchModeCamera();
}

void CreativeSession::CapturePhoto() {
  SetShown(game.photoMenuObjs, false);
  SetShown(game.uiCam, true);
  if (!game.isProcessing) game.StartRoutine(CaptureRoutine());
  game.photoMode = Game::PhotoMode::ViewPhoto;
}

platform::Routine CreativeSession::CaptureRoutine() {
  game.isProcessing = true;
  // The advert banner is drawn with the frame: it is kept off the photo, hidden for the frame
  // that is read back (the network takes it off the screen at its next update).
  const bool banner = services::AdsManager::IsBannerShowing();
  if (banner) {
    services::AdsManager::HideBanner();
    co_await platform::NextFrame();
  }
  co_await platform::WaitForEndOfFrame();
  std::unique_ptr<platform::Texture2D> frame;
  if (platform::Display* display = platform::Display::Current()) frame = display->ReadPixels();
  if (banner) services::AdsManager::ShowBanner();
  if (game.menuState != Game::MenuState::Photo || game.photoMode != Game::PhotoMode::ViewPhoto) {
    game.isProcessing = false;  // the player left the photo meanwhile
    co_return;
  }
  if (frame && !frame->Empty()) {
    // A photo has no transparency (the screen's alpha says nothing about the picture).
    for (platform::Color32& p : frame->PixelsForWrite()) p.a = 255;
    frame->SetMipMaps(false);
    frame->name = "Photo";
    frame->wrapMode = platform::TextureWrapMode::Clamp;
    frame->Apply();
    game.photo = std::shared_ptr<platform::Texture2D>(std::move(frame));
  } else {
    platform::Log::Warning("Game: the screen could not be read; the photo stays as it was");
  }
  if (game.photoTexture) {
    game.photoTexture->SetTexture(game.photo);
    SetShown(platform::Ref<platform::GameObject>(game.photoTexture->gameObject), true);
  }
  SetShown(game.photocamTexture, false);
  SetShown(game.photoMenuObjs, true);
  SetShown(game.captureButton, false);
  game.isProcessing = false;
}

void CreativeSession::SetPhoto() {
  BoardPoses::ChangePattern();
  SetShown(game.photoMenuObjs, false);
  // The still photo lay over the board; the board now shows it.
  if (game.photoTexture) SetShown(platform::Ref<platform::GameObject>(game.photoTexture->gameObject), false);
  SetShown(game.gameObjs, true);
  SetShown(game.backBtn, true);
  SetBoardSide(nullptr, 1, kPhotoPlainColor);
  SetBoardSide(game.photo, 0, kPaintBoardColor);
  if (auto* achievements = economy::IAchievementProgress::current.Get())
    achievements->AddLevel(economy::TypeAchive::PhotoOnItem, 1);
}

void CreativeSession::Leave(int previousState) {
  if (previousState == static_cast<int>(Game::MenuState::Painter)) {
    SetShown(game.paintMenuObjs, false);
    PainterOff();
    game.rotate = false;
    ShowPainter(false);
  } else if (previousState == static_cast<int>(Game::MenuState::Photo)) {
    ShowPhoto(false);
    if (WebCamHandler* cam = WebCamHandler::Instance.Get()) cam->StopWebCam();
  }
}

}  // namespace shell
