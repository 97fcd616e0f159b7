#pragma once
// The daily rewards: the week calendar (opened by the calendar button at the right of the
// balances under the mode lists header) and the four-week calendar reached from it, each with
// its own controller, keys, no-connection window and the small window shown while the date is
// fetched.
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

void AddDailyRewards(shell::Game& game, platform::Transform* root, const kit::Art& art);

}  // namespace scenes
