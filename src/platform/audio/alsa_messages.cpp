#include "platform/audio/alsa_messages.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include <dlfcn.h>

#include "platform/core/log.h"

namespace platform {
namespace {

// The shape of ALSA's snd_lib_error_handler_t.
using AlsaHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetHandlerFn = int (*)(AlsaHandler);

void ToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt ? fmt : "", args);
  va_end(args);
  std::string where = std::string(file ? file : "?") + ":" + std::to_string(line);
  if (function) where += " (" + std::string(function) + ")";
  std::string message = "ALSA: " + where + " " + text;
  if (err) message += " [error " + std::to_string(err) + "]";
  Log::Info(message);
}

}  // namespace

void RouteAlsaMessagesToLog() {
  static bool done = false;
  if (done) return;
  done = true;
  // SDL opens the same library when it tries ALSA, so the handler set here is the one it sees;
  // the handle stays open for that reason. Nothing is linked: a machine without ALSA is fine.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  auto setHandler = reinterpret_cast<SetHandlerFn>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(&ToLog);
}

}  // namespace platform
