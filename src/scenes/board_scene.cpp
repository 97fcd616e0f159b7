#include "scenes/board_scene.h"

#include "board/board_setup.h"
#include "platform/ads/ad_overlay.h"
#include "board/sequins_sound_controller.h"
#include "board/set_rotation.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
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

  s.uiObject = GameObject::Create("UI Root");
  s.uiObject->AddComponent<platform::UIRoot>();
  // The interface camera draws no world objects (the root draws the interface); hiding its
  // object hides the interface, which is what screenshots of the board want.
  auto* uiCamera = s.uiObject->AddComponent<platform::Camera>();
  uiCamera->cullingMask = 0;
  uiCamera->clearFlags = platform::CameraClearFlags::Nothing;
  uiCamera->depth = 10.0f;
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

}  // namespace scenes
