/*
 * Turns pointer state into hint lines: each frame with drawing on, the pixel is mapped to world
 * units, points far enough from the last one are kept, and a sprite is laid between neighbours. A
 * press opens a line with its own root object, and EndLine closes it, moving the points into lines
 * or dropping a mere tap. Release, a new press, switching off, Clear and Save go through EndLine,
 * so a line in progress is settled first. Save then passes the collected lines to AquaLevelFile
 * and clears the drawing before the host reloads the level.
 */
#include "minigames/glass/tools/aqua_hints_drawer.h"

#include <algorithm>
#include <cmath>

#include "minigames/glass/tools/aqua_level_tools_host.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/service.h"
#include "platform/input/input.h"
#include "platform/input/key_code.h"
#include "platform/math/quaternion.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"

namespace glass {

using platform::GameObject;
using platform::Log;
using platform::Vector2;

namespace {

constexpr float kSameSqr = 1e-10f;

// The angle a line segment from a to b is turned by: the unsigned angle of a - b against +x,
// positive when a lies above b.
float PieceAngle(Vector2 a, Vector2 b) {
  const Vector2 d = a - b;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length < 1e-15f) return 0.0f;
  // Rounding can push the ratio slightly past 1, where acos gives NaN, hence the clamp. From (0,
  // 0) to (1, 1) the ratio is about -0.707, so 135 degrees, negated below to -135, which lies
  // along the same line as 45.
  const float degrees = std::acos(std::clamp(d.x / length, -1.0f, 1.0f)) * 57.29578f;
  return a.y > b.y ? degrees : -degrees;
}

bool Same(Vector2 a, Vector2 b) {
  const Vector2 d = a - b;
  return d.x * d.x + d.y * d.y < kSameSqr;
}

}  // namespace

void Aqua_HintsDrawer::Awake() { Instance = this; }

void Aqua_HintsDrawer::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void Aqua_HintsDrawer::Start() {
  // A tool, not part of play.
  if (!keepForLevelTools) platform::Destroy(gameObject);
}

void Aqua_HintsDrawer::Update() {
  // Start may already have asked for this object's destruction; Update must then leave the host's
  // drawing alone.
  if (gameObject->IsDestroying()) return;
  if (platform::Input::GetKeyDown(platform::KeyCode::H)) DrawSetEnable(!isDrawEnabled);
  if (!isDrawEnabled) return;
  // A level reset switches the game's drawing back on; while hints are drawn it stays off.
  if (IAquaLevelToolsHost* host = IAquaLevelToolsHost::current.Get()) host->SetMainDrawing(false);
  const Vector2 pixel{platform::Input::mousePosition.x, platform::Input::mousePosition.y};
  DrawStep(pixel, platform::Input::GetMouseButtonDown(0), platform::Input::GetMouseButton(0),
           platform::Input::GetMouseButtonUp(0));
}

void Aqua_HintsDrawer::DrawSetEnable(bool _isEnable) {
  isDrawEnabled = _isEnable;
  IAquaLevelToolsHost* host = IAquaLevelToolsHost::current.Get();
  if (_isEnable) {
    if (host) host->SetMainDrawing(false);
    Log::Info("Hints Drawer Active =True");
  } else {
    // An open line of two or more points is finished, not lost: lines keeps it for Save even after
    // drawing is switched off.
    EndLine();
    if (host) host->SetMainDrawing(true);
    oldMouse = {0.0f, 0.0f};
  }
}

