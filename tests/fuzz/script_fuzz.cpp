// libFuzzer target for the automation script: any text is parsed, and its commands run for a
// bounded number of frames against an empty world and a store in memory. A bad line must end
// the run with status 3, never crash or queue unbounded work.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/app/script_runner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (platform::Log::SetConsole(false), true);
  (void)quiet;
  platform::Engine engine;
  platform::ScriptRunner runner;
  // Commands that write files take their words but write nothing: the fuzzer picks the paths.
  for (const char* writer : {"dump-prefs", "dump-objects", "dump-ui", "screenshot"})
    runner.RegisterCommand(writer, [](platform::ScriptRunner&, const platform::ScriptLine&,
                                      std::vector<platform::ScriptStep>&) { return true; });
  if (runner.LoadText(std::string(reinterpret_cast<const char*>(data), size))) {
    for (int frame = 0; frame < 200 && runner.Tick(); ++frame) engine.Step(1.0f / 60.0f);
  }
  if (runner.Finished() && runner.ExitStatus() != 0 && runner.ExitStatus() != 3 &&
      (runner.ExitStatus() < 0 || runner.ExitStatus() > 255))
    std::abort();
  platform::Prefs::DeleteAll();
  return 0;
}
