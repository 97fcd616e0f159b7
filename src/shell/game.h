#pragma once
// The shell of the sequin scenes: knows which screen is showing (menuState) and which list of
// the mode lists screen is open (mode), and routes each screen change. It holds the scene's
// configured objects; the work behind the routes lives in focused classes:
//   ModeLists        (mode_lists.h)        tabs, list panels, quiz categories, list memory
//   DesignSession    (design_session.h)    the design-making screen, saving and selling designs
//   BoardPoses       (board_poses.h)       every board pose and board colour of the screens
//   BoardAnimations  (board_animations.h)  the per-frame painter turn and rise / fall waves
//   CreativeSession  (creative_session.h)  the painter and photo screens
//   quiz_modes.cpp                        the quiz category names
// One per scene; the board reaches it through IBoardShell::current. The header is long because
// it lists the configured objects of every screen the scenes wire into the shell.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_shell.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "shell/board_animations.h"
#include "shell/board_poses.h"
#include "shell/creative_session.h"
#include "shell/design_session.h"
#include "shell/mode_lists.h"
#include "shell/object_lists.h"

namespace platform {
class Camera;
class GameObject;
class Sprite;
class Texture2D;
class UIScrollView;
class UISlider;
class UISprite;
class UITexture;
class Widget;
}  // namespace platform

namespace shell {

class Item;

class Game : public platform::Component, public board::IBoardShell {
 public:
  // The screens.
  enum class MenuState {
    Menu = 0,
    Main = 1,
    Make = 2,
    Game = 3,
    Photo = 4,
    Painter = 5,
    Symmetry = 6,
    Quiz = 7,
    MaskSelect = 8,
    ColorsByNumbers = 9,
    Couple = 10,
  };

  // The open list of the mode lists screen.
  enum class Mode {
    Hard = 0,
    Easy = 1,
    Make = 2,
    Quiz = 3,        // quiz categories
    QuizLevels = 4,  // levels of one category
    MiniGames = 5,
    ColorsByNumbers = 6,
  };

  // Quiz categories, stored by name.
  enum class QuizMode {
    Auto = 0,
    FootballClub = 1,
    Footwear = 2,
    App = 3,
    FastFood = 4,
    Drinks = 5,
    Clothes = 6,
    Computers = 7,
    Appilances = 8,
    Products = 9,
    BasketballClubs = 100,
    Currency = 110,
    Sights = 120,
    Animals = 130,
    PhoneBrands = 140,
    Plants = 150,
    Transport = 160,
    CountryFlags = 170,
    Fruits = 180,
    HockeyClubs = 190,
  };

  enum class PhotoMode { Camera = 0, ViewPhoto = 1 };
  enum class PaintSide { First = 0, Second = 1 };

  // One look of a tab: the picture and its tint (our pictures are white shapes, tinted).
  struct TabLook {
    std::shared_ptr<platform::Sprite> sprite;  // null keeps the tab's current picture
    platform::Color color = platform::Color::White();
  };
  using TabLooks = std::array<TabLook, 2>;  // [0] tab off, [1] tab on

  static inline platform::Ref<Game> I;

  // Preference keys of the screen memory.
  static constexpr const char* kMenuStateKey = "MenuState";
  static constexpr const char* kMenuModeKey = "MenuMode";
  static constexpr const char* kQuizModeKey = "QuizMode";
  static constexpr const char* kModeToggleKey = "ModeToggle";
  static constexpr const char* kMaskNumberKey = "MaskNumber";
  static constexpr const char* kPresetCounterKey = "PresetCounter";
  // Levels asked for when no category button tells its own count.
  static constexpr int kDefaultQuizLevels = 30;

  using ObjectList = shell::ObjectList;

