#pragma once
// The prize wheel: its window with the wheel, the pointer, the spin button (a free spin each
// period, then spins for rewarded videos, through economy::CustomTimeBasedItem), the skip
// button and the pop-up of the prize won; the wheel button at the right end of the balances under
// the mode lists header.
namespace platform {
class Transform;
}
namespace shell {
class Game;
}
namespace scenes::kit {
struct Art;
}

namespace scenes {

void AddPrizeWheel(shell::Game& game, platform::Transform* root, const kit::Art& art);

}  // namespace scenes
