#include "scenes/board_scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/board_setup.h"
#include "platform/ads/ad_overlay.h"
#include "board/sequins_sound_controller.h"
#include "board/set_rotation.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "board/segmenting.h"
#include "board/sequins_controller.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "scenes/board_above_banner.h"
#include "scenes/scene_catalogue.h"
#include "scenes/scene_kit.h"
#include "services/game_settings.h"
#include "services/loading_screen.h"
#include "services/localization_manager.h"
#include "services/scene_controller.h"
#include "services/sound_player.h"
#include "shell/time_counter.h"

namespace scenes {

using platform::Color;
using platform::GameObject;

BoardScene BuildBoardScene(shell::Game::MenuState state) {
  BoardScene s;
  // Services that live across scenes; a later copy of each gives way to the first.
  // The text table first: the services and screens below read their texts from it.
  services::LocalizationManager::Create(nullptr, services::GameSettings::LanguageChangeTypeToUse());
  services::SoundPlayer::Create(nullptr, true);
  services::LoadingScreen::Create(true);
  services::SceneController::Create();
  GameObject::Create("TimeCounter")->AddComponent<shell::TimeCounter>();

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  s.camera = cameraObject->AddComponent<platform::Camera>();
  s.camera->backgroundColor = Color(0.16f, 0.12f, 0.24f, 1.0f);
  auto* aboveBanner = cameraObject->AddComponent<BoardAboveBanner>();

  // Hiding the interface's object hides the interface, which is what screenshots of the board
  // want.
  s.uiObject = kit::MakeUiRoot();
  s.root = &s.uiObject->transform;

  s.strokes = kit::AddWidget<platform::Widget>("BoardInput", s.root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  s.strokes->AnchorStretch();
  s.strokes->SetDepth(-100);
  // Behind the banner's edges while the board's view sits above it: the board's background.
  auto* backdrop = kit::AddBar("BannerBackdrop", s.root, false, platform::AdOverlay::kBannerHeight);
  backdrop->SetColor(s.camera->backgroundColor);
  backdrop->SetDepth(-90);
  backdrop->raycastTarget = false;
  backdrop->gameObject->SetActive(false);
  aboveBanner->backdrop = backdrop->gameObject;

  GameObject* shellObject = GameObject::Create("Game");
  s.game = shellObject->AddComponent<shell::Game>();
  s.game->menuState = state;
  s.game->cams.push_back(s.camera);
  s.game->uiCam = s.uiObject;
  s.game->colors = BoardPalette();  // saved designs keep indexes into this palette

  board::BoardSetup::Build(s.camera, s.strokes);
  // The clicks of sequins passing their edge, and the sheen that follows the device's tilt.
  board::SequinsSoundController::Create(nullptr, true);
  GameObject::Create("Sheen")->AddComponent<board::SetRotation>();
  return s;
}

void FitFineBoard::LateUpdate() {
  auto* cam = GetComponent<platform::Camera>();
  auto* sc = board::SequinsController::I.Get();
  auto* board = board::Segmenting::I.Get();
  if (!cam || cam->orthographic || !sc || !board || !root || sc->objs.empty() || platform::Screen::height <= 0) return;
  float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
  for (const auto& o : sc->objs) {
    if (!o) continue;
    platform::Vector3 p = o->transform.Position();
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  const float half = board->scale / 2.0f;
  const float w = maxX - minX + 2.0f * half, h = maxY - minY + 2.0f * half;
  const float cx = (minX + maxX) / 2.0f, cy = (minY + maxY) / 2.0f;
  // The band in the camera's own pixels.
  const float screenH = static_cast<float>(platform::Screen::height);
  const float viewH = cam->rect.height * screenH, viewY = cam->rect.y * screenH;
  const float scale = root->Scale();
  const float bottomEdge = below ? below->ScreenRect().YMax() : bottomReference * scale;
  const float topEdge = above ? above->ScreenRect().YMin() : screenH - topReference * scale;
  const float b0 = std::max(0.0f, bottomEdge - viewY), b1 = topEdge - viewY;
  if (viewH <= 0.0f || b1 - b0 < viewH * 0.2f) return;
  const float aspect = static_cast<float>(cam->PixelWidth()) / viewH;
  const float t = std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180.0f);
  const float d = std::max(w / (0.96f * aspect * 2.0f * t), h / ((b1 - b0) / viewH * 2.0f * t));
  const float visibleH = 2.0f * d * t;
  const float offset = ((b0 + b1) / 2.0f - viewH / 2.0f) / viewH * visibleH;
  platform::Vector3 want{cx, cy - offset, board->z - d};
  if ((cam->transform->Position() - want).Magnitude() > 1e-4f) cam->transform->SetPosition(want);
}

}  // namespace scenes
