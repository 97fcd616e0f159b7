/*
 * Runs the scene from level to level on delayed checks rather than on events from the board. Start
 * trims the level pool, loads the first level and calls ScheduleChecks; UpdateSequins then splits
 * the sequins into a must-turn and a must-stay list, and CheckWin counts the turned ones in both
 * and applies FigureComplete. A solved level clears play and disables the finger controller until
 * NextLevel swaps the level object, empties the lists and schedules the checks again. The hint
 * methods share HintNumber and HintWasUsed, while Prefs carries the training mark and the unlocked
 * lock item beyond the scene.
 */
#include "puzzles/symmetry/symmetry.h"

#include <algorithm>
#include <unordered_set>

#include "board/segmenting.h"
#include "board/sequins_controller.h"
#include "economy/ad_link.h"
#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/service.h"
#include "platform/render/camera.h"
#include "platform/resources/resources.h"
#include "platform/store/prefs.h"
#include "platform/store/random.h"
#include "platform/ui/tweener.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "puzzles/symmetry/symmetry_level.h"

namespace puzzles {

using board::Segmenting;
using board::SequinsController;
using platform::GameObject;
using platform::Log;
using platform::Prefs;
using platform::Vector2;
using platform::Vector3;

namespace {
// Beyond this many level files the count stops (a folder is never that large).
constexpr int kMaxLevelFiles = 1000;
}  // namespace

std::string Symmetry::LevelPath(int k) const { return locationsPath + itemPrefix + std::to_string(k); }

// Being static, it cannot call LevelPath and joins the path itself; both must build the same
// string, or the pool would list levels that LoadLevel cannot find. With files 0, 1, 2 and 4 it
// returns 3.
int Symmetry::CountLevels(const std::string& locationsPath, const std::string& itemPrefix) {
  int k = 0;
  while (k < kMaxLevelFiles && platform::Resources::Exists<GameObject>(locationsPath + itemPrefix + std::to_string(k)))
    ++k;
  return k;
}

void Symmetry::Awake() {
  I = this;
  SymmetryLevel::Register();
}

void Symmetry::OnDestroy() {
  Symmetry* self = this;
  // A reward arriving after the scene is gone must not call into this object.
  economy::adlink::RemoveAll(economy::adlink::RewardedVideoShown(), self, &Symmetry::GiveHints);
  if (I.Get() == this) I = nullptr;
}

void Symmetry::Start() {
  sController = SequinsController::I.Get();
  const int available = CountLevels(locationsPath, itemPrefix);
  if (maxLvlCount > available) {
    Log::Warning("Symmetry: " + std::to_string(maxLvlCount) + " levels configured but " + std::to_string(available) +
                 " found under \"" + locationsPath + "\"; the pool holds those");
    maxLvlCount = available;
  }
  // Pool entries are level numbers from 0 up: with 100 configured and 40 found, maxLvlCount is now
  // 40 and the pool holds 0 to 39.
  lvlIndexes.clear();
  for (int i = 0; i < maxLvlCount; ++i) lvlIndexes.push_back(i);

  Segmenting* board = Segmenting::I.Get();
  if (board) {
    board->SetTexture(nullptr, 1, side1Color);
    board->SetTexture(nullptr, 0, side2Color);
  }

  levelNumber = Prefs::GetInt(kLevelNumberKey, 0);
  if (levelNumber < 1) {
    // Without a length the run could never end (and never unlock anything).
    Log::Warning("Symmetry: run length " + std::to_string(levelNumber) + " from \"LevelNumber\"; playing one level");
    levelNumber = 1;
  }

  if (Prefs::HasKey(kTrainingKey)) {
    currentLevel = DrawLevel();
  } else {
    // The first visit holds two level objects at once: level 0 with the guide, and level 1, whose
    // markers are the ones tested. CheckWin hides the first when the second is solved, and
    // NextLevel makes hints available again.
    HintWasUsed = true;  // no hint on the training level
    currentLevel = 1;
    trainingLevel = LoadLevel(0);
  }
  currentLevelObject = LoadLevel(currentLevel);
  // DrawLevel only proves that the resource loads, while LoadLevel also rejects a level without
  // marker points, so a rejected first level gets one more draw.
  if (!currentLevelObject && maxLvlCount > 1) {
    currentLevel = DrawLevel();
    currentLevelObject = LoadLevel(currentLevel);
  }
  UpdateLevelLabel();
  UpdateHintLabel();
  UpdateNotes();
  ScheduleChecks();
  if (SequinsController* sc = sController.Get()) sc->RotateAllDown();
  if (board) {
    board->pattern = Segmenting::Pattern::mini;
    board->Change();
  }
}

// Sorting comes one second before the first test, so CheckWin finds the lists filled for the
// current level. CheckWin keeps rescheduling itself; without the cancel, each new level would add
// another chain of tests beside the old one.
void Symmetry::ScheduleChecks() {
  CancelInvoke("CheckWin");
  CancelInvoke("UpdateSequins");
  Invoke("UpdateSequins", 1.0f, [this] { UpdateSequins(); });
  Invoke("CheckWin", 2.0f, [this] { CheckWin(); });
}

// Returns a copy the scene owns, or null when the resource is missing or has no marker points. The
// loaded resource itself stays untouched, so hiding, revealing or destroying the copy does not
// alter what a later load returns.
GameObject* Symmetry::LoadLevel(int k) {
  const std::string path = LevelPath(k);
  GameObject* level = platform::Resources::Load<GameObject>(path);
  if (!level) {
    Log::Error("Symmetry: level \"" + path + "\" is missing or unreadable");
    return nullptr;
  }
  auto* data = level->GetComponent<SymmetryLevel>();
  if (!data || data->points.empty()) {
    // A level without markers would count as solved at once.
    Log::Error("Symmetry: level \"" + path + "\" has no SymmetryLevel with marker points; skipped");
    return nullptr;
  }
  GameObject* copy = platform::Instantiate(level, lvlContainer ? &lvlContainer->transform : nullptr);
  if (copy) {
    copy->name = level->name;
    // DisableLevel can leave a level inactive, so the copy is switched on whatever state it was
    // stored in.
    copy->SetActive(true);
  }
  return copy;
}

// Takes a random level out of the pool, so none repeats until the pool is refilled. The loop is
// bounded by maxLvlCount + 1 attempts, which ends it even when no file loads; level 1 is then the
// fallback.
int Symmetry::DrawLevel() {
  for (int attempt = 0; attempt <= maxLvlCount; ++attempt) {
    // Entry 0 is level 0, the training level. It is neither drawn nor erased because p starts at
    // 1, so fewer than two entries means that no playable level is left.
    if (lvlIndexes.size() < 2) {
      Log::Warning("Symmetry: every level of the pool was played; the pool starts over");
      lvlIndexes.clear();
      for (int i = 0; i < maxLvlCount; ++i) lvlIndexes.push_back(i);
      if (lvlIndexes.size() < 2) return 1;
    }
    int p = platform::Random::Range(1, static_cast<int>(lvlIndexes.size()));
    int level = lvlIndexes[static_cast<std::size_t>(p)];
    // Erased before the load test, so an unreadable level is not tried again until the pool starts
    // over.
    lvlIndexes.erase(lvlIndexes.begin() + p);
    if (platform::Resources::Load<GameObject>(LevelPath(level))) return level;
    Log::Error("Symmetry: level " + std::to_string(level) + " cannot be loaded; drawing another");
  }
  return 1;
}

SymmetryLevel* Symmetry::CurrentLevel() const {
  return currentLevelObject ? currentLevelObject->GetComponent<SymmetryLevel>() : nullptr;
}

void Symmetry::SetShown(const platform::Ref<GameObject>& o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

void Symmetry::UpdateLevelLabel() {
  if (levelLable) levelLable->SetText(levelWord + std::to_string(levelCounter) + "/" + std::to_string(levelNumber));
}

void Symmetry::UpdateHintLabel() {
  if (hintLabel) hintLabel->SetText(std::to_string(std::max(0, HintNumber)));
}

// Reads the training level's active state, so it has to run after that level is shown or hidden,
// as CheckWin does.
void Symmetry::UpdateNotes() {
  const bool training = trainingLevel && trainingLevel->ActiveSelf();
  SetShown(trainingNote, training);
  SetShown(promptNote, !training);
}

// Gives screen coordinates, which UpdateSequins then projects onto the board. A marker with a
// Widget uses its local origin; otherwise its world x and y go through the UIRoot above it, or are
// returned unchanged when there is none.
Vector2 Symmetry::MarkerScreenPoint(const GameObject& marker) const {
  if (auto* w = marker.GetComponent<platform::Widget>()) return w->LocalToScreen({0.0f, 0.0f});
  Vector3 p = marker.transform.Position();
  platform::UIRoot* root = platform::UIRoot::Find(&marker.transform);
  return root ? root->RootToScreen({p.x, p.y}) : Vector2{p.x, p.y};
}

// Puts every sequin on the must-stay list first, then moves those near a marker to the must-turn
// list. It only adds to sequinsRotate, so both lists must be empty when a new level is sorted;
// NextLevel clears them.
void Symmetry::UpdateSequins() {
  points.clear();
  if (SymmetryLevel* level = CurrentLevel()) points = level->points;
  SequinsController* sc = sController.Get();
  if (!sc) {
    Log::Error("Symmetry: no finger controller; the board cannot be sorted");
    return;
  }
  std::unordered_set<GameObject*> listed;
  for (const auto& o : sequinsNoRotate) listed.insert(o.Get());
  // The set insert fails for a sequin already listed, which keeps the must-stay list free of
  // duplicates.
  for (const auto& o : sc->objs)
    if (o && listed.insert(o.Get()).second) sequinsNoRotate.push_back(o);

  const platform::Camera* camera = mainCam ? mainCam.Get() : sc->cam.Get();
  for (const auto& marker : points) {
    if (!marker) continue;
    Vector2 screen = MarkerScreenPoint(*marker);
    Vector3 w{screen.x, screen.y, z};
    if (camera) {
      // Markers live in the interface and sequins in the world, so the marker's screen point is
      // cast as a ray onto the board plane at height z. The hit point is where the marker appears
      // to lie on the board.
      platform::Ray ray = camera->ScreenPointToRay(screen);
      float enter = 0.0f;
      if (ray.IntersectPlane({0.0f, 0.0f, z}, {0.0f, 0.0f, 1.0f}, enter)) w = ray.GetPoint(enter);
    }
    const Vector3 target{w.x, w.y, z};
    for (const auto& o : sc->objs) {
      // The limit is exclusive: a sequin 0.29 from the marker must turn, one at exactly 0.3 stays.
      if (!o || Vector3::Distance(o->transform.Position(), target) >= kMarkerReach) continue;
      // A sequin within reach of two markers gets two entries here and so weighs double in R and
      // r; the erase below finds it only the first time.
      sequinsRotate.push_back(o);
      auto it = std::find_if(sequinsNoRotate.begin(), sequinsNoRotate.end(),
                             [&](const platform::Ref<GameObject>& s) { return s.Get() == o.Get(); });
      if (it != sequinsNoRotate.end()) sequinsNoRotate.erase(it);
    }
  }
  SetShown(winDialog, false);
}

// List sizes include entries whose sequin no longer exists; such an entry adds to R or S but is
// not counted as turned.
SymmetryCounts Symmetry::Count() const {
  SymmetryCounts c;
  auto turned = [](const platform::Ref<GameObject>& o) { return o && o->transform.Rotation().z > kTurnedZ; };
  c.R = static_cast<int>(sequinsRotate.size());
  c.S = static_cast<int>(sequinsNoRotate.size());
  for (const auto& o : sequinsRotate) c.r += turned(o) ? 1 : 0;
  for (const auto& o : sequinsNoRotate) c.s += turned(o) ? 1 : 0;
  return c;
}

// Tests once and queues itself again a second later, solved or not. Clearing play keeps a solved
// level from being handled again on the next pass.
void Symmetry::CheckWin() {
  // With R = 0 and S = 0 FigureComplete would hold (0 >= 0 and 0 <= 0), so an unsorted board must
  // not reach the test.
  if (play && !sequinsRotate.empty() && CheckSymmetry()) {
    play = false;
    // The first solved level of the first visit ends the training, also when it is the run's
    // only level.
    if (!Prefs::HasKey(kTrainingKey)) Prefs::SetInt(kTrainingKey, 1);
    SetShown(trainingLevel, false);
    // Must follow the line that hides the training level, whose state decides which note shows.
    UpdateNotes();
    // With levelNumber 3, levels 1 and 2 open the win dialog and the third opens the
    // congratulations.
    if (RunFinished()) {
      SetShown(congratsDialog, true);
    } else {
      SetShown(winDialog, true);
      if (bgTween) bgTween->PlayForward();
      if (dialogTween) dialogTween->PlayForward();
    }
    if (SequinsController* sc = sController.Get()) sc->SetEnabled(false);
    Log::Info("Symmetry: level " + std::to_string(currentLevel) + " solved (" + std::to_string(levelCounter) + "/" +
              std::to_string(levelNumber) + ")");
  }
  Invoke("CheckWin", 1.0f, [this] { CheckWin(); });
}

// Expects the current level to be solved, since RunFinished compares only the two counters. On the
// last level it stores the unlock and raises onRunFinished; otherwise it swaps in the next level.
void Symmetry::NextLevel() {
  SequinsController* sc = sController.Get();
  if (RunFinished()) {
    if (Prefs::HasKey(kCurrentLockItemKey)) {
      const int item = Prefs::GetInt(kCurrentLockItemKey);
      Prefs::SetInt("lockitem_" + std::to_string(item), 1);
      Log::Info("Symmetry: run finished; lock item " + std::to_string(item) + " unlocked");
    } else {
      Log::Warning("Symmetry: run finished, but no \"CurrentLockItem\" names a lock item to unlock");
    }
    // The stored results come before onRunFinished, so its listeners already see the lock item and
    // menu state.
    Prefs::SetInt(kMenuStateKey, kMenuStateSymmetry);
    if (sc) sc->ClearFingers();
    CancelInvoke("CheckWin");
    onRunFinished.Invoke();
    return;
  }
  const int next = DrawLevel();
  if (currentLevelObject) platform::Destroy(currentLevelObject.Get());
  currentLevel = next;
  currentLevelObject = LoadLevel(currentLevel);
  HintWasUsed = false;
  levelCounter += 1;
  UpdateLevelLabel();
  // Rewound so that the next win can play both tweens forward from the start.
  for (platform::UITweener* t : {bgTween.Get(), dialogTween.Get()}) {
    if (!t) continue;
    t->ResetToBeginning();
    t->SetEnabled(true);
  }
  SetShown(winDialog, false);
  // UpdateSequins adds to what it finds, so leftovers would test the new level against the old
  // markers.
  sequinsRotate.clear();
  sequinsNoRotate.clear();
  ScheduleChecks();
  if (sc) {
    sc->RotateAllDown();
    sc->SetEnabled(true);
    sc->ClearFingers();
  }
  play = true;
}

// ---- hints ----

void Symmetry::ShowHint() {
  // One hint a level: HintWasUsed stays set until NextLevel. Starting from 5, the counts 5, 4 and
  // 3 are spent directly, while at 2 and 1 the dialog opens and nothing is spent yet.
  if (HintNumber <= 0 || HintWasUsed) return;
  if (HintNumber > 2) {
    HintWasUsed = true;
    HintNumber -= 1;
    UpdateHintLabel();
    if (SymmetryLevel* level = CurrentLevel()) level->RevealMarkers();
    return;
  }
  SetShown(hintDialog, true);
}

void Symmetry::ShowHintWithAd() {
  if (HintNumber < 1 || HintNumber > 2 || HintWasUsed) return;
  economy::RewardedVideoController* store =
      platform::Require(economy::RewardedVideoController::Instance, "Symmetry: the currency store to show a video");
  if (!store) return;
  Symmetry* self = this;
  // One waiting reward at most: a second press before the video must not pay twice.
  economy::adlink::RemoveAll(economy::adlink::RewardedVideoShown(), self, &Symmetry::GiveHints);
  economy::adlink::RewardedVideoShown().Add(self, &Symmetry::GiveHints);
  store->ShowVideoBanner();
}

// Runs when the video event fires and unsubscribes first, so one press pays for one hint. The
// conditions are tested again because the count or the level may have changed since the press.
void Symmetry::GiveHints() {
  Symmetry* self = this;
  economy::adlink::RemoveAll(economy::adlink::RewardedVideoShown(), self, &Symmetry::GiveHints);
  if (HintNumber <= 0 || HintWasUsed) return;
  if (SymmetryLevel* level = CurrentLevel()) level->RevealMarkers();
  SetShown(hintDialog, false);
  HintNumber -= 1;
  UpdateHintLabel();
  HintWasUsed = true;
}

void Symmetry::CloseHintDialog() { SetShown(hintDialog, false); }

}  // namespace puzzles
