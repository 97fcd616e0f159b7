#pragma once
// The automation commands that read or touch the interface and the scene through cameras:
// tap-object, dump-ui, expect-text, and the "text:Label" object names.
namespace platform {

class ScriptRunner;

void RegisterUiCommands(ScriptRunner& runner);

}  // namespace platform
