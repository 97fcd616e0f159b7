/*
 * Carries out the steps of the "ad" script command. The word is parsed first, then the script
 * waits until AdScriptAnswerCanStart is true, gives the answer, and waits again for its effect to
 * reach the game.
 */
#include "platform/app/ad_commands.h"

#include "platform/ads/ad_network.h"
#include "platform/core/time.h"

namespace platform {

std::optional<AdScriptAnswer> ParseAdScriptAnswer(std::string_view word) {
  if (word == "watch") return AdScriptAnswer::Watch;
  if (word == "close") return AdScriptAnswer::Close;
  if (word == "none") return AdScriptAnswer::NoFill;
  return std::nullopt;
}

double AdScriptNow() { return Time::unscaledTimeExact; }

// Also true once the deadline has passed, so the wait always ends; GiveAdScriptAnswer then finds
// no advert and returns the error. A wait begun at 42 s gives up at 52 s.
bool AdScriptAnswerCanStart(AdScriptAnswer answer, double deadline) {
  return answer == AdScriptAnswer::NoFill || AdNetwork::IsFullscreenAdShowing() || AdScriptNow() >= deadline;
}

std::optional<std::string> GiveAdScriptAnswer(AdScriptAnswer answer) {
  switch (answer) {
    case AdScriptAnswer::NoFill:
      AdNetwork::ScriptNoFill();
      return std::nullopt;
    case AdScriptAnswer::Watch:
      if (AdNetwork::ScriptWatch()) return std::nullopt;
      // Leaving the switch means the network refused the answer, and leads to the error text
      // below.
      break;
    case AdScriptAnswer::Close:
      if (AdNetwork::ScriptClose()) return std::nullopt;
      break;
  }
  return "no advert came on screen within " + std::to_string(static_cast<int>(kAdScriptPatience)) + " s";
}

ScriptWait WaitAfterAdScriptAnswer(AdScriptAnswer answer) {
  switch (answer) {
    case AdScriptAnswer::Watch:
      // It closes by itself at its end; the next command sees the game after it.
      return ScriptWait::Until([] { return !AdNetwork::IsFullscreenAdShowing(); });
    case AdScriptAnswer::Close:
      // The frame that delivers the close to the game passes first.
      return ScriptWait::Frames(1);
    case AdScriptAnswer::NoFill:
      break;
  }
  return ScriptWait::None();
}

}  // namespace platform
