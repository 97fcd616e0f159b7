#include "minigames/helix/helix_block.h"

#include "minigames/helix/helix_game.h"
#include "minigames/helix/helix_part.h"
#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"

namespace helix {

void HelixBlock::OnCloned(const platform::CloneMap& map) {
  throwEffect = map.Remap(throwEffect);
  // Parts are made for each platform, never copied with it.
  partsInBlock.clear();
}

void HelixBlock::ThrowBlock(bool _isImmortalDestroy) {
  if (isThrow) return;
  isThrow = true;
  HelixGame* game = HelixGame::Instance.Get();
  // Out of the column, whose scale grows with the tower, into the turning tower itself.
  if (game && game->rotateObject) transform->SetParent(&game->rotateObject->transform, true);
  for (auto& part : partsInBlock)
    if (part) part->ThrowPart(_isImmortalDestroy);
  platform::Destroy(gameObject, timeDestroy);
  if (_isImmortalDestroy && throwEffect) throwEffect->Play();
  if (game) game->BlockWasThrow(_isImmortalDestroy);
}

void HelixBlock::ChangeColor(platform::Color _clr) {
  for (auto& part : partsInBlock)
    if (part) part->ChangeColor(_clr);
  if (throwEffect) {
    throwEffect->startColor = _clr;
    throwEffect->startColor2 = _clr;
  }
}

void HelixBlock::SecondChanceWasActivated() {
  for (auto& part : partsInBlock)
    if (part) part->SecondChanceWasActivated();
}

}  // namespace helix
