#pragma once
// The achievements: the manager with its table (assets/Data/achievements.json, names from the
// text table), the window with its rows, and the trophy button at the left of the balances
// under the mode lists header.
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

void AddAchievements(shell::Game& game, platform::Transform* root, const kit::Art& art);
// The achievements without their window, for a scene that only reports progress (the design
// maker, the helix tower): the reports of that scene then count.
void AddAchievementsCounter();

}  // namespace scenes
