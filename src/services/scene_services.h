#pragma once
// The scene services every sequin scene carries, made in one call from a scene builder: the
// sound player and the loading screen (both kept across scene loads, so a later scene's copies
// give way to them), the localization manager, the scene controller and the screen fader.
// The board's click sounds and sheen are made by the board's own Create functions.
namespace services {

class LoadingScreen;
class LocalizationManager;
class SceneController;
class ScreenFader;
class SoundPlayer;

struct SceneServices {
  SoundPlayer* soundPlayer = nullptr;        // the live one (an earlier scene's, if it survived)
  LoadingScreen* loadingScreen = nullptr;    // likewise
  LocalizationManager* localization = nullptr;
  SceneController* sceneController = nullptr;
  ScreenFader* screenFader = nullptr;

  static SceneServices Create();
};

}  // namespace services
