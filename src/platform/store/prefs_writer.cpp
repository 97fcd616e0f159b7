#include "platform/store/prefs_writer.h"

#include <utility>

#include <pthread.h>
#include <sched.h>

namespace platform {

PrefsWriter::PrefsWriter(std::unique_ptr<PrefsDatabase> db, std::chrono::milliseconds interval)
    : database(std::move(db)), commitInterval(interval) {
  thread = std::thread([this] { Run(); });
  LetFramesGoFirst(thread);
}

void LetFramesGoFirst(std::thread& thread) {
#ifdef __linux__
  // A batch thread does not take the CPU from the thread that woke it, so the frame that hands
  // over its changes is not cut short by the commit it asked for.
  sched_param param{};
  pthread_setschedparam(thread.native_handle(), SCHED_BATCH, &param);
#else
  (void)thread;
#endif
}

PrefsWriter::~PrefsWriter() {
  {
    std::lock_guard lock(mutex);
    stop = true;
  }
  wake.notify_all();
  thread.join();
  database.reset();
}

void PrefsWriter::Merge(bool& intoClear, PrefChanges& into, bool& fromClear, PrefChanges& from) {
  if (fromClear) {
    into.swap(from);
    intoClear = true;
  } else {
    // Splices the nodes of new keys; keys present on both sides take the newer value.
    into.merge(from);
    for (auto& [key, value] : from) into.find(key)->second = std::move(value);
  }
  from.clear();
  fromClear = false;
}

std::uint64_t PrefsWriter::Submit(bool& clearAll, PrefChanges& changes) {
  bool wakeWriter = false;
  std::uint64_t handover = 0;
  {
    std::lock_guard lock(mutex);
    if (changes.empty() && !clearAll) return submitted;
    if (incoming.empty() && !incomingClear) {
      incoming.swap(changes);
      incomingClear = clearAll;
      clearAll = false;
    } else {
      Merge(incomingClear, incoming, clearAll, changes);
    }
    handover = ++submitted;
    wakeWriter = writerIdle;
    writerIdle = false;
  }
  // Only an idle writer needs waking: one that is gathering looks again when its interval ends.
  if (wakeWriter) wake.notify_one();
  return handover;
}

bool PrefsWriter::Wait(std::uint64_t handover) {
  std::unique_lock lock(mutex);
  if (durable >= handover) return true;
  const std::uint64_t attemptsBefore = attempts;
  flushWaiting = true;
  writerIdle = false;
  wake.notify_one();
  committed.wait(lock, [&] { return durable >= handover || (tried >= handover && attempts > attemptsBefore); });
  return durable >= handover;
}

void PrefsWriter::Run() {
  PrefChanges work;
  bool workClear = false;
  bool failing = false;  // `work` holds changes the file refused
  Clock::time_point lastCommit{};
  std::unique_lock lock(mutex);
  for (;;) {
    if (!failing) {
      while (!stop && submitted == taken) {
        writerIdle = true;
        wake.wait(lock);
      }
      writerIdle = false;
    }
    // Gather until the interval since the last commit is over, unless a flush or the end waits.
    wake.wait_until(lock, lastCommit + (failing ? kRetryInterval : commitInterval),
                    [&] { return stop || flushWaiting; });
    flushWaiting = false;  // this attempt answers every flush waiting now
    Merge(workClear, work, incomingClear, incoming);
    const std::uint64_t handover = submitted;
    taken = handover;
    const bool last = stop;
    lock.unlock();
    const bool ok = workClear || !work.empty() ? database->Commit(workClear, work) : true;
    lastCommit = Clock::now();
    lock.lock();
    ++attempts;
    tried = handover;
    failing = !ok;
    if (ok) {
      durable = handover;
      work.clear();
      workClear = false;
    }
    committed.notify_all();
    if (last) break;
  }
}

}  // namespace platform
