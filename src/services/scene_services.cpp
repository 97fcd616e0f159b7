/*
 * Makes the services one after another and returns plain pointers to them.
 */
#include "services/scene_services.h"

#include "services/game_settings.h"
#include "services/loading_screen.h"
#include "services/localization_manager.h"
#include "services/scene_controller.h"
#include "services/screen_fader.h"
#include "services/sound_player.h"

namespace services {

SceneServices SceneServices::Create() {
  SceneServices s;
  SoundPlayer::Create(nullptr, true);
  // Taken from Instance and not from Create's result: when an earlier scene's player survived, the
  // copy just made is the one that gives way.
  s.soundPlayer = SoundPlayer::Instance.Get();
  LoadingScreen::Create(true);
  s.loadingScreen = LoadingScreen::Instance.Get();
  s.localization = LocalizationManager::Create(nullptr, GameSettings::LanguageChangeTypeToUse());
  s.sceneController = SceneController::Create();
  s.screenFader = ScreenFader::Create();
  return s;
}

}  // namespace services
