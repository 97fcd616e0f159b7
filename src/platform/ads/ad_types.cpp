/*
 * Converts error codes to names and back through one shared table, and gives advert formats their
 * names.
 */
#include "platform/ads/ad_types.h"

#include <array>
#include <utility>

namespace platform {
namespace {
// A new code needs a row here and a larger array size. Without the row its name comes out as
// "Unspecified" and settings files cannot use it.
constexpr std::array<std::pair<AdErrorCode, std::string_view>, 8> kCodeNames{{
    {AdErrorCode::NoFill, "NoFill"},
    {AdErrorCode::NetworkError, "NetworkError"},
    {AdErrorCode::NetworkTimeout, "NetworkTimeout"},
    {AdErrorCode::InvalidAdUnitId, "InvalidAdUnitId"},
    {AdErrorCode::NotInitialized, "NotInitialized"},
    {AdErrorCode::AdNotReady, "AdNotReady"},
    {AdErrorCode::FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing"},
    {AdErrorCode::Unspecified, "Unspecified"},
}};
}  // namespace

std::string_view AdErrorCodeName(AdErrorCode code) {
  for (const auto& [c, name] : kCodeNames)
    if (c == code) return name;
  return "Unspecified";
}

// The match is exact, including case: "NoFill" is found, "nofill" gives nullopt, which the
// settings reader reports and skips.
std::optional<AdErrorCode> ParseAdErrorCode(std::string_view name) {
  for (const auto& [c, n] : kCodeNames)
    if (n == name) return c;
  return std::nullopt;
}

std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Banner: return "banner";
  }
  return "interstitial";
}

}  // namespace platform
