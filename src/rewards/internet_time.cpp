#include "rewards/internet_time.h"

#include "platform/core/log.h"
#include "platform/web/http_date.h"
#include "platform/web/time_server.h"
#include "platform/web/web_request.h"

namespace rewards {

using platform::Log;

std::optional<platform::DateTime> InternetTime::ReadAnswer(const platform::WebResponse& response) {
  if (!response.ok) {
    Log::Error("InternetTime: " + response.error);
    return std::nullopt;
  }
  std::optional<std::string> header = response.Header("date");
  if (!header) {
    Log::Warning("InternetTime: the answer has no date header; counted as offline");
    return std::nullopt;
  }
  std::optional<platform::DateTime> utc = platform::ParseHttpDate(*header);
  if (!utc) {
    // The header is outside input: only its length goes to the log.
    Log::Warning("InternetTime: the date header (" + std::to_string(header->size()) +
                 " characters) is not an HTTP date; counted as offline");
    return std::nullopt;
  }
  return utc->ToLocalTime();
}

platform::Routine InternetTime::SetRequest(Callback callback) {
  // The settings are read for every request: a data-folder override or the script's server
  // applies to the next fetch.
  const platform::TimeServerSettings settings = platform::TimeServerSettings::Load();
  std::shared_ptr<platform::WebRequest> request = platform::WebRequest::Get(settings.url, settings.timeout);
  ++pending;
  struct Done {
    ~Done() { --pending; }
  } done;  // also when the owner stops the routine
  while (!request->IsDone()) co_await platform::NextFrame();
  std::optional<platform::DateTime> now = ReadAnswer(request->Response());
  if (callback) callback(now);
}

}  // namespace rewards
