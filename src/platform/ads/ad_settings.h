#pragma once
// How the stand-in ad network behaves: the SDK key and ad unit identifiers it accepts, how
// often each format fills, how long answers take, the codes an unfilled load reports, how
// long a rewarded advert runs and when an interstitial may be closed, and the promotional art.
//
// Read in layers: the built-in defaults below, then assets/Data/ads.json, then "ads.json" in
// the data folder (a deployment's own key and identifiers). A value that is missing keeps the
// layer beneath; a malformed one is logged with the file and the key and keeps it too.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_types.h"

namespace platform {

class DataReader;

// One advert: full-screen art, banner art and its texts.
struct AdCreative {
  std::string art;     // resource path of the portrait art ("Ads/Sequins0")
  std::string banner;  // resource path of the banner strip art
  std::string title = "Paillette";
  std::string tagline;    // English
  std::string taglineRu;  // Russian
};

struct AdSettings {
  // Placeholders that satisfy the formats; real deployments put theirs in the data files.
  static constexpr std::string_view kPlaceholderSdkKey =
      "PailletteHouseAdsPlaceholderSdkKey-000000000000000000000000000000000000000000000000000";
  static constexpr std::string_view kPlaceholderInterstitialUnitId = "0000000000000001";
  static constexpr std::string_view kPlaceholderRewardedUnitId = "0000000000000002";
  static constexpr std::string_view kPlaceholderBannerUnitId = "0000000000000003";
  static constexpr std::size_t kSdkKeyLength = 86;
  static constexpr std::size_t kAdUnitIdLength = 16;
  static constexpr int kVersion = 1;
  static constexpr const char* kResourcePath = "Data/ads";
  static constexpr const char* kOverrideFile = "ads.json";

  std::string sdkKey{kPlaceholderSdkKey};
  std::string interstitialAdUnitId{kPlaceholderInterstitialUnitId};
  std::string rewardedAdUnitId{kPlaceholderRewardedUnitId};
  std::string bannerAdUnitId{kPlaceholderBannerUnitId};

  // Chance (0..1) that a load is answered with an advert.
  float interstitialFillRate = 1.0f;
  float rewardedFillRate = 1.0f;
  float bannerFillRate = 1.0f;
  // Seconds (real time) from Initialize to the done event, and from a load to its answer
  // (drawn evenly between min and max).
  float initLatency = 0.3f;
  float loadLatencyMin = 0.4f;
  float loadLatencyMax = 1.2f;
  // What an unfilled load reports, drawn evenly from the list.
  std::vector<AdErrorCode> failureCodes{AdErrorCode::NoFill};
  float rewardedLength = 15.0f;         // seconds until the reward
  float interstitialCloseDelay = 5.0f;  // seconds until the close button appears
  float bannerRefresh = 30.0f;          // seconds between banner refreshes and retries; 0 = never
  std::vector<AdCreative> creatives{{"Ads/Sequins0", "Ads/Banner0", "Paillette",
                                     "Stroke the sequins, reveal the picture",
                                     "Проведите по пайеткам — откроется картинка"}};

  float FillRate(AdFormat format) const;

  // 86 characters, each a letter, a digit, '-' or '_'.
  static bool IsValidSdkKey(std::string_view key);
  // 16 hexadecimal digits.
  static bool IsValidAdUnitId(std::string_view id);

  // Applies one data file over these settings (the version is checked by the caller).
  void Apply(const DataReader& data);
  // The three layers. Never fails: what cannot be read keeps the layer beneath.
  static AdSettings Load();
};

}  // namespace platform
