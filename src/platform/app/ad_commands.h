#pragma once
// The automation command "ad watch|close|none": the script answers the stand-in ad network
// as a player would.
//   ad watch   waits for a full-screen advert, lets it play to its end (a rewarded one pays,
//              an interstitial runs to its close delay) and waits until it has closed
//   ad close   waits for a full-screen advert and closes it at once (a rewarded one pays
//              nothing); the next command sees the game after the close
//   ad none    the next load the network answers gets no fill
// watch and close fail the run when no advert comes on screen within kAdScriptPatience
// seconds of real time.
//
// It sits beside the other script commands; what it does to the network is in
// ad_commands.cpp.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/script_runner.h"

namespace platform {

enum class AdScriptAnswer { Watch, Close, NoFill };

inline constexpr double kAdScriptPatience = 10.0;

std::optional<AdScriptAnswer> ParseAdScriptAnswer(std::string_view word);
// True once the answer can be given: at once for none, when a full-screen advert shows (or
// the patience is used up) for watch and close. deadline is in unscaled seconds.
bool AdScriptAnswerCanStart(AdScriptAnswer answer, double deadline);
// Gives the answer; an error text when it cannot (nothing on screen).
std::optional<std::string> GiveAdScriptAnswer(AdScriptAnswer answer);
// What the command waits for after the answer was given.
ScriptWait WaitAfterAdScriptAnswer(AdScriptAnswer answer);
// Now, on the clock the patience counts.
double AdScriptNow();

inline void RegisterAdCommands(ScriptRunner& runner) {
  runner.RegisterCommand("ad", [](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& steps) {
    if (l.words.size() != 2) return r.Fail("ad: expected one of watch, close, none");
    std::optional<AdScriptAnswer> answer = ParseAdScriptAnswer(l.words[1]);
    if (!answer) return r.Fail("ad: expected one of watch, close, none, got '" + l.words[1] + "'");
    const AdScriptAnswer a = *answer;
    steps.push_back([a](ScriptRunner&) {
      const double deadline = AdScriptNow() + kAdScriptPatience;
      return ScriptWait::Until([a, deadline] { return AdScriptAnswerCanStart(a, deadline); });
    });
    steps.push_back([a, word = l.words[1]](ScriptRunner& run) {
      if (std::optional<std::string> error = GiveAdScriptAnswer(a)) {
        run.Fail("ad " + word + ": " + *error);
        return ScriptWait::None();
      }
      return WaitAfterAdScriptAnswer(a);
    });
    return true;
  });
}

}  // namespace platform
