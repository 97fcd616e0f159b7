#pragma once
// The automation commands for the game's web requests:
//   time-server URL   the reference time of this run comes from URL (a local test server on a
//                     loopback address, say) instead of the configured server
//   web-wait          waits until every web request has been answered (or has failed) and the
//                     game has had the frame that handles the answer
namespace platform {

class ScriptRunner;

void RegisterWebCommands(ScriptRunner& runner);

}  // namespace platform
