/*
 * Turns the available flag of the item on the same object into a star with a countdown. Update
 * looks for the flag going from false to true and calls BonusSetActive to show the star. Both
 * endings, a tap and the time running out, hide the star first and then call UseUp, which clears
 * the flag so that a later rise can be noticed. ActivateBonus stands apart from this and only
 * passes the chosen bonus to the shell's game.
 */
#include "bonuses/bonus_star.h"

#include "economy/time_based_item.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/widget.h"
#include "shell/game.h"

namespace bonuses {

economy::TimeBasedItem* BonusStar::Item() const { return GetComponent<economy::TimeBasedItem>(); }

void BonusStar::Awake() {}

void BonusStar::Start() {
  timer_off = timeOff;
  // The star's touch area is its own button, or the button on the star's visible object.
  platform::UIButton* button = star3d ? star3d->GetComponent<platform::UIButton>() : nullptr;
  if (!button) button = GetComponent<platform::UIButton>();
  if (button) {
    // Kept with its handle because the button may sit on star3d, and OnDestroy must unhook from
    // the same one.
    clickButton = button;
    clickHandle = button->onClick.Add([this] { OnClick(); });
  }
}

void BonusStar::OnDestroy() {
  if (clickButton) clickButton->onClick.Remove(clickHandle);
}

bool BonusStar::Shown() const { return star3d && star3d->ActiveSelf(); }

void BonusStar::BonusSetActive(bool value) {
  if (value) {
    shell::Game* game = shell::Game::I.Get();
    // A refusal leaves the countdown untouched. Update records the flag all the same, so this
    // offer is not tried again until the flag has dropped and risen.
    if (game && !game->IsCanGenerateCoinAndCrystal()) return;
    timer_off = timeOff;
    if (star3d) star3d->SetActive(true);
  } else if (star3d) {
    star3d->SetActive(false);
  }
  // The tap target goes with the star.
  if (star3d)
    if (auto* w = star3d->GetComponent<platform::Widget>()) w->raycastTarget = value && star3d->ActiveSelf();
}

void BonusStar::UseUp() {
  economy::TimeBasedItem* item = Item();
  if (!item || !item->available) return;
  item->UpdateLastTime();
  item->available = false;
  item->UpdateEffect();
}

void BonusStar::Update() {
  // The offer coming free again brings the star.
  economy::TimeBasedItem* item = Item();
  bool available = item && item->available;
  if (available && !wasAvailable) BonusSetActive(true);
  wasAvailable = available;

  // The countdown stands still while the star is hidden.
  if (timer_off > 0.0f && Shown()) {
    timer_off -= platform::Time::deltaTime;
    if (timer_off <= 0.0f) {
      BonusSetActive(false);
      UseUp();
    }
  }
}

void BonusStar::OnClick() {
  if (!Shown()) return;
  if (economy::TimeBasedItem* item = Item()) item->ShowUserDialog();
  BonusSetActive(false);
  UseUp();
}

void BonusStar::ActivateBonus() {
  shell::Game* game = shell::Game::I.Get();
  if (!game) return;
  if (type == TypeBonusInGame::X2_Crystal)
    game->Activate_X2_Crystal(true);
  else
    game->ActivateBonus(true);
}

}  // namespace bonuses
