#pragma once
// The sequin look the board wears: the shape of the sequins (one of the masks) chosen in the
// look shop, with that look's upgrades: the sheen's strength and the cloth behind the sequins.
// The chosen look is kept under "SequinLook" (and its mask under the shell's "MaskNumber", so
// the shell restores the same shape after a mode with masks of its own); the levels come from
// the shop core (its categories Sheen, then Cloth). Until a look is chosen the board keeps the
// look it was built with.
#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace shell {

class SequinLooks : public platform::Component {
 public:
  static constexpr const char* kChosenLookKey = "SequinLook";
  static constexpr int kLookCount = 5;
  // Shop item indexes of the looks (their "lockitem_" and "ShopItem" keys).
  static constexpr int kFirstLookIndex = 900;
  static constexpr int kSheenCategory = 0, kClothCategory = 1;
  static constexpr int kSheenLevels = 5, kClothLevels = 4;

  // The look chosen, or -1 (also for a stored value that names no look).
  static int Chosen();
  static void Choose(int look);
  // The mask of a look: "Masks/Mask0" + look.
  static std::string MaskPath(int look);
  // The sequins' gloss at a sheen level (1 = the board's own).
  static float Gloss(int sheenLevel);
  // The cloth behind the sequins and the backdrop around the board at a cloth level.
  static platform::Color Cloth(int clothLevel);
  static platform::Color Backdrop(int clothLevel);

  // Puts the chosen look on the board; nothing when none is chosen.
  void Apply();

 protected:
  void Start() override { Apply(); }
};

}  // namespace shell
