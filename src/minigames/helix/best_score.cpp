/*
 * Keeps one stored record and shows it, with scoreType deciding which results are accepted and how
 * they are shown: as points, as a time or as a running total. Awake reads the record before Start
 * shows it, and SaveRecords stores and redraws it when a result is accepted. Labels are optional:
 * a missing one is passed over.
 */
#include "minigames/helix/best_score.h"

#include <cstdio>

#include "minigames/helix/helix_texts.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_label.h"

namespace helix {

using platform::Prefs;

void BestScore::Awake() {
  Instance = this;
  bestScore = Prefs::GetInt(kKey, 0);
}

void BestScore::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void BestScore::Start() { UpdateBestScoreLabel(); }

std::string BestScore::MinutesSeconds(int seconds) {
  char text[32];
  // Minutes are not folded into hours: 125 gives 02:05 and 3725 gives 62:05.
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

void BestScore::UpdateBestScoreLabel() {
  if (!bestScoreLabel) return;
  if (scoreType == ScoreType::BestTime)
    bestScoreLabel->SetText(bestScore == 0 ? "--:--" : MinutesSeconds(bestScore));
  else
    bestScoreLabel->SetText(std::to_string(bestScore));
}

void BestScore::UpdateCurrentScore(int currentScore, int endGameScore) {
  if (scoreType == ScoreType::BestTime) {
    if (endGameScoreLabel) endGameScoreLabel->SetText(HelixText("Helix_YourTime") + MinutesSeconds(currentScore));
    return;
  }
  if (currentScoreLabel) currentScoreLabel->SetText(std::to_string(currentScore));
  if (endGameScoreLabel)
    endGameScoreLabel->SetText(HelixText("Helix_Score") + std::to_string(endGameScore != 0 ? endGameScore : currentScore));
}

void BestScore::SaveRecords(int currentScore) {
  switch (scoreType) {
    case ScoreType::BestScore:
      if (currentScore < bestScore) return;
      bestScore = currentScore;
      break;
    case ScoreType::BestTime:
      // Lower is better here, and 0 means no time yet, so the first result is taken however long
      // it is.
      if (bestScore != 0 && currentScore > bestScore) return;
      bestScore = currentScore;
      break;
    case ScoreType::TotalScore:
      // Adds on each call, so a result passed twice counts twice.
      bestScore += currentScore;
      break;
  }
  Prefs::SetInt(kKey, bestScore);
  UpdateBestScoreLabel();
}

}  // namespace helix
