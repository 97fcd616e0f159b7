/*
 * Runs a drop-down row whose buttons coordinate through one static event. An opening button raises
 * it, and the other listening buttons close their rows in response. Closing plays the tween
 * backwards and leaves a routine to hide the row afterwards.
 */
#include "economy/category_button.h"

#include "economy/ad_link.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/ui_sprite.h"

namespace economy {

namespace {

// Waits for the closing tween, in real time, then folds the row away.
platform::Routine FoldAway(CategoryButton* button, float seconds) {
  // Real time keeps the fold going while game time is paused.
  co_await platform::WaitForSecondsRealtime(seconds);
  // Until here the row still counts as open, although its closing tween is running.
  button->active = false;
  if (button->subitems) button->subitems->SetActive(false);
}

}  // namespace

void CategoryButton::Awake() {
  if (!icon) icon = GetComponent<platform::UISprite>();
}

void CategoryButton::Start() { ResetSubmenu(); }

void CategoryButton::OnEnable() { Listen(true); }

void CategoryButton::OnDisable() { Listen(false); }

void CategoryButton::OnCloned(const platform::CloneMap& map) {
  icon = map.Remap(icon);
  subitems = map.Remap(subitems);
  tween = map.Remap(tween);
}

void CategoryButton::Listen(bool on) {
  CategoryButton* self = this;
  if (on)
    OnSubmenuOpen.Add(self, &CategoryButton::CloseSubmenu);
  else
    adlink::RemoveAll(OnSubmenuOpen, self, &CategoryButton::CloseSubmenu);
}

void CategoryButton::ChangeSubmenuState() {
  if (active)
    CloseSubmenu();
  else
    ShowSubmenu();
}

void CategoryButton::ShowSubmenu() {
  // A fold still pending from an earlier close would otherwise hide the row just opened.
  StopRoutine(closing);
  // The button steps out of the event while raising it, or it would close its own row; it listens
  // again once the row is open.
  Listen(false);
  OnSubmenuOpen.Invoke();
  active = true;
  if (subitems) subitems->SetActive(true);
  if (tween) tween->PlayForward();
  Listen(true);
}

void CategoryButton::CloseSubmenu() {
  if (!active) return;
  if (!OnSubmenuClose.Empty()) OnSubmenuClose.Invoke();
  if (tween) tween->PlayReverse();
  // Replaces a pending fold, so two closes in a row leave one routine. Without a tween the wait is
  // 0 seconds.
  StopRoutine(closing);
  closing = StartRoutine(FoldAway(this, tween ? tween->duration : 0.0f));
}

void CategoryButton::ResetSubmenu() {
  StopRoutine(closing);
  active = false;
  if (tween) {
    // Puts the row at the tween's start position at once, without playing it, then stops the tween
    // from moving it.
    tween->Sample(0.0f, false);
    tween->SetEnabled(false);
  }
  if (subitems) subitems->SetActive(false);
}

void CategoryButton::SetIcon(const std::shared_ptr<platform::Sprite>& image) {
  if (image && icon) icon->SetSprite(image);
}

}  // namespace economy
