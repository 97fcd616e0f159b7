#pragma once
// Inside the ad network: what it remembers between calls. Shared by the network and the
// overlay that draws it; nothing outside src/platform/ads/ includes this.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/ad_settings.h"
#include "platform/ads/ad_types.h"
#include "platform/core/ref.h"
#include "platform/localization/system_language.h"
#include "platform/math/color.h"

namespace platform {

class AdOverlay;

namespace ads_detail {

// A small PCG32 of the network's own, so the game's use of Random between two loads does not
// change what the network answers.
class AdRandom {
 public:
  void Seed(std::uint64_t seed);
  std::uint32_t Next();
  float Value();             // [0, 1)
  int Range(int count);      // [0, count), 0 when count <= 0
 private:
  std::uint64_t state = 0x853c49e6748fea9bULL;
  std::uint64_t increment = (54ULL << 1) | 1ULL;
};

// One ad unit of one format.
struct AdUnit {
  AdFormat format = AdFormat::Interstitial;
  std::string id;
  bool loading = false;
  double answerAt = 0.0;  // unscaled seconds
  bool ready = false;     // loaded and not shown yet (banners: loaded)
  int creative = 0;
  // Banners only.
  bool created = false;
  BannerPosition position = BannerPosition::BottomCenter;
  Color background = Color::Clear();
  bool shown = false;
  double refreshAt = -1.0;  // < 0: none pending
};

// The player's answer about personalised adverts, as it was last handed to the network.
struct AdConsent {
  bool set = false;
  bool personalised = false;
};

// The full-screen advert on screen.
struct ShowingAd {
  bool active = false;
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  int creative = 0;
  double startedAt = 0.0;
  bool rewarded = false;  // the reward was paid
  bool watch = false;     // close by itself at its end (the script's "ad watch")
};

struct AdNetworkState {
  SystemLanguage language = SystemLanguage::Unknown;  // Unknown: the device's
  bool settingsLoaded = false;
  AdSettings settings;
  std::string sdkKey;
  bool initializing = false;
  bool initialized = false;
  double initDoneAt = 0.0;
  std::map<std::pair<AdFormat, std::string>, AdUnit> units;
  // Events raised by calls of the game, delivered at the next tick.
  std::vector<std::function<void()>> outbox;
  ShowingAd showing;
  AdConsent consent;
  int forcedNoFills = 0;
  AdRandom random;
  int nextCreative[3] = {0, 0, 0};
  Ref<AdOverlay> overlay;
  bool warnedNoEngine = false;
};

AdNetworkState& State();

}  // namespace ads_detail
}  // namespace platform
