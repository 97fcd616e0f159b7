#pragma once
// A score kept across runs under "BestScore": the best score (higher wins), the best time in
// seconds (lower wins, 0 = none yet) or a running total, with the labels that show it.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class UILabel;
}

namespace helix {

enum class ScoreType { BestScore = 0, BestTime = 1, TotalScore = 2 };

class BestScore : public platform::Component {
 public:
  static inline platform::Ref<BestScore> Instance;
  static constexpr const char* kKey = "BestScore";

  bool clearPlayerPrefs = false;
  ScoreType scoreType = ScoreType::BestScore;
  int bestScore = 0;
  platform::Ref<platform::UILabel> bestScoreLabel, currentScoreLabel, endGameScoreLabel;

  void UpdateBestScoreLabel();
  void UpdateCurrentScore(int currentScore, int endGameScore);
  void SaveRecords(int currentScore);
  // "mm:ss", two digits each.
  static std::string MinutesSeconds(int seconds);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace helix