  ObjectList mainMenuObjs;  // the title menu
  ObjectList gameObjs;      // shown while a picture is played
  ObjectList menuObjs;      // the mode lists screen
  std::vector<platform::Ref<platform::Camera>> cams;  // [0] is the 3D camera
  platform::Ref<platform::GameObject> uiCam;        // the interface camera object
  platform::Ref<platform::UISprite> hardButton, easyButton, makeButton, quizButton, colorsByNumbersButton;
  TabLooks hardButtonStrites, easyButtonStrites, makeButtonStrites, regularSprites, colorsByNumbersSprites;
  platform::Ref<platform::GameObject> hardGrid, easyGrid, makeGrid, miniGamesGrid, colorsByNumbersGrid,
      quizCategoriesGrid;
  ObjectList quizLevelsGrids;
  platform::Ref<platform::GameObject> backBtn, menuBtn;
  platform::Ref<platform::UIScrollView> scroll;  // optional
  std::vector<platform::Color> colors;           // board colours; entries 0, 1, 2 and 6 used here
  platform::Color grey = platform::Color::White();  // tint of catalogue pictures on the board
  ObjectList selectColorBtns;  // mask / colour choosers; [0] carries the default mask
  ObjectList selectColorBtns1;  // the side-0 choosers of the design-making screen
  ObjectList pickers;           // colours-by-numbers palette buttons

  // Own designs: the design being made, the screens around it and the sale question.
  std::array<std::shared_ptr<platform::Texture2D>, 2> currentTextures;  // side 0, side 1; null = plain
  std::array<int, 2> currentColors{0, 0};  // colors indexes of side 0 and side 1
  std::vector<platform::Color> colors2;   // preview palette, same indexes as colors
  std::string presetName = "Design";      // prefix of the design keys and screenshot files
  ObjectList makeMenuObjs;                // the design-making screen
  // The part of the design-making screen where the board shows between its bars; the two
  // faces meet in its middle while designing (the screen's middle without one).
  platform::Ref<platform::Widget> makeBoardWindow;
  platform::Ref<Item> currentMakedItem;   // the design tile whose sale is being asked
  platform::Ref<platform::GameObject> cellDialog;

  // Painter: the two canvases (side 1, side 0), the painting screen and its view of the canvas,
  // its tools and the brush size slider (0..1). colors[7] is the board under the paintings,
  // colors[8] the first brush colour.
  std::shared_ptr<platform::Texture2D> paintTexture, paintTexture1;
  platform::Ref<platform::GameObject> painterScr;  // optional
  platform::Ref<platform::UITexture> paintView;
  ObjectList paintMenuObjs;
  platform::Ref<platform::UISlider> widthSlider;

  // Photo: the view of the photo taken, the live camera view (optional), the shutter and the
  // use-the-photo button, the photo screen's buttons and the photo itself (runtime).
  platform::Ref<platform::UITexture> photoTexture;
  platform::Ref<platform::GameObject> photocamTexture;
  platform::Ref<platform::GameObject> captureButton, captureDoneButton;
  ObjectList photoMenuObjs;
  std::shared_ptr<platform::Texture2D> photo;
  PhotoMode photoMode = PhotoMode::Camera;
  bool isProcessing = false;  // a capture is under way

  MenuState menuState = MenuState::Menu;
  Mode mode = Mode::Hard;
  QuizMode quizMode = QuizMode::Auto;
  PaintSide paintSide = PaintSide::First;
  int presetCounter = -1;
  float lerpAngle = 0.0f;  // screen y (pixels) of the moving target of the board animations
  bool rotate = false, rotateUp = false, rotateDown = false;

  // In-play bonuses: a doubled-coins bonus and a doubled-crystals bonus, each with its icon
  // and its length; no part of the game counts their timers down or reads the flags yet, so a
  // bonus shows only its icon.
  bool isBonusActivate = false;
  platform::Ref<platform::GameObject> bonusIcon;
  float timeBonus = 120.0f;
  float timer_Bonus = 0.0f;
  bool X2_Spawn_Crystal = false;
  platform::Ref<platform::GameObject> X2_Spawn_Crystal_Icon;
  float X2_Spawn_Crystal_time = 120.0f;
  float X2_Spawn_Crystal_timer = 0.0f;
  void ActivateBonus(bool resetTimer);
  void Activate_X2_Crystal(bool resetTimer);
  // Whether bonus stars may appear while this shell runs: never.
  bool IsCanGenerateCoinAndCrystal() const { return false; }

