/*
 * Builds puzzle levels and previews a numbered picture, driven by switches that Update polls and
 * by commands called directly. A symmetry level passes through three steps: CreateSymmetryLevel
 * copies the template and lists it in the Symmetry component, AddMarker adds children to
 * lastLevel, and FinishLevel turns those children into the level's points. Finishing waits until
 * the next level is begun or SaveLevels runs, so the points are not current before that. Reset and
 * deleteLast destroy levels from the same list and wind the counters back with them. The preview
 * replaces materials on the sequins' faces, and EndPreview puts them back.
 */
#include "puzzles/editor/editor_controller.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "board/segmenting.h"
#include "board/sequin.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/instanced_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/widget.h"
#include "puzzles/colors_by_numbers/colors_by_numbers.h"
#include "puzzles/editor/level_file.h"
#include "puzzles/quiz/quiz_level_item.h"
#include "puzzles/symmetry/level_sprite.h"
#include "puzzles/symmetry/symmetry.h"
#include "puzzles/symmetry/symmetry_level.h"

namespace puzzles {

using platform::Color;
using platform::GameObject;
using platform::Log;
using platform::Ref;
using platform::Transform;
using platform::Vector2;
using platform::Widget;
using platform::WidgetEdge;

namespace {

// One decimal shows a rounded colour in full, since the rounding grid is tenths.
std::string ColourText(Color c) {
  char text[96];
  std::snprintf(text, sizeof text, "RGBA(%.1f, %.1f, %.1f, %.1f)", c.r, c.g, c.b, c.a);
  return text;
}

}  // namespace

// ---- each frame ----

void EditorController::Update() {
  if (hop) {
    Preview();
    hop = false;
  }
  if (setAnchor) {
    for (const auto& o : objects)
      if (o)
        if (auto* w = o->GetComponent<Widget>()) SetAnchors(*w);
    setAnchor = false;
    Log::Info("set");
  }
  if (disabledChild) {
    for (const auto& o : objects) {
      if (!o) continue;
      for (Transform* child : o->transform.Children()) {
        // Only direct children that have no children of their own are switched off; the listed
        // objects themselves stay as they are.
        if (child->ChildCount() > 0) continue;
        if (auto* w = child->gameObject->GetComponent<Widget>()) w->SetEnabled(false);
      }
    }
    disabledChild = false;
    Log::Info("set");
  }
  if (createLvl) {
    // Goes through the list held by symScr, while building, resetting and saving use the one held
    // by symmetry; the two can be different holders.
    if (auto* built = Built(symScr)) {
      for (const auto& level : *built) {
        if (!level) continue;
        const auto& children = level->transform.Children();
        // Child 0 is not a marker, so markers start at 1. FinishLevel and RemoveLastMarker count
        // on the same layout.
        for (std::size_t i = 1; i < children.size(); ++i)
          if (auto* s = children[i]->gameObject->GetComponent<LevelSprite>()) s->SetSprite(dot);
      }
    }
    Log::Info("Level was created");
  }
  createLvl = false;
  if (reset) {
    if (auto* built = Built(symmetry)) {
      for (const auto& level : *built)
        if (level) platform::DestroyImmediate(level.Get());
      *built = {};
    }
    // With these values the next level built is named "#1" and takes pictures 0 and 1.
    createdCounter = 0;
    spriteCounter = -1;
    lastLevel = nullptr;  // it was one of them
    reset = false;
    Log::Info("Reset");
  }
  if (deleteLast) {
    // The counters step back only when an entry was really removed, so the next level takes over
    // its number and picture pair: dropping "#3" moves createdCounter from 3 to 2, and the next
    // build is "#3" again.
    if (auto* built = Built(symmetry); built && !built->empty()) {
      if (built->back()) platform::DestroyImmediate(built->back().Get());
      built->pop_back();
      lastLevel = nullptr;
      createdCounter -= 1;
      spriteCounter -= 2;
    }
    deleteLast = false;
    Log::Info("Reset");
  }
}

// Hands out the holder's own vector, so callers edit the Symmetry's list directly. The result is
// null, with a warning, when the holder is unset or gone, and callers must test for that.
std::vector<Ref<GameObject>>* EditorController::Built(const Ref<Symmetry>& holder) {
  if (Symmetry* s = holder.Get()) return &s->lvl;
  Log::Warning("EditorController: no Symmetry holds the built levels");
  return nullptr;
}

// ---- the colours-by-numbers preview ----

void EditorController::Preview() {
  // Works in passes: clear the old numbering, put the faces back on their sequins' materials, then
  // sample, number and tint each sequin. The running mode is told only where the matching hook
  // (clearNumbering or addColor) is not set; the editor's own numbering is filled either way.
  cbn::ColorsByNumbers* mode = cbn::ColorsByNumbers::Instance.Get();
  if (clearNumbering)
    clearNumbering();
  else if (mode)
    mode->Clear();
  // Cleared ahead of the check below, so a preview that cannot run does not leave the previous
  // picture's numbers behind.
  numbering.Clear();
  if (!obj || !tex) {
    Log::Warning("EditorController: the preview needs a board pattern (obj) and a picture (tex)");
    return;
  }
  const auto& pieces = obj->transform.Children();
  // A face may still wear the tinted copy of an earlier preview. If its sequin turns out to be
  // background this time, nothing below tints it again, and without this pass it would keep the
  // old colour.
  for (Transform* piece : pieces) {
    auto* sequin = piece->gameObject->GetComponent<board::Sequin>();
    if (!sequin) continue;
    for (int side = 0; side < 2; ++side)  // each face its own material again
      if (GameObject* face = sequin->sides[side].Get())
        if (auto* r = face->GetComponent<platform::MeshRenderer>()) r->SetSharedMaterial(sequin->materials[side]);
  }
  int cols = board::Segmenting::kColumns, rows = board::Segmenting::kColumns;
  // The board's real size counts only when its def is this same pattern; otherwise the default
  // size stands.
  if (board::Segmenting* board = board::Segmenting::I.Get(); board && board->def.Get() == obj.Get()) {
    cols = board->cols;
    rows = board->rows;
  }
  const auto sampling = PreviewSampling(cols, rows);
  int index = 0;
  for (Transform* piece : pieces) {
    auto* sequin = piece->gameObject->GetComponent<board::Sequin>();
    if (!sequin || !sequin->materials[1]) continue;
    const std::string& name = sequin->materials[1]->name;
    // The layer is recognised by the exact name of the second material. A sequin with another name
    // is skipped, with no number and no tint.
    const int layer = name == "Sequin" ? 0 : name == "Sequin 1" ? 1 : -1;
    if (layer < 0) continue;
    const int x = sampling[static_cast<std::size_t>(layer)].X(sequin->uv[3].x, tex->Width());
    const int y = sampling[static_cast<std::size_t>(layer)].Y(sequin->uv[3].y, tex->Height());
    const Color rounded = cbn::RoundColor(tex->GetPixel(x, y));
    Log::Info(ColourText(rounded));
    sequin->isBackground = cbn::IsBackground(rounded);
    // Background sequins use up no index, so the indices run without gaps over the colourable
    // ones: if the second of three is background, the others get 0 and 1.
    if (sequin->isBackground) continue;
    sequin->index = index++;
    sequin->color = rounded;
    bool isNew = false;
    numbering.Add(rounded, isNew);
    if (addColor)
      addColor(rounded, *piece->gameObject);
    else if (mode)
      mode->AddColor(rounded, sequin);
    if (GameObject* face = sequin->sides[1].Get()) {
      if (auto* r = face->GetComponent<platform::MeshRenderer>(); r && sequin->materials[1]) {
        // Tints a copy, because a colour set on materials[1] itself would show on every face that
        // shares it, and EndPreview would have no untouched material to go back to.
        auto own = std::make_shared<platform::Material>(*sequin->materials[1]);
        own->SetTexture("_SecondTex", nullptr);
        own->SetColor(cbn::Multiply(rounded, color));
        r->SetSharedMaterial(own);
      }
    }
  }
  for (const auto& m : materials) {
    if (!m) continue;
    m->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    m->SetTexture("_SecondTex", nullptr);
  }
  DrawFacesAlone(true);
  Log::Info("EditorController: preview of \"" + tex->name + "\" with " + std::to_string(numbering.Count()) +
            " numbers");
}

// Keeps the two ways of drawing the pattern exclusive: the faces' own renderers are on exactly
// when the instanced one is off, otherwise both would draw the same sequins. The previewing flag
// changes only here, and not when obj is missing.
void EditorController::DrawFacesAlone(bool alone) {
  if (!obj) return;
  if (auto* instanced = obj->GetComponent<platform::InstancedRenderer>()) instanced->SetEnabled(!alone);
  for (Transform* piece : obj->transform.Children()) {
    auto* sequin = piece->gameObject->GetComponent<board::Sequin>();
    if (!sequin) continue;
    for (int side = 0; side < 2; ++side)
      if (GameObject* face = sequin->sides[side].Get())
        for (auto* r : face->GetComponentsInChildren<platform::MeshRenderer>(true)) r->SetEnabled(alone);
  }
  previewing = alone;
}

void EditorController::EndPreview() {
  // A second call has no effect, since previewing is already false. Only the look is restored: the
  // numbering and each sequin's index, colour and background flag stay as the preview set them.
  if (!previewing || !obj) return;
  for (Transform* piece : obj->transform.Children()) {
    auto* sequin = piece->gameObject->GetComponent<board::Sequin>();
    if (!sequin) continue;
    for (int side = 0; side < 2; ++side)
      if (GameObject* face = sequin->sides[side].Get())
        if (auto* r = face->GetComponent<platform::MeshRenderer>()) r->SetSharedMaterial(sequin->materials[side]);
  }
  DrawFacesAlone(false);
}

// ---- anchors ----

void EditorController::SetAnchors(Widget& widget) {
  Transform* parentT = widget.transform->Parent();
  Widget* parentWidget = parentT ? parentT->gameObject->GetComponent<Widget>() : nullptr;
  // Without a parent of positive size there is nothing to take a proportion of, and the divisions
  // below could divide by zero, so the anchors are left alone.
  if (!parentWidget || parentWidget->Width() <= 0.0f || parentWidget->Height() <= 0.0f) return;
  const float W = parentWidget->Width(), H = parentWidget->Height();
  // The widget's sides in the parent's space (its own rectangle moved by its local position).
  platform::Rect r = widget.LocalRect();
  const auto p = widget.transform->LocalPosition();
  const float left = p.x + r.XMin(), right = p.x + r.XMax(), bottom = p.y + r.YMin(), top = p.y + r.YMax();
  // Positions count from the parent's centre, so half its size is added before dividing. In a
  // parent 200 wide, a widget from -50 to 50 gets (100 - 50) / 200 = 0.25 on the left and 0.75 on
  // the right, each with offset 0.
  widget.SetAnchor(WidgetEdge::Left, (W / 2.0f + left) / W, 0.0f);
  widget.SetAnchor(WidgetEdge::Bottom, (H / 2.0f + bottom) / H, 0.0f);
  widget.SetAnchor(WidgetEdge::Right, (W / 2.0f + right) / W, 0.0f);
  widget.SetAnchor(WidgetEdge::Top, (H / 2.0f + top) / H, 0.0f);
  // The level file takes a sprite's anchors from the LevelSprite's own fields, hence this call
  // once all four sides are set.
  if (auto* s = widget.GetComponent<LevelSprite>()) s->StoreAnchors();
}

// ---- building levels ----

void EditorController::FinishLevel(GameObject& level) {
  // Rebuilds the point list from the children in their order, so child 1 becomes "Point 1" and the
  // first entry. It can run twice on one level, for instance when building the next one failed and
  // is tried again.
  auto* data = level.GetComponent<SymmetryLevel>();
  if (!data) {
    Log::Warning("EditorController: \"" + level.name + "\" has no SymmetryLevel to finish");
    return;
  }
  data->points.clear();  // finishing twice must not list a marker twice
  const auto& children = level.transform.Children();
  for (std::size_t i = 1; i < children.size(); ++i) {
    GameObject* marker = children[i]->gameObject;
    marker->name = "Point " + std::to_string(i);
    if (auto* w = marker->GetComponent<Widget>()) {
      SetAnchors(*w);
      w->SetAlpha(0.0f);
    }
    // The sprite's colour is what the level file stores, so its alpha must be zero too for the
    // markers to be saved transparent.
    if (auto* s = marker->GetComponent<LevelSprite>()) s->color.a = 0.0f;
    data->points.emplace_back(marker);
  }
  data->DisableLevel();
}

// Takes the next number and the next pair of pictures: with both counters at 1 the level is "#2"
// with pictures 2 and 3. The sprite counter moves on by 2 even when the pair is missing, which
// keeps numbers and pairs in step and lets deleteLast take back 2 without asking.
void EditorController::CreateSymmetryLevel() {
  // Must come before lastLevel is replaced, or the earlier level would never get its points.
  if (lastLevel) FinishLevel(*lastLevel);
  if (!levelTemplate) {
    Log::Error("EditorController: no level template to build from");
    return;
  }
  GameObject* level = platform::Instantiate(levelTemplate.Get(), parent ? &parent->transform : nullptr);
  if (!level) return;
  level->name = levelTemplate->name + " #" + std::to_string(createdCounter + 1);
  createdCounter += 1;
  level->SetActive(true);
  lastLevel = level;
  auto* data = level->GetComponent<SymmetryLevel>();
  const int main = spriteCounter + 1, flip = spriteCounter + 2;
  if (data && main >= 0 && flip < static_cast<int>(lvlSprites.size()))
    data->SetSprites(lvlSprites[static_cast<std::size_t>(main)], lvlSprites[static_cast<std::size_t>(flip)]);
  else
    Log::Warning("EditorController: no figure pictures " + std::to_string(main) + " and " + std::to_string(flip) +
                 " of " + std::to_string(lvlSprites.size()) + " for \"" + level->name + "\"");
  spriteCounter += 2;
  if (data) {
    for (const auto& frame : {data->mainWidget, data->flipWidget})
      if (frame)
        if (auto* w = frame->GetComponent<Widget>()) SetAnchors(*w);
  }
  // Without a holder the level still takes markers through lastLevel, but reset, deleteLast and
  // SaveLevels cannot reach it.
  if (auto* built = Built(symmetry)) built->emplace_back(level);
  Log::Info("EditorController: built \"" + level->name + "\"");
}

// Accepts a tap only while the level being built is active and the point, converted to the level's
// own space, falls inside its rectangle. The marker is not entered in the points here; FinishLevel
// collects it later.
bool EditorController::AddMarker(Vector2 screen) {
  GameObject* level = lastLevel.Get();
  auto* frame = level ? level->GetComponent<Widget>() : nullptr;
  Vector2 local;
  if (!frame || !level->ActiveInHierarchy() || !frame->ScreenToLocal(screen, local)) return false;
  if (!frame->LocalRect().Contains(local)) return false;
  // The count is read before the marker is added: with only child 0 present it is 1, which gives
  // "Point 1", the name FinishLevel would also give.
  GameObject* marker = GameObject::Create("Point " + std::to_string(level->transform.ChildCount()), &level->transform);
  marker->SetActive(false);  // configured before it wakes
  marker->transform.SetLocalPosition({local.x, local.y, 0.0f});
  auto* look = marker->AddComponent<LevelSprite>();
  look->sprite = dot;
  look->size = {markerSize, markerSize};
  look->color = markerColour;
  look->depth = 10;
  marker->SetActive(true);
  return true;
}

void EditorController::RemoveLastMarker() {
  GameObject* level = lastLevel.Get();
  // Fewer than two children means that only child 0 is left, which is not a marker and must stay.
  if (!level || level->transform.ChildCount() < 2) return;
  platform::DestroyImmediate(level->transform.GetChild(level->transform.ChildCount() - 1)->gameObject);
}

int EditorController::SaveLevels() {
  if (lastLevel) FinishLevel(*lastLevel);
  // Ends the building: AddMarker refuses taps until another level is created.
  lastLevel = nullptr;
  int written = 0;
  if (auto* built = Built(symmetry)) {
    for (const auto& level : *built) {
      if (!level) continue;
      auto* data = level->GetComponent<SymmetryLevel>();
      if (!data || data->points.empty()) {
        // The game would skip it: say so now rather than ship it.
        Log::Warning("EditorController: \"" + level->name + "\" has no marker points; not saved");
        continue;
      }
      if (LevelFile::Write(*level, outputFolder)) ++written;
    }
  }
  Log::Info("EditorController: " + std::to_string(written) + " level file(s) written to \"" + outputFolder + "\"");
  return written;
}

// ---- quiz level buttons ----

long long EditorController::QuizLevelIndex(int number, int category) {
  // Joined as text, so the length of category decides how far number is shifted: 12 with 5 gives
  // 125, 12 with 50 gives 1250. Digits too long for a long long end in the catch and give 0.
  const std::string digits = std::to_string(number) + std::to_string(category);
  try {
    return std::stoll(digits);
  } catch (...) {
    Log::Error("EditorController: quiz level index \"" + digits + "\" is not a number");
    return 0;
  }
}

void EditorController::CreateQuizLevel() {
  if (!levelTemplate) {
    Log::Error("EditorController: no level button template to build from");
    return;
  }
  GameObject* button = platform::Instantiate(levelTemplate.Get(), parent ? &parent->transform : nullptr);
  if (!button) return;
  button->name = levelTemplate->name + " #" + std::to_string(number);
  button->SetActive(true);
  lastLevel = button;
  const long long index = QuizLevelIndex(number, category);
  auto* item = button->GetComponent<quiz::QuizLevelItem>();
  // The item stores an int, and joined digits outgrow it quickly: 30000 with 12345 gives
  // 3000012345, above 2147483647. Such a button keeps the template's contents apart from its name.
  if (index > std::numeric_limits<int>::max() || index < std::numeric_limits<int>::min()) {
    Log::Error("EditorController: quiz level index " + std::to_string(index) + " does not fit a level item");
  } else if (item) {
    // A new level starts closed and without stars; the button shows it at once.
    if (item->number) item->number->SetText(std::to_string(number));
    item->index = static_cast<int>(index);
    item->lvlType = quiz::QuizLevelItem::LvlType::Closed;
    item->stars = quiz::QuizLevelItem::Stars::Zero;
    item->UpdateLvl();
  } else {
    Log::Warning("EditorController: \"" + levelTemplate->name + "\" has no quiz level item; \"" + button->name +
                 "\" has only its name");
  }
  // The buttons built so far side by side, as in the game's level grid.
  if (parent)
    if (auto* grid = parent->GetComponent<platform::UIGrid>()) grid->Reposition();
  // Moves on even when the index did not fit or the item was missing, since the button exists and
  // its name has used this number.
  number += 1;
}

}  // namespace puzzles
