/*
 * Checks how AdSettings::Load builds its values from the game's settings file and from an override
 * in the data folder. The fixture points the data folder at a temporary directory, which keeps a
 * real override on the machine out of the results. The first test loads with no override written
 * and pins the values it gets; the second writes one override after another and compares each
 * result with a baseline loaded beforehand. A refused value has to leave the baseline value in
 * place, and each case states whether an error naming ads.json is expected.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ads/ad_settings.h"
#include "platform/core/log.h"
#include "platform/store/data_folder.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

// The directory member is built before the constructor body runs and destroyed after the
// destructor body, so the root is reset while the folder still exists.
class AdsSettings : public ::testing::Test {
 protected:
  AdsSettings() { DataFolder::SetRoot(dir.Path()); }
  ~AdsSettings() override { DataFolder::SetRoot({}); }

  testsupport::TempDir dir;
};

TEST_F(AdsSettings, TheAssetsFileIsReadAndEveryValueIsWellFormed) {
  LogCapture log;
  AdSettings s = AdSettings::Load();
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.Records().empty()) << log.Records().front().text;
  EXPECT_TRUE(AdSettings::IsValidSdkKey(s.sdkKey));
  for (const std::string& id : {s.interstitialAdUnitId, s.rewardedAdUnitId, s.bannerAdUnitId})
    EXPECT_TRUE(AdSettings::IsValidAdUnitId(id)) << id;
  EXPECT_FLOAT_EQ(s.loadLatencyMin, 0.4f);
  EXPECT_FLOAT_EQ(s.loadLatencyMax, 1.2f);
  ASSERT_EQ(s.failureCodes.size(), 2u);
  EXPECT_EQ(s.failureCodes[1], AdErrorCode::NetworkTimeout);
  ASSERT_EQ(s.creatives.size(), 3u);
  EXPECT_EQ(s.creatives[1].art, "Ads/Sequins1");
  EXPECT_FALSE(s.creatives[2].taglineRu.empty());
  // The built-in defaults are themselves well-formed placeholders.
  AdSettings defaults;
  EXPECT_TRUE(AdSettings::IsValidSdkKey(defaults.sdkKey));
  EXPECT_TRUE(AdSettings::IsValidAdUnitId(defaults.bannerAdUnitId));
}

TEST_F(AdsSettings, TheDataFolderFileOverridesAndBadValuesFallBack) {
  // Loaded before this test writes an override, so the fallback checks need no hard-coded values.
  const AdSettings base = AdSettings::Load();
  const std::string goodKey(86, 'k');
  const std::string secretLooking = "S3cr3t" + std::string(78, 'x');  // 84 characters
  struct Case {
    const char* name;
    std::string json;
    bool logsError;
    std::function<void(const AdSettings&)> check;
  };
  // Each bad input breaks one rule: 85 letters plus "!" make 86 characters, the same length as
  // goodKey, so only the "!" can be at fault.
  const Case cases[] = {
      {"well-formed key and unit", R"({"version":1,"sdkKey":")" + goodKey + R"(","adUnits":{"banner":"abcdef0123456789"}})",
       false,
       [&](const AdSettings& s) {
         EXPECT_EQ(s.sdkKey, goodKey);
         EXPECT_EQ(s.bannerAdUnitId, "abcdef0123456789");
         EXPECT_EQ(s.rewardedAdUnitId, base.rewardedAdUnitId);
       }},
      {"short key", R"({"version":1,"sdkKey":")" + secretLooking + R"("})", true,
       [&](const AdSettings& s) { EXPECT_EQ(s.sdkKey, base.sdkKey); }},
      {"key with a bad character", R"({"version":1,"sdkKey":")" + std::string(85, 'a') + R"(!"})", true,
       [&](const AdSettings& s) { EXPECT_EQ(s.sdkKey, base.sdkKey); }},
      {"unit id with a non-hex digit", R"({"version":1,"adUnits":{"interstitial":"00000000000000G1"}})", true,
       [&](const AdSettings& s) { EXPECT_EQ(s.interstitialAdUnitId, base.interstitialAdUnitId); }},
      {"unit id of 15 digits", R"({"version":1,"adUnits":{"rewarded":"000000000000001"}})", true,
       [&](const AdSettings& s) { EXPECT_EQ(s.rewardedAdUnitId, base.rewardedAdUnitId); }},
      {"fill rate out of range", R"({"version":1,"fillRate":{"banner":1.5,"rewarded":0.25}})", true,
       [&](const AdSettings& s) {
         // Values are judged one by one: 1.5 falls back while 0.25 beside it is kept.
         EXPECT_FLOAT_EQ(s.bannerFillRate, base.bannerFillRate);
         EXPECT_FLOAT_EQ(s.rewardedFillRate, 0.25f);
       }},
      {"latency max below min", R"({"version":1,"loadLatency":[2,1]})", true,
       [&](const AdSettings& s) { EXPECT_FLOAT_EQ(s.loadLatencyMax, base.loadLatencyMax); }},
      {"unknown failure code skipped", R"({"version":1,"failureCodes":["Bogus","NetworkError"]})", false,
       [&](const AdSettings& s) {
         // The list replaces the baseline's two codes, leaving one once "Bogus" is dropped. A
         // failed ASSERT leaves only this lambda, and the loop goes on.
         ASSERT_EQ(s.failureCodes.size(), 1u);
         EXPECT_EQ(s.failureCodes[0], AdErrorCode::NetworkError);
       }},
      {"malformed JSON", R"({"version":1,"rewardedLength":)", true,
       [&](const AdSettings& s) { EXPECT_FLOAT_EQ(s.rewardedLength, base.rewardedLength); }},
      {"newer version", R"({"version":2,"rewardedLength":3})", true,
       [&](const AdSettings& s) { EXPECT_FLOAT_EQ(s.rewardedLength, base.rewardedLength); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(DataFolder::WriteText(AdSettings::kOverrideFile, c.json));
    // Created anew for each case, so an error from an earlier file cannot satisfy this one.
    LogCapture log;
    AdSettings s = AdSettings::Load();
    EXPECT_EQ(log.Contains(LogLevel::Error, "ads.json"), c.logsError);
    // A rejected value is never written to the log: it may be a deployment's secret.
    EXPECT_FALSE(log.Contains(secretLooking));
    c.check(s);
  }
}

}  // namespace
}  // namespace platform
