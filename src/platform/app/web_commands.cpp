/*
 * Adds two script commands for web traffic: one sets the time server address for the run, the
 * other holds the script until requests have drained.
 */
#include "platform/app/web_commands.h"

#include "platform/app/script_runner.h"
#include "platform/core/log.h"
#include "platform/web/time_server.h"
#include "platform/web/web_request.h"

namespace platform {

void RegisterWebCommands(ScriptRunner& runner) {
  runner.RegisterCommand("time-server", [](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& steps) {
    if (l.words.size() != 2) return r.Fail("time-server: expected one web address");
    // A value here is the reason for refusal, so a bad address fails before any step is queued.
    if (std::optional<std::string> refused = WebRequest::CheckUrl(l.words[1]))
      return r.Fail("time-server: " + *refused + ": '" + l.words[1] + "'");
    steps.push_back([url = l.words[1]](ScriptRunner&) {
      TimeServerSettings::SetRunOverride(url);
      Log::Info("Time server for this run: " + url);
      return ScriptWait::None();
    });
    return true;
  });
  runner.RegisterCommand("web-wait", [](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& steps) {
    if (l.words.size() != 1) return r.Fail("web-wait: takes no arguments");
    // With nothing in flight the condition already holds at its first poll. The extra frame in the
    // next step still follows.
    steps.push_back([](ScriptRunner&) { return ScriptWait::Until([] { return WebRequest::InFlight() == 0; }); });
    steps.push_back([](ScriptRunner&) { return ScriptWait::Frames(1); });
    return true;
  });
}

}  // namespace platform
