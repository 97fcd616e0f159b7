/*
 * Reduces locale names to a bare language code and returns the first usable one. Code() reads the
 * environment afresh when no override is set; SetOverride stores its already reduced code under
 * the same mutex that Code() takes to read it.
 */
#include "platform/store/device_language.h"

#include <cstdlib>
#include <mutex>

#include "platform/core/log.h"

namespace platform {
namespace {

std::mutex overrideMutex;
std::string overrideCode;

// The language part of a locale name, or "" when there is none.
std::string LanguageOf(std::string_view name) {
  const std::size_t end = name.find_first_of("_.@-");
  std::string_view lang = name.substr(0, end);
  // Only two or three letters pass: "pt-BR" is cut to "pt", while "C" and "POSIX" fail here.
  if (lang.size() < 2 || lang.size() > 3) return {};
  std::string code;
  for (char c : lang) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c < 'a' || c > 'z') return {};
    code += c;
  }
  return code;
}

}  // namespace

std::string DeviceLanguage::Code() {
  {
    std::lock_guard lock(overrideMutex);
    if (!overrideCode.empty()) return overrideCode;
  }
  if (const char* list = std::getenv("LANGUAGE")) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      if (auto code = LanguageOf(rest.substr(0, colon)); !code.empty()) return code;
      if (colon == std::string_view::npos) break;
      // For "C:ru_RU" the first entry yields nothing, so the search goes on past the colon and
      // finds "ru".
      rest.remove_prefix(colon + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(name))
      if (auto code = LanguageOf(value); !code.empty()) return code;
  }
  return "en";
}

void DeviceLanguage::SetOverride(std::string_view code) {
  std::string lang = LanguageOf(code);
  // Non-empty text that reduces to nothing is unusable, and the earlier override stays in force.
  if (!code.empty() && lang.empty()) {
    Log::Warning("DeviceLanguage: ignored the language \"" + std::string(code) + "\"");
    return;
  }
  std::lock_guard lock(overrideMutex);
  overrideCode = lang;
}

}  // namespace platform
