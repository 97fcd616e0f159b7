#pragma once
// The values the ad network hands to the game with its events: which format, what went wrong
// (an error code with a readable name), which advert was loaded or shown, and what a rewarded
// advert paid.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class AdFormat { Interstitial, Rewarded, Banner };

// Why a load or a show did not happen. The names (AdErrorCodeName) are what logs and the
// settings file use.
enum class AdErrorCode {
  NoFill,                      // no advert for this request
  NetworkError,                // the request could not reach the network
  NetworkTimeout,              // the network did not answer in time
  InvalidAdUnitId,             // the ad unit identifier is not 16 hexadecimal digits
  NotInitialized,              // the network was asked before it finished initialising
  AdNotReady,                  // show without a loaded advert
  FullscreenAdAlreadyShowing,  // show while another full-screen advert is on screen
  Unspecified,
};

std::string_view AdErrorCodeName(AdErrorCode code);
std::optional<AdErrorCode> ParseAdErrorCode(std::string_view name);
std::string_view AdFormatName(AdFormat format);

struct AdError {
  AdErrorCode code = AdErrorCode::Unspecified;
  std::string message;
};

// The advert an event is about.
struct AdInfo {
  std::string adUnitId;
  AdFormat format = AdFormat::Interstitial;
  std::string creative;  // resource path of the promotional art shown
};

// What a rewarded advert reports as paid; the game decides its own reward.
struct AdReward {
  std::string label = "Reward";
  int amount = 1;
};

enum class BannerPosition { BottomCenter, TopCenter };

}  // namespace platform
