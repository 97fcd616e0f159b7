#pragma once
// Turns the pointer into lines: a line grows a box segment every 0.1 world units while the
// finger moves, refuses pieces that would cut a level object (a gray bar marks the refused
// piece), spends ink by its length, and on release becomes a falling body, welded into an
// older line it touches. One per glass game, reached through Instance.
//
// The pointer comes from Input (button 0, touches simulated as the mouse) or, while a stroke
// player is set, from recorded strokes in world units: the hint proof and the replay of the
// last attempt run through the very same drawing step as a finger.
#include <memory>
#include <vector>

#include "minigames/glass/aqua_colors.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/physics2d/raycast_hit2d.h"

namespace platform {
class AudioSource;
class CompositeCollider2D;
class GameObject;
class SpriteRenderer;
class UILabel;
class UISprite;
}  // namespace platform

namespace glass {

// The crumbs that make up the look of one segment.
class Aqua_Mel : public platform::Component {
 public:
  std::vector<platform::Ref<platform::SpriteRenderer>> parts;
  // The segment's own stroke (not a crumb): always kept, coloured too.
  platform::Ref<platform::SpriteRenderer> stroke;

  void Init(platform::Color color);

 protected:
  // Copies of the segment template point at their own crumbs.
  void OnCloned(const platform::CloneMap& map) override;
};

// One pointer sample in world units.
struct PointerSample {
  platform::Vector2 position;
  bool down = false;  // went down this frame
  bool held = false;
  bool up = false;  // went up this frame
};

// Plays strokes (each a list of world points) as a finger would: down on the first point,
// one move per frame along the points (sub-divided so no move is longer than `step`), up on
// the last, one idle frame between strokes.
class StrokePlayer {
 public:
  StrokePlayer(std::vector<std::vector<platform::Vector2>> strokes, float step = 0.06f);
  bool Done() const { return stroke >= samples.size(); }
  PointerSample Next();

 private:
  std::vector<std::vector<PointerSample>> samples;
  std::size_t stroke = 0, sample = 0;
};

class Aqua_Draw : public platform::Component {
 public:
  static inline platform::Ref<Aqua_Draw> Instance;
  static constexpr const char* kCurveTag = "Aqua_Curve";
  static constexpr float kMinSpacing = 0.1f;
  static constexpr float kTopLimit = 3.5f;
  // Points beyond this many in one line are merged into the last one (a line is at most
  // maxDistance / 0.1 segments anyway; this bounds a pathological pointer).
  static constexpr int kMaxPointsPerLine = 2000;
  // A recorded stroke (for the replay) longer than this is thinned to every other sample.
  static constexpr std::size_t kMaxStrokeSamples = 4000;

  bool isDrawEnabled = false;
  std::vector<platform::Vector2> curPoints;
  platform::Vector2 mouse, oldMouse;
  platform::Vector2 worldSize{10.0f, 10.0f};
  platform::Ref<platform::GameObject> curveTemplate, segmentTemplate;
  std::vector<platform::Ref<platform::GameObject>> curves;
  float screenWidth = 0.0f, screenHeight = 0.0f;
  platform::Ref<platform::GameObject> curCurve;
  platform::Ref<platform::CompositeCollider2D> curColl;
  std::vector<platform::Ref<platform::GameObject>> boxColliders;
  float maxDistance = 30.0f;
  float curDistance = 30.0f;
  platform::Ref<platform::UISprite> distanceBar;
  platform::Ref<platform::UILabel> percentLabel;
  platform::Ref<platform::GameObject> pen;
  float tempRotation = 0.0f;
  platform::Ref<platform::GameObject> grayLine;
  // Layers that block drawing (level objects and glasses) and the layer searched for older
  // lines to weld into. Finished lines do not block drawing: a new line may cross an older one,
  // and crossing it is what welds the two.
  int raycastMask = 1 << kLayerLevel;
  int weldMask = 1 << kLayerCurve;
  platform::RaycastHit2D raycastHit2D;
  std::vector<platform::RaycastHit2D> hits;
  std::vector<Aqua_Colors> colorsPresets{Aqua_Colors{{platform::Color(0.25f, 0.22f, 0.35f)}}};
  std::vector<platform::Color> curColors{platform::Color(0.25f, 0.22f, 0.35f)};
  int currentColorNum = 0;
  platform::Ref<platform::AudioSource> soundMel;

  // Every stroke of this attempt as the pointer went (world units), for the replay.
  std::vector<std::vector<platform::Vector2>> attemptStrokes;
  // Ink each line took, in the order of curves (0 for a line that welded into an older one).
  std::vector<float> lineInk;
  std::vector<bool> lineWelded;
  // Where new line roots go (none: the scene root).
  platform::Ref<platform::GameObject> curvesParent;

  void ResetDraw();
  void DrawSetEnable(bool _isEnable);
  void SetColor(int index);
  int GetPercent() const;
  void Add2DCollider(platform::Vector2 a, platform::Vector2 b);
  void ActivateCollider();
  void ReduceDistance(float _value);
  void UpdateDistance();

  // Pointer from these strokes instead of the finger until they are played (null: the finger).
  void SetStrokePlayer(std::shared_ptr<StrokePlayer> player);
  bool IsPlayingStrokes() const { return player != nullptr; }
  // The drawing step for one pointer sample (what each frame runs while drawing is on).
  void DrawStep(const PointerSample& sample);
  // Whether a line is being drawn now.
  bool IsDrawing() const { return static_cast<bool>(curCurve); }
  // Finished lines that can be taken back: the last line, unless it welded into an older one.
  bool CanUndo() const;
  // Takes the last finished line back and returns its ink. False when nothing can be undone.
  bool UndoLastLine();
  // World point of a screen pixel with the current worldSize.
  platform::Vector2 ScreenToWorld(platform::Vector2 pixel) const;
  platform::Vector2 WorldToScreen(platform::Vector2 world) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void NewCurve();
  void TryAddNewPoint(platform::Vector2 p);
  bool CheckGrayLine(platform::Vector2 a, platform::Vector2 b);
  void UpdatePen(platform::Vector2 position, float travel);
  void EndCurve();
  bool CheckEndCurve();
  platform::Color GetNextColor();
  void ShowPen(bool show);
  void Record(platform::Vector2 p);

  std::shared_ptr<StrokePlayer> player;
  std::vector<platform::Vector2>* stroke = nullptr;  // the stroke being recorded
  float inkAtLineStart = 0.0f;
};

// The segment angle of a piece from a to b, degrees about the screen normal.
float SegmentAngle(platform::Vector2 a, platform::Vector2 b);

}  // namespace glass
