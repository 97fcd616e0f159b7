/*
 * Gives each new back end its initial, do-nothing interstitial handler.
 */
#include "services/i_ads.h"

namespace services {

IAds::IAds() { OnInterstitialPlayed.Add([] {}); }

}  // namespace services
