/*
 * Connects button clicks to a link or to a panel. The handlers capture this, so OnDestroy releases
 * what Start attached.
 */
#include "widgets/open_url.h"

#include "platform/core/game_object.h"
#include "platform/device/device.h"
#include "shell/game.h"

namespace widgets {

void OpenUrl::Start() {
  // This build runs where the Android link applies.
  if (!android) {
    platform::GameObject* target = gameObject;
    // An object without a parent hides itself even when disableParent is set.
    if (disableParent && transform->Parent()) target = transform->Parent()->gameObject;
    target->SetActive(false);
    return;
  }
  click.Attach(gameObject, [this] { Open(); });
}

void OpenUrl::OnDestroy() { click.Release(); }

void OpenUrl::Open() { platform::Device::OpenURL(andoidURL); }

void OpenBonusPanel::Start() {
  click.Attach(gameObject, [this] { Press(); });
}

void OpenBonusPanel::OnDestroy() { click.Release(); }

void OpenBonusPanel::Press() {
  if (bonusPanel) bonusPanel->SetActive(active);
  if (active)
    if (IRewardsWindow* window = IRewardsWindow::current.Get()) window->OpenRewardsWindow();
  if (shell::Game* game = shell::Game::I.Get()) {
    game->ShowMain(!active);
    // This comes after ShowMain(false), so the interface camera ends up on whatever that call did
    // with it.
    if (active && game->uiCam) game->uiCam->SetActive(true);
  }
  if (currency) currency->SetActive(active);
}

}  // namespace widgets
