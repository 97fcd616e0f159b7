#pragma once

namespace platform {

// ALSA prints its own complaints to the console when a machine has no sound card (SDL tries it
// before falling back to silence): send them to the log file instead. Harmless where ALSA is
// absent; call before the audio output is opened.
void RouteAlsaMessagesToLog();

}  // namespace platform
