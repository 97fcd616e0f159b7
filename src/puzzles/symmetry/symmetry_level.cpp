/*
 * Holds the behaviour of a loaded level: registering its stored fields, revealing its markers and
 * moving the training guide. Symmetry reads points to sort the board and calls RevealMarkers for a
 * hint. On a training level Update calls MoveGuide every frame, with counter remembering the
 * marker being approached.
 */
#include "puzzles/symmetry/symmetry_level.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/resources/component_registry.h"
#include "platform/ui/widget.h"
#include "puzzles/symmetry/level_sprite.h"

namespace puzzles {

using platform::GameObject;
using platform::Vector3;

void SymmetryLevel::Register() {
  LevelSprite::Register();
  // Symmetry::Awake calls this each time its scene starts, so a type already known is left alone.
  if (platform::ComponentRegistry::Find(typeid(SymmetryLevel))) return;
  platform::ComponentRegistry::Register<SymmetryLevel>("SymmetryLevel")
      .Field("points", &SymmetryLevel::points)
      .Field("mainSprite", &SymmetryLevel::mainSprite)
      .Field("flipSprite", &SymmetryLevel::flipSprite)
      .Field("mainWidget", &SymmetryLevel::mainWidget)
      .Field("flipWidget", &SymmetryLevel::flipWidget)
      .Field("isTrainingLevel", &SymmetryLevel::isTrainingLevel)
      .Field("trainingPoint", &SymmetryLevel::trainingPoint)
      .Field("counter", &SymmetryLevel::counter);
}

void SymmetryLevel::SetSprites(const std::string& main, const std::string& flip) {
  if (mainSprite) mainSprite->SetSprite(main);
  if (flipSprite) flipSprite->SetSprite(flip);
}

void SymmetryLevel::DisableLevel() {
  if (flipWidget) flipWidget->SetActive(false);
  gameObject->SetActive(false);
}

void SymmetryLevel::RevealMarkers() {
  const auto& children = transform->Children();
  // Starts at 1 because child 0 holds the figure, whose opacity must not change.
  for (std::size_t i = 1; i < children.size(); ++i)
    if (auto* w = children[i]->gameObject->GetComponent<platform::Widget>()) w->SetAlpha(1.0f);
}

void SymmetryLevel::Update() {
  if (isTrainingLevel) MoveGuide();
}

// Moves toward the current marker by at most one step and wraps to marker 0 after the last. Steps
// are per frame, not per second.
void SymmetryLevel::MoveGuide() {
  if (!trainingPoint || points.empty()) return;
  if (counter < 0 || counter >= static_cast<int>(points.size())) counter = 0;
  GameObject* target = points[static_cast<std::size_t>(counter)].Get();
  if (!target) return;
  // Both in the level's space: the guide sits in the figure frame, the markers on the level.
  Vector3 goal = target->transform.Position();
  Vector3 at = trainingPoint->transform.Position();
  Vector3 delta = goal - at;
  // World step of the interface: one level unit is this many world units of the interface.
  float unit = transform->LossyScale().x;
  // kGuideStep is 0.01 x 180 = 1.8 level units; at a scale of 0.5 that makes 0.9 world units. A
  // scale of zero or less counts as 1, so the guide still moves.
  float step = kGuideStep * (unit > 0.0f ? unit : 1.0f);
  float distance = delta.Magnitude();
  // Landing exactly on the marker avoids overshooting and also avoids dividing by a zero distance.
  if (distance <= step) {
    trainingPoint->transform.SetPosition(goal);
  } else {
    trainingPoint->transform.SetPosition(at + delta * (step / distance));
  }
  Vector3 left = goal - trainingPoint->transform.Position();
  if (left.SqrMagnitude() < 1e-10f) counter = (counter + 1) % static_cast<int>(points.size());
  // Evaluated after the advance, so the guide is hidden while heading for markers 0 and 3 and
  // reappears once it has reached them.
  bool visible = counter != 0 && counter != 3;
  if (auto* w = trainingPoint->GetComponent<platform::Widget>()) {
    if (w->Enabled() != visible) w->SetEnabled(visible);
  }
}

}  // namespace puzzles
