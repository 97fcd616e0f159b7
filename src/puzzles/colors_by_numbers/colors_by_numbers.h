#pragma once
// Colours by numbers: the default sequin board becomes a colouring picture. Every sequin reads
// the source picture at its place; nearly white is background, every other colour (rounded to
// one decimal) gets a number. Colourable sequins show a neutral face with their number in 3D
// text below the centre, and a palette of numbered buttons chooses the colour. A tap colours a
// sequin of the chosen number (a wrong one is marked); holding still and then sliding colours
// every matching sequin under the finger; one finger pans, two pinch-zoom, the wheel zooms.
// Progress is kept per picture in a file and as a percentage; when the last sequin is coloured
// the view eases back out and the finished board can be played with.
//
// One class on purpose (with its .cpp, about 700 lines): the numbering, the gestures, the
// camera and the progress all work on the same sequin list, camera and palette, and the hint
// tool, the palette buttons and the scene reach it by these fields. The rules without engine
// objects are in color_numbering, the file in progress_file, the face colours in face_colours.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "puzzles/colors_by_numbers/color_numbering.h"
#include "puzzles/colors_by_numbers/face_colours.h"
#include "shell/colors_by_numbers_link.h"

namespace platform {
class Camera;
class Font;
class GameObject;
class Material;
class Texture2D;
class UIGrid;
}  // namespace platform

namespace board {
class Segmenting;
class Sequin;
class SequinsController;
}  // namespace board

namespace cbn {

class ColorsByNumbersHints;

class ColorsByNumbers : public platform::Component, public shell::IColorsByNumbers {
 public:
  enum class Side { first = 0, second = 1, both = 2 };

  static constexpr const char* kIndexKey = "ColorsByNumbersIndex";
  static constexpr const char* kProcentKey = "ColorsByNumbersProcent";
  static constexpr const char* kPrizeKey = "ColorsByNumbersPrize";
  // Pictures of the player's own (photos) have indexes from here on; they are PNG files in the
  // data folder rather than resources.
  static constexpr int kPhotoIndexBase = 1000;
  static std::string PhotoFileName(int index) { return "ColorsByNumbersPhoto_" + std::to_string(index) + ".png"; }

  // The colour-blind aid: a small pattern per number on the palette and in the hint.
  static constexpr const char* kPatternsKey = "ColorsByNumbersPatterns";
  // The pattern of a number (a shape from the text font), the same in every picture.
  static const char* PatternOf(int number);

  static inline platform::Ref<ColorsByNumbers> Instance;

  // ---- configured ----
  platform::Ref<platform::GameObject> pickerTemplate;  // one palette button
  std::vector<platform::Ref<platform::GameObject>> pickerGridObjs;  // [0] the palette grid
  platform::Color multiplier{1.0f, 1.0f, 1.0f, 1.0f};
  platform::Color wrong{0.93f, 0.36f, 0.40f, 1.0f};
  platform::Color defaultColor{0.74f, 0.74f, 0.80f, 1.0f};
  platform::Color hintColor{1.0f, 0.97f, 0.62f, 1.0f};
  // The hint's face on a light target colour, where hintColor would hide the tinted number.
  platform::Color hintColorDark{0.22f, 0.20f, 0.28f, 1.0f};
  // The board's face materials: [0], [1] side 1 (first, second layer), [2], [3] side 0. Empty
  // entries are taken from the board.
  std::array<std::shared_ptr<platform::Material>, 4> materials;
  // The number labels: font, raster size, world size and where they sit.
  std::shared_ptr<platform::Font> numberFont;
  int numberFontSize = 40;
  float numberCharacterSize = 0.042f;
  float offset = 0.035f;  // below the sequin's centre
  float numberZ = -0.3f;  // in front of the board (the camera looks down +Z)
  platform::Color numberColor{0.0f, 0.0f, 0.0f, 1.0f};
  platform::Ref<platform::GameObject> numbersRoot;  // parent of the labels (the scene's)
  platform::Ref<platform::Camera> mainCam, secCam;
  platform::Ref<platform::GameObject> UICam;
  platform::Ref<platform::GameObject> playBtn, selectBtn, currency, currencyCristal;
  std::vector<platform::Ref<platform::GameObject>> selectObjs;
  float autoSaveTime = 5.0f;
  std::string locationsPath = "ColorsByNumbers";
  std::string itemPrefix = "/Item";
  // Orthographic sizes: closest zoom and the full view. With fitFullView the full view is the
  // size that frames the board on this screen (and the camera starts there).
  float minSize = 1.0f, maxSize = 4.5f;
  bool fitFullView = true;
  float panFactor = 0.0025f;  // world per pixel per rtcamOffsetX of a one-finger pan
  float pinchFactor = -0.005f;
  float pinchPanFactor = -0.001f;
  float wheelStep = 0.35f;  // size per wheel notch

