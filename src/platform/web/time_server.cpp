/*
 * Builds the settings for fetching the reference time by laying sources over one another. Load
 * starts from the member defaults, runs the packaged file and then the data folder's file through
 * the same Apply, and puts the run's override on last. Apply changes a field only after its new
 * value has passed the check, so a bad entry leaves what the earlier layer set. The override is
 * shared by the whole process and guarded by a mutex.
 */
#include "platform/web/time_server.h"

#include <mutex>

#include "platform/core/log.h"
#include "platform/resources/data_reader.h"
#include "platform/resources/json_data.h"
#include "platform/resources/resources.h"
#include "platform/store/data_folder.h"
#include "platform/web/web_request.h"

namespace platform {

namespace {

std::mutex overrideMutex;
std::optional<std::string> runOverride;

constexpr double kLongestTimeout = 120.0;

}  // namespace

void TimeServerSettings::Apply(const DataReader& data) {
  data.WarnUnknownKeys({"version", "url", "timeout"});
  std::string address;
  if (data.Read("url", address)) {
    // CheckUrl returns the reason for a refusal, so a filled optional means the address is not
    // accepted.
    if (std::optional<std::string> refused = WebRequest::CheckUrl(address))
      data.Error("url", *refused + "; keeping the previous address");
    else
      url = address;
  }
  double seconds = timeout;
  if (data.Read("timeout", seconds)) {
    // The negated range also refuses NaN, which fails both comparisons.
    if (!(seconds > 0.0 && seconds <= kLongestTimeout))
      data.Error("timeout", "expected seconds above 0 and at most 120; keeping the previous value");
    else
      timeout = seconds;
  }
}

TimeServerSettings TimeServerSettings::Load() {
  TimeServerSettings settings;
  if (auto data = Resources::Load<JsonData>(kResourcePath)) {
    DataReader reader(*data);
    if (reader.CheckVersion(kVersion)) settings.Apply(reader);
  } else {
    Log::Warning(std::string("Time server: no settings file ") + kResourcePath + ".json; using the built-in defaults");
  }
  // Unlike the packaged file above, an absent override file is passed over without a log line.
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
  // Needs no check here: SetRunOverride stores only addresses that passed CheckUrl.
  if (std::optional<std::string> address = RunOverride()) settings.url = *address;
  return settings;
}

bool TimeServerSettings::SetRunOverride(const std::string& url) {
  std::lock_guard lock(overrideMutex);
  if (url.empty()) {
    runOverride.reset();
    return true;
  }
  if (WebRequest::CheckUrl(url)) return false;
  runOverride = url;
  return true;
}

std::optional<std::string> TimeServerSettings::RunOverride() {
  std::lock_guard lock(overrideMutex);
  return runOverride;
}

}  // namespace platform
