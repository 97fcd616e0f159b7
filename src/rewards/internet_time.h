#pragma once
// The reference time of the daily rewards: the "date" header of a web server's answer, not
// the device clock. The request runs off the main thread (platform::WebRequest); the routine
// polls it once per frame, so no frame waits for the network. An answer without a date
// header, or with one that does not read as a date, counts as no answer (offline).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/routine.h"
#include "platform/store/date_time.h"

namespace platform {
struct WebResponse;
}

namespace rewards {

class InternetTime {
 public:
  // The reference now in local time, or nullopt for offline.
  using Callback = std::function<void(std::optional<platform::DateTime>)>;

  // A routine for the caller to own (StartRoutine): fetches the time and calls back with it,
  // or with no answer when the request failed. A caller destroyed first is never called.
  static platform::Routine SetRequest(Callback callback);
  // What an answer says: the local moment of its date header, or nullopt (logged).
  static std::optional<platform::DateTime> ReadAnswer(const platform::WebResponse& response);
  // Requests of this class not yet answered.
  static int Pending() { return pending; }

 private:
  static inline int pending = 0;
};

}  // namespace rewards
