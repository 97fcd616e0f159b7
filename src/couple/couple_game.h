#pragma once
// The couple mode's level flow around Couple: puts a level's two pictures on the board, places
// its markers over the marked spots (and keeps them there while the board's view moves), and
// hears each turn-back: two uncovered spots that hide the same friend are a found pair, whose
// friend then stays on show over the board and whose markers are no longer watched. When every
// pair is found the win panel pays coins and offers the next level. The level reached is kept
// under "Couple_CurrentLevel".
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "couple/couple_levels.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
class ParticleSystem;
class Texture2D;
class Transform;
class UILabel;
class UITexture;
class Widget;
}  // namespace platform

namespace couple {

class Couple;

class CoupleGame : public platform::Component {
 public:
  static constexpr const char* kLevelKey = "Couple_CurrentLevel";
  static inline platform::Ref<CoupleGame> Instance;

  int coinsPerPair = 10;
  float statusTime = 1.6f;  // seconds a "pair" / "no pair" note stays
  platform::Ref<Couple> couple;
  platform::Ref<platform::GameObject> markers;  // parent of the marker widgets (interface root space)
  platform::Ref<platform::UILabel> levelLabel, pairsLabel, statusLabel, winRewardLabel;
  platform::Ref<platform::GameObject> winPanel;
  // Sparkles in front of the board, burst at each spot of a found pair.
  platform::Ref<platform::ParticleSystem> pairEffect;
  // The screen's texts by key, in the game's language.
  std::function<std::string(std::string_view)> text;

  std::vector<CoupleLevel> levels;
  int current = 0;
  std::vector<bool> found;  // per spot of the current level
  int pairsFound = 0;

  void LoadLevel(int index);
  void NextLevel();
  // Hears Couple's turn-backs.
  void OnTurnBack(const std::vector<int>& uncovered);
  bool Won() const;
  const CoupleLevel* Level() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void PlaceMarkers();
  void ShowSticker(int spot);
  void UpdateLabels();
  void SetStatus(const std::string& value);
  std::string T(std::string_view key) const;

  std::vector<platform::Ref<platform::UITexture>> stickers;
  std::shared_ptr<platform::Texture2D> beneath;
  float statusTimer = 0.0f;
  bool winPending = false;
  platform::EventHandle turnBackHandle;
};

}  // namespace couple
