#pragma once
// The automation commands that act through the input devices and the renderer: pointers,
// taps, drags, keys, sensors and screenshots.
namespace platform {

class ScriptRunner;

void RegisterMediaCommands(ScriptRunner& runner);

}  // namespace platform