  // ---- run-time state ----
  int index = 0;
  std::shared_ptr<platform::Texture2D> currentTexture;
  platform::Ref<platform::GameObject> pattern;
  std::vector<platform::Ref<board::Sequin>> currentSequins;
  std::vector<platform::Color> colors;
  std::vector<int> countNumbers;
  std::vector<bool> successColors;
  std::vector<bool> successSequins;
  std::vector<platform::Ref<platform::GameObject>> pickers;
  int counter = 0;
  int counterSuccess = 0;
  platform::Color currentColor = platform::Color::White();
  int currentNumber = 0;
  bool isPlaying = false;
  bool unzoomCam = false;
  bool checkMode = false;
  int frameCount = 0;
  int dragMode = 0;
  int mode = 0;
  bool isUI = false;
  platform::Vector2 fingerPosForDrag, firstFinger, firstFingerLast, secondFinger, secondFingerLast;
  float distance = 0.0f, delta = 0.0f;
  float rtcamOffsetX = 0.0f, rtcamOffsetY = 0.0f;
  platform::Vector3 startRM, startLM, startMT, startMB;
  bool show = false;
  float timer = 0.0f;
  bool canSave = true;
  std::string saveFilePath, saveFilePrefix;
  // Raised when the picture is complete (at the last sequin, or at start for a finished one).
  platform::Event<> onComplete;

  // ---- operations ----
  void Play();
  void ShowSelect();
  void SetBgColor(platform::Color color, Side side, int nextStep = 0);
  void ResetSequins(bool materials, bool colliders, bool script);
  void AddColor(platform::Color color, board::Sequin* sequin);
  void Clear();
  void StopSave();
  void Check();
  void Ready();
  // Writes the progress file now.
  void Save();
  // Switches the colour-blind aid (remembered); the palette and a running hint follow at once.
  void SetPatterns(bool on);
  bool Patterns() const { return patterns; }
  // The hint's highlight of one number (its uncoloured faces lit, its labels tinted); 0 puts
  // every face and label back.
  void Highlight(int number);

  // IColorsByNumbers: the palette's choice.
  void SetCurrent(platform::Color color, int number) override;

  // ---- reading the picture (tests, the hint tool, the scene) ----
  int ColourableCount() const { return static_cast<int>(currentSequins.size()); }
  int NumberOf(int sequinIndex) const;
  platform::Color FaceColor(int sequinIndex) const;
  platform::Color LabelColor(int sequinIndex) const;
  bool LabelShown(int sequinIndex) const;
  std::string LabelText(int sequinIndex) const;
  // Screen position of a colourable sequin's centre through the main camera.
  platform::Vector2 ScreenPointOf(int sequinIndex) const;
  // The source picture for an index: a resource, or a photo file for kPhotoIndexBase and up.
  std::shared_ptr<platform::Texture2D> LoadPicture(int pictureIndex) const;
  std::string ProgressFileName() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Extra {
    FaceColours::Cell cell;
    int number = 0;
    platform::Color face;
    platform::Color label;
  };

  void Initialized();
  void CheckColor(platform::Color clr, board::Sequin* sequin, FaceColours::Cell cell);
  platform::GameObject* CreateNumber(board::Sequin* sequin, int value);
  void ColourSequin(int sequinIndex, platform::Color c);
  void SetFace(int sequinIndex, platform::Color c);
  void SetLabelColor(int sequinIndex, platform::Color c);
  void SetLabelText(int sequinIndex, const std::string& text);
  void OnDown();
  void OnDrag();
  void OnUp();
  void Gestures();
  void Slide();
  float SlideStep() const;  // screen pixels between the rays along a slide
  void Tap(platform::Vector2 screen);
  board::Sequin* SequinUnder(platform::Vector2 screen) const;
  void FitView();
  void ClampCamera();
  void SetSize(float size);
  void MoveCamera(platform::Vector2 worldDelta);
  void ApplyMaterials();
  board::SequinsController* Controller() const;
  std::shared_ptr<platform::Material> BoardMaterial(int i) const;

  std::vector<Extra> extras;  // per colourable sequin, in list order
  FaceColours faces;
  platform::Color backgroundFace = platform::Color::White();
  int highlighted = 0;
  float fittedAspect = 0.0f;
  platform::Ref<board::SequinsController> subscribed;
  platform::Vector2 slideLast;  // the finger at the previous frame of a slide
  bool patterns = false;
  void ShowPattern(platform::GameObject* button, int number) const;
};

}  // namespace cbn
