/*
 * Switches between play and choosing a ball look by showing one group of objects, hiding the other
 * and stopping or restoring game time. SetBall ends the choice through HideSelect.
 */
#include "minigames/helix/helix_select.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/ui_scroll_view.h"

namespace helix {

void HelixSelect::Awake() { Instanse = this; }

void HelixSelect::OnDestroy() {
  if (Instanse.Get() == this) {
    Instanse = nullptr;
    // Leaving the scene while choosing must not leave the next scene paused.
    platform::Time::timeScale = 1.0f;
  }
}

void HelixSelect::ShowSelect() {
  // HideSelect does not bring the button back; HelixGame::ResetGame does, for the next round.
  HideSelectButton();
  for (auto& o : selectObjs)
    if (o) o->SetActive(true);
  for (auto& o : gameObjs)
    if (o) o->SetActive(false);
  if (scroll) scroll->ResetPosition();
  platform::Time::timeScale = 0.0f;
}

void HelixSelect::HideSelect() {
  for (auto& o : selectObjs)
    if (o) o->SetActive(false);
  for (auto& o : gameObjs)
    if (o) o->SetActive(true);
  platform::Time::timeScale = 1.0f;
}

void HelixSelect::HideSelectButton() {
  if (selectButton) selectButton->SetActive(false);
}

void HelixSelect::SetBall(int index) {
  // Checked before anything is hidden, so a bad index keeps the current ball and leaves the choice
  // open.
  if (index < 0 || index >= static_cast<int>(balls.size())) {
    platform::Log::Error("HelixSelect: there is no ball look " + std::to_string(index));
    return;
  }
  for (auto& b : balls)
    if (b) b->SetActive(false);
  if (auto& chosen = balls[static_cast<std::size_t>(index)]) chosen->SetActive(true);
  HideSelect();
}

}  // namespace helix