void Aqua_HintsDrawer::DrawStep(Vector2 pixel, bool down, bool held, bool up) {
  IAquaLevelToolsHost* host = IAquaLevelToolsHost::current.Get();
  if (down) {
    // A press on the tools' own buttons is theirs.
    if (host && host->PointerOverTools(pixel)) return;
    EndLine();
    curPoints.clear();
    GameObject* root = GameObject::Create("_hint");
    curCurve = root;
    roots.emplace_back(root);
  }
  if (up) {
    EndLine();
    return;
  }
  if (held) {
    // Null when the press landed on the tools' panel, so dragging off it draws nothing.
    if (!curCurve) return;
    screenWidth = static_cast<float>(platform::Screen::width);
    screenHeight = static_cast<float>(platform::Screen::height);
    // The view of the level on screen (its height is 10 units at the usual level size).
    const Vector2 view = host ? host->ViewSize() : Vector2{10.0f, 10.0f};
    // With the 10 by 10 fallback on a 1920 by 1080 screen, the centre is (0, 0) and the pixel
    // (1920, 1080) gives about (8.89, 5).
    mouse.x = (pixel.x - screenWidth / 2) / screenWidth * (screenWidth / screenHeight * view.x);
    mouse.y = (pixel.y - screenHeight / 2) / screenHeight * view.y;
    // (0, 0) in oldMouse stands for no previous position, so the first point is offered at once;
    // after that a pointer at rest adds nothing.
    if (Same(oldMouse, {0.0f, 0.0f}) || !Same(mouse, oldMouse)) TryAddPoint(mouse);
    oldMouse = mouse;
    return;
  }
  oldMouse = {0.0f, 0.0f};
}

void Aqua_HintsDrawer::TryAddPoint(Vector2 p) {
  if (curPoints.empty()) {
    curPoints.push_back(p);
    return;
  }
  const Vector2 q = curPoints.back();
  // Measured from the last kept point, not from the last frame, so a slow drag still adds a point
  // once it has covered the full spacing.
  if (Vector2::Distance(q, p) < distance) return;
  GameObject* piece = GameObject::Create("HintPiece", &curCurve->transform);
  const Vector2 mid = (q + p) * 0.5f;
  piece->transform.SetLocalPosition({mid.x, mid.y, 0.0f});
  piece->transform.SetLocalRotation(platform::Quaternion::Euler(0.0f, 0.0f, PieceAngle(q, p)));
  piece->transform.SetLocalScale({0.2f, 0.08f, 1.0f});
  auto* r = piece->AddComponent<platform::SpriteRenderer>();
  r->sprite = pieceSprite;
  r->drawMode = platform::SpriteDrawMode::Sliced;
  r->size = {1.0f, 1.0f};
  r->color = pieceColor;
  r->sortingOrder = 30;
  curPoints.push_back(p);
}

void Aqua_HintsDrawer::EndLine() {
  if (!curCurve) return;
  // A tap leaves no line.
  if (curPoints.size() >= 2) lines.push_back(curPoints);
  else if (GameObject* root = curCurve.Get()) platform::Destroy(root);
  curPoints.clear();
  curCurve = nullptr;
}

void Aqua_HintsDrawer::Clear() {
  EndLine();
  lines.clear();
  for (auto& root : roots)
    if (root) platform::Destroy(root.Get());
  roots.clear();
}

bool Aqua_HintsDrawer::Save() {
  EndLine();
  IAquaLevelToolsHost* host = IAquaLevelToolsHost::current.Get();
  if (!host || host->LoadedLevel() <= 0) {
    Log::Error("Aqua_HintsDrawer: no level on screen to save the hint into");
    return false;
  }
  if (lines.empty()) {
    Log::Warning("Aqua_HintsDrawer: nothing drawn; the level keeps its hint");
    return false;
  }
  const int number = host->LoadedLevel();
  const auto file = AquaLevelFile::PathOf(host->LevelFolder(), number);
  std::optional<nlohmann::json> level = AquaLevelFile::Read(file);
  if (!level || !AquaLevelFile::SetHintLines(*level, lines) || !AquaLevelFile::Write(file, *level)) return false;
  Log::Info(file.string() + ": hint saved, " + std::to_string(lines.size()) + " line(s)");
  // The level file is already written here, so a failed record does not undo the save.
  if (const auto record = host->HintRecordFile(); !record.empty()) AquaLevelFile::RecordHint(record, number, lines);
  Clear();
  host->ReloadLevel();
  return true;
}

}  // namespace glass