  // Lists of the mode lists screen.
  void OpenHardMenu();
  void OpenEasyMenu();
  void OpenMakeMenu();
  void OpenQuizMenu();
  void OpenQuizCategory(const std::string& categoryName);
  void OpenMiniGamesMenu();
  void ShowColorsByNumbersGrid();
  void OffAll();
  void CloseQuizCategories();
  void ResetScroll();
  void SaveMode();
  // Reopens the list remembered through "MenuState" when the mode lists screen is rebuilt.
  void UpdateSelectMode();

  // Screens.
  void ShowMenu(bool show);
  void ShowMain(bool show);
  void ShowGame(bool show);
  void ShowMake(bool show);
  void SMain();
  void ShowIntBanner();
  void CheckActive();

  // Painter mode.
  void OpenPainterMenu() { creative.OpenPainterMenu(); }
  void ShowPainter(bool show) { creative.ShowPainter(show); }
  void SetPaintTexture() { creative.SetPaintTexture(); }  // next, then done
  void SetBrushSize() { creative.SetBrushSize(); }        // the slider moved
  void PainterOn() { creative.PainterOn(); }
  void PainterOff() { creative.PainterOff(); }

  // Photo mode.
  void OpenPhotoMenu() { creative.OpenPhotoMenu(); }
  void ShowPhoto(bool show) { creative.ShowPhoto(show); }
  void CapturePhoto() { creative.CapturePhoto(); }  // the shutter
  void SwitchButton() { creative.SwitchButton(); }  // retake, or switch camera
  void SetPhoto() { creative.SetPhoto(); }          // use the photo

  // Own designs: saving the design being made (record, screenshot, play), and the sale dialog.
  void SaveMakedColor();
  void CellDialogYes();
  void CellDialogNo();
  // On the design-making screen: some choice was made since it opened (or since "start over").
  bool HasUnsavedDesign() const;
  // Coins a sold design pays back.
  static constexpr int kDesignSalePrice = DesignSession::kDesignSalePrice;

  // Poses every sequin toward the board point of (width / 2, screenY) with the tilt rule,
  // jitter uniform in [-jitter, jitter], then shows the faces the poses select.
  void PoseBoard(float screenY, float depth, float jitter);
  // The same toward the screen centre as the finger controller's camera sees it.
  void PoseBoardToCentre(float depth, float jitter);
  // Both faces of a design at once: sequins above screen height splitY lean fully toward a
  // point far below (side 1), the others toward a point far above (side 0), so none stands
  // edge-on at the seam; jitter as above.
  void PoseBoardSplit(float splitY, float depth, float jitter);
  // Where the faces meet while designing: the middle of makeBoardWindow on screen.
  float MakeSplitY() const;
  // The 3D camera's pixel size (the finger controller's camera without one).
  int ScreenWidth() const;
  int ScreenHeight() const;

  // Quiz category names as stored ("Auto"); a name is parsed ignoring letter case, and a
  // decimal number names the category with that value.
  static std::string_view QuizModeName(QuizMode value);
  static std::optional<QuizMode> ParseQuizMode(std::string_view text);

  // IBoardShell
  // The mode lists hide the board; symmetry, the quiz and unknown screens use the fine board.
  board::BoardLayout LayoutForScreen() const override;
  const std::vector<platform::Camera*>& Cams() const override;
  platform::GameObject* UICam() const override { return uiCam.Get(); }

  const BoardPoses& Poses() const { return poses; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void HandleBackKey();
  // SMain's advert waits for the player's first choice of a picture (ShowGame).
  bool interstitialOnChoice = false;

  ModeLists lists{*this};
  DesignSession designs{*this};
  BoardPoses poses{*this};
  BoardAnimations animations{*this};
  CreativeSession creative{*this};
  mutable std::vector<platform::Camera*> camCache;
};

}  // namespace shell
