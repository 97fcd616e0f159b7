/*
 * Turns a failed service lookup into one error line carrying the caller's text.
 */
#include "platform/core/service.h"

#include <string>

#include "platform/core/log.h"

namespace platform {

void ReportMissingService(std::string_view need) {
  Log::Error("Missing service: " + std::string(need) + " (the scene did not wire it; the call is skipped)");
}

}  // namespace platform
