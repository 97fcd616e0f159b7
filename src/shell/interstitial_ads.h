#pragma once
// The ad facade's paced interstitial as the shell and its buttons use it. The ad facade
// implements this and registers itself in IInterstitialAds::current.
#include <functional>

#include "platform/core/service.h"

namespace shell {

class IInterstitialAds {
 public:
  virtual ~IInterstitialAds() = default;
  // instantShow false: the facade's pacing decides; callback may be empty.
  virtual void ShowInterstitial(bool instantShow, std::function<void()> callback) = 0;
  // A full-screen advert is on screen.
  virtual bool AdvertShowing() const { return false; }
  // The back key, while an advert shows: the advert takes it (true) and the game leaves it.
  virtual bool TakeBackKey() { return false; }

  static inline platform::ServiceLink<IInterstitialAds> current;
  // The frame in which an advert last took the back key.
  static inline int backKeyTakenInFrame = -1;
};

// Every shell call asks for a paced advert with no callback; nothing happens without a facade.
inline void ShowPacedInterstitial() {
  if (IInterstitialAds* ads = IInterstitialAds::current.Get()) ads->ShowInterstitial(false, nullptr);
}

}  // namespace shell
