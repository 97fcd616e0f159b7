#pragma once
// The thread that commits a preference store's changes, so no frame waits on the disk.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/store/pref_value.h"
#include "platform/store/prefs_database.h"

namespace platform {

// Lowers a background thread of the store so that waking it never delays the main thread.
void LetFramesGoFirst(std::thread& thread);

// Owns the database and a thread that commits what the main thread hands it. Handing over is a
// swap (or, while the thread gathers, a splice of the map nodes) under a short lock, so the
// main thread never waits for a commit unless it asks to. The thread commits at most once per
// commitInterval: the first change after a quiet spell goes at once, later ones gather. A commit
// the file refuses keeps its changes, newer ones are merged on top, and it is retried.
class PrefsWriter {
 public:
  PrefsWriter(std::unique_ptr<PrefsDatabase> database, std::chrono::milliseconds commitInterval);
  // Commits what is still handed over (one last try), then stops the thread.
  ~PrefsWriter();
  PrefsWriter(const PrefsWriter&) = delete;
  PrefsWriter& operator=(const PrefsWriter&) = delete;

  // Takes the changes (leaves `changes` empty, `clearAll` false). Returns the number of this
  // hand-over, for Wait.
  std::uint64_t Submit(bool& clearAll, PrefChanges& changes);
  // Blocks until every hand-over up to `handover` has been tried; true when all are committed.
  bool Wait(std::uint64_t handover);

  const PrefsDatabase& Database() const { return *database; }

 private:
  using Clock = std::chrono::steady_clock;
  void Run();
  // Moves `from` over `into` (newer values win, a clear drops what came before).
  static void Merge(bool& intoClear, PrefChanges& into, bool& fromClear, PrefChanges& from);

  std::unique_ptr<PrefsDatabase> database;
  const std::chrono::milliseconds commitInterval;
  // A refused commit is tried again after this long, or at once when a flush waits.
  static constexpr std::chrono::milliseconds kRetryInterval{250};

  std::mutex mutex;
  std::condition_variable wake;       // the writer waits here for work
  std::condition_variable committed;  // flushes wait here for the writer
  PrefChanges incoming;
  bool incomingClear = false;
  std::uint64_t submitted = 0;  // hand-overs so far
  std::uint64_t taken = 0;      // hand-overs the writer has taken
  std::uint64_t tried = 0;      // hand-overs included in a finished commit attempt
  std::uint64_t durable = 0;    // hand-overs included in a successful commit
  std::uint64_t attempts = 0;   // commit attempts finished
  bool flushWaiting = false;
  bool writerIdle = false;      // waiting for work: a hand-over must wake it
  bool stop = false;
  std::thread thread;
};

}  // namespace platform
