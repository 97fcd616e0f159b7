#include "shell/back_key_action.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "shell/interstitial_ads.h"

namespace shell {

void BackKeyAction::Update() {
  if (!onBack) return;
  if (!platform::Input::GetKeyDown(platform::KeyCode::Escape) &&
      !(modal && platform::Input::GetKeyDown(platform::KeyCode::AcBack)))
    return;
  // A full-screen advert takes the key (it closes the advert), whichever of the two sees the
  // key first in the frame: the window under the advert stays.
  if (IInterstitialAds* ads = IInterstitialAds::current.Get();
      ads && (ads->AdvertShowing() || IInterstitialAds::backKeyTakenInFrame == platform::Time::frameCount))
    return;
  if (modal) {
    // The window on top takes the press; one closed by it this frame leaves the rest alone.
    if (takenInFrame == platform::Time::frameCount) return;
    if (!shownModals.empty() && shownModals.back() != this) return;
    takenInFrame = platform::Time::frameCount;
  }
  onBack();
}

bool BackKeyAction::HoldsBackKey() { return !shownModals.empty() || takenInFrame == platform::Time::frameCount; }

void BackKeyAction::OnEnable() {
  if (!modal || counted) return;
  counted = true;
  shownModals.push_back(this);
}

void BackKeyAction::OnDisable() {
  if (!counted) return;
  counted = false;
  shownModals.erase(std::remove(shownModals.begin(), shownModals.end(), this), shownModals.end());
}

}  // namespace shell
