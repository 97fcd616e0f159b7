/*
 * Builds the ad network's settings by laying data files over the defaults. Load starts from a
 * default AdSettings and calls Apply once per readable file on the same object, so the later file
 * wins key by key. Apply passes values through helpers that write to a field only after the new
 * value has passed its check, which is why a bad entry leaves the earlier layer intact. Lists are
 * collected in a local vector first and replace the old list as a whole.
 */
#include "platform/ads/ad_settings.h"

#include <cctype>
#include <charconv>
#include <memory>

#include "platform/core/log.h"
#include "platform/math/vector2.h"
#include "platform/resources/data_reader.h"
#include "platform/resources/json_data.h"
#include "platform/resources/resources.h"
#include "platform/store/data_folder.h"

namespace platform {

// Ties a placeholder to the length its validator demands; editing one without the other stops the
// build.
static_assert(AdSettings::kPlaceholderSdkKey.size() == AdSettings::kSdkKeyLength);
static_assert(AdSettings::kPlaceholderInterstitialUnitId.size() == AdSettings::kAdUnitIdLength);

namespace {

// Gives the shortest text that reads back as the same float, so a limit appears as "0.1" or "3600"
// in messages, where std::to_string would add trailing zeros. to_chars writes no terminator, hence
// the string is built from the two pointers.
std::string NumberText(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Reads an identifier and keeps it only when it has the expected form.
void ReadIdentifier(const DataReader& data, std::string_view key, std::string& out,
                    bool (*valid)(std::string_view), std::size_t expectedLength, std::string_view expected) {
  std::string value;
  // A failed read leaves the field as it was, which lets a file name only the values it wants to
  // change.
  if (!data.Read(key, value)) return;
  if (!valid(value)) {
    // The value itself is not logged: a real key is a deployment secret.
    std::string got = value.size() == expectedLength ? "a character that does not belong"
                                                     : std::to_string(value.size()) + " characters";
    data.Error(key, "expected " + std::string(expected) + ", got " + got + "; keeping the previous value");
    return;
  }
  out = std::move(value);
}

// Both limits are included. The test is written as a negated "inside" so that NaN, which fails
// every comparison, is rejected too.
void ReadRange(const DataReader& data, std::string_view key, float& out, float min, float max) {
  float value = out;
  if (!data.Read(key, value)) return;
  if (!(value >= min && value <= max)) {
    data.Error(key, "expected a number from " + NumberText(min) + " to " + NumberText(max) + "; keeping the previous value");
    return;
  }
  out = value;
}

constexpr float kLongest = 3600.0f;  // seconds; anything longer is a typo

}  // namespace

// The final return covers a value outside the enum and reads as "never fills".
float AdSettings::FillRate(AdFormat format) const {
  switch (format) {
    case AdFormat::Interstitial: return interstitialFillRate;
    case AdFormat::Rewarded: return rewardedFillRate;
    case AdFormat::Banner: return bannerFillRate;
  }
  return 0.0f;
}

// The cast matters: passing a negative char to std::isalnum is undefined, and bytes above 127 are
// negative where char is signed. The same holds for std::isxdigit below.
bool AdSettings::IsValidSdkKey(std::string_view key) {
  if (key.size() != kSdkKeyLength) return false;
  for (char c : key)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

bool AdSettings::IsValidAdUnitId(std::string_view id) {
  if (id.size() != kAdUnitIdLength) return false;
  for (char c : id)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

void AdSettings::Apply(const DataReader& data) {
  // A new key must be added to this list as well as read below, or files that use it get a
  // warning.
  data.WarnUnknownKeys({"version", "sdkKey", "adUnits", "fillRate", "initLatency", "loadLatency",
                        "failureCodes", "rewardedLength", "interstitialCloseDelay", "bannerRefresh",
                        "creatives"});
  constexpr std::string_view kKeyForm = "86 letters, digits, '-' or '_'";
  constexpr std::string_view kUnitForm = "16 hexadecimal digits";
  ReadIdentifier(data, "sdkKey", sdkKey, &IsValidSdkKey, kSdkKeyLength, kKeyForm);
  DataReader units = data.Child("adUnits");
  ReadIdentifier(units, "interstitial", interstitialAdUnitId, &IsValidAdUnitId, kAdUnitIdLength, kUnitForm);
  ReadIdentifier(units, "rewarded", rewardedAdUnitId, &IsValidAdUnitId, kAdUnitIdLength, kUnitForm);
  ReadIdentifier(units, "banner", bannerAdUnitId, &IsValidAdUnitId, kAdUnitIdLength, kUnitForm);

  DataReader fill = data.Child("fillRate");
  ReadRange(fill, "interstitial", interstitialFillRate, 0.0f, 1.0f);
  ReadRange(fill, "rewarded", rewardedFillRate, 0.0f, 1.0f);
  ReadRange(fill, "banner", bannerFillRate, 0.0f, 1.0f);

  ReadRange(data, "initLatency", initLatency, 0.0f, kLongest);
  // The two limits are checked and stored as a pair, so the minimum cannot end up above the
  // maximum: [2, 1] is refused and both old values stay.
  Vector2 latency{loadLatencyMin, loadLatencyMax};
  if (data.Read("loadLatency", latency)) {
    if (!(latency.x >= 0.0f && latency.y >= latency.x && latency.y <= kLongest))
      data.Error("loadLatency", "expected [min, max] seconds with 0 <= min <= max");
    else
      loadLatencyMin = latency.x, loadLatencyMax = latency.y;
  }
  // The lower limit is above zero here, unlike the other durations, so a configured rewarded
  // advert has some running time.
  ReadRange(data, "rewardedLength", rewardedLength, 0.1f, kLongest);
  ReadRange(data, "interstitialCloseDelay", interstitialCloseDelay, 0.0f, kLongest);
  ReadRange(data, "bannerRefresh", bannerRefresh, 0.0f, kLongest);

  std::vector<std::string> codeNames;
  if (data.Read("failureCodes", codeNames)) {
    std::vector<AdErrorCode> codes;
    for (std::size_t i = 0; i < codeNames.size(); ++i) {
      if (auto code = ParseAdErrorCode(codeNames[i]))
        codes.push_back(*code);
      else
        data.Warning("failureCodes", "unknown error code '" + codeNames[i] + "', skipped");
    }
    // Unknown names are skipped one by one, but a list with nothing usable is refused, so
    // failureCodes does not become empty through a file. Repeated codes are kept as they are.
    if (codes.empty())
      data.Error("failureCodes", "no usable error code; keeping the previous list");
    else
      failureCodes = std::move(codes);
  }

  if (data.Has("creatives")) {
    DataReader list = data.Child("creatives");
    std::vector<AdCreative> read;
    for (std::size_t i = 0; i < list.Size(); ++i) {
      DataReader entry = list.Element(i);
      AdCreative c;
      // An entry needs both pictures; one that lacks either is left out and the rest are still
      // read. The texts are optional: a missing title keeps the default from AdCreative.
      if (!entry.Read("art", c.art, true) || !entry.Read("banner", c.banner, true)) continue;
      entry.Read("title", c.title);
      DataReader tagline = entry.Child("tagline");
      tagline.Read("en", c.tagline);
      tagline.Read("ru", c.taglineRu);
      read.push_back(std::move(c));
    }
    // The new list replaces the old one rather than adding to it, and an empty result keeps the
    // old one.
    if (read.empty())
      data.Error("creatives", "expected a list of {art, banner, title, tagline}; keeping the previous list");
    else
      creatives = std::move(read);
  }
}

AdSettings AdSettings::Load() {
  AdSettings settings;
  if (auto data = Resources::Load<JsonData>(kResourcePath)) {
    DataReader reader(*data);
    // A file that fails the version check is skipped as a whole; none of its keys are applied.
    if (reader.CheckVersion(kVersion)) settings.Apply(reader);
  } else {
    Log::Warning(std::string("AdNetwork: no settings file ") + kResourcePath + ".json; using the built-in defaults");
  }
  // No message when this file is absent, since having no override is a normal setup. A file that
  // is present but cannot be parsed is logged and ignored.
  if (auto text = DataFolder::ReadText(kOverrideFile)) {
    nlohmann::json json;
    std::string reason;
    std::string file = (DataFolder::Root() / kOverrideFile).string();
    if (!DataReader::Parse(*text, json, reason)) {
      Log::Error(file + ": " + reason + "; ignored");
    } else {
      DataReader reader(json, file);
      if (reader.CheckVersion(kVersion)) settings.Apply(reader);
    }
  }
  return settings;
}

}  // namespace platform
