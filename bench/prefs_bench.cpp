// Preference store costs on the frame path: a frame that writes two keys and hands them to the
// writer thread, a read, the worst frame over a long run of paced frames while the writer and
// the checkpointer work in the background, an explicit flush, and how long a change takes to
// reach the file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/store/prefs_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A fresh folder for one benchmark's database, on the same disk as the real data folder unless
// PAILLETTE_BENCH_DIR says otherwise.
class BenchFolder {
 public:
  BenchFolder() {
    static int counter = 0;
    const char* base = std::getenv("PAILLETTE_BENCH_DIR");
    path = fs::path(base ? base : fs::temp_directory_path().string()) /
           ("paillette-bench-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~BenchFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path File() const { return path / "prefs.sqlite"; }

 private:
  fs::path path;
};

struct FrameStats {
  double median = 0, p99 = 0, max = 0;
};

FrameStats Summarise(std::vector<double> micros) {
  if (micros.empty()) return {};
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) { return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))]; };
  return {at(0.5), at(0.99), micros.back()};
}

// A store with the few hundred keys a played-through game holds.
void Populate(platform::PrefsStore& store) {
  for (int i = 0; i < 300; ++i) {
    store.SetInt("lockitem_" + std::to_string(i), i % 2);
    store.SetString("timebaseditem_" + std::to_string(i), "-8585000000000000000");
  }
  store.Flush();
}

void WriteFrame(platform::PrefsStore& store, int frame) {
  store.SetFloat("DoubleCurrencyTimer", static_cast<float>(frame) * 0.016f);
  store.SetInt("Aqua_Controller_CurrentLevel", frame);
  store.EndFrame();
}

// This thread's involuntary context switches so far: a slow frame with one was the system's.
long InvoluntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nivcsw;
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void BM_PrefsFrameWritesTwoKeys(benchmark::State& state) {
  BenchFolder folder;
  auto store = platform::PrefsStore::Open(folder.File());
  Populate(*store);
  std::vector<double> frames;
  int frame = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    WriteFrame(*store, frame++);
    frames.push_back(Micros(Clock::now() - start));
  }
  const FrameStats s = Summarise(frames);
  state.counters["median_us"] = s.median;
  state.counters["p99_us"] = s.p99;
  state.counters["max_us"] = s.max;
}
BENCHMARK(BM_PrefsFrameWritesTwoKeys)->Unit(benchmark::kMicrosecond);

void BM_PrefsRead(benchmark::State& state) {
  auto store = platform::PrefsStore::InMemory();
  Populate(*store);
  int i = 0;
  const std::string keys[4] = {"lockitem_7", "lockitem_150", "lockitem_299", "missing_key"};
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(keys[i++ & 3], 0));
}
BENCHMARK(BM_PrefsRead);

void BM_PrefsReadString(benchmark::State& state) {
  auto store = platform::PrefsStore::InMemory();
  Populate(*store);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetString("timebaseditem_42"));
}
BENCHMARK(BM_PrefsReadString);

// 10,000 frames of two writes and the end-of-frame hand-over. Arg: milliseconds of other frame
// work between frames: 4 and 16 (the game's 60 frames a second; the run takes almost three
// minutes) are paced play, where the writer commits every 20 ms or each frame and the
// checkpointer copies the log back in between; 0 is back to back, as a headless run might go.
// Reports the time each frame spent in the store on the main thread.
void BM_PrefsTenThousandFrames(benchmark::State& state) {
  const auto gap = std::chrono::milliseconds(state.range(0));
  for (auto _ : state) {
    BenchFolder folder;
    auto store = platform::PrefsStore::Open(folder.File());
    Populate(*store);
    std::vector<double> frames;
    frames.reserve(10'000);
    int slowPreempted = 0;  // frames over 0.5 ms during which the system took the CPU away
    for (int frame = 0; frame < 10'000; ++frame) {
      const long switchesBefore = InvoluntarySwitches();
      const auto start = Clock::now();
      WriteFrame(*store, frame);
      frames.push_back(Micros(Clock::now() - start));
      if (frames.back() > 500 && InvoluntarySwitches() != switchesBefore) ++slowPreempted;
      if (gap.count() > 0) std::this_thread::sleep_for(gap);
    }
    const FrameStats s = Summarise(frames);
    state.counters["median_us"] = s.median;
    state.counters["p99_us"] = s.p99;
    state.counters["max_us"] = s.max;
    state.counters["over_1ms"] = static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double f) { return f > 1000; }));
    state.counters["over_500us"] = static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double f) { return f > 500; }));
    state.counters["slow_preempted"] = slowPreempted;
    state.counters["checkpoints"] = store->CheckpointCount();
    state.counters["writer_ckpts"] = store->WriterCheckpointCount();
    state.counters["p999_us"] = frames.size() > 1000 ? [&] { auto f = frames; std::sort(f.begin(), f.end()); return f[f.size() * 999 / 1000]; }() : s.max;
    std::error_code ec;
    state.counters["wal_KiB"] = static_cast<double>(fs::file_size(folder.File().string() + "-wal", ec)) / 1024.0;
  }
}
BENCHMARK(BM_PrefsTenThousandFrames)->Arg(0)->Arg(4)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

// An explicit flush after a change (a purchase, a claim): the main thread waits for the commit.
void BM_PrefsFlushWaitsForTheCommit(benchmark::State& state) {
  BenchFolder folder;
  auto store = platform::PrefsStore::Open(folder.File());
  Populate(*store);
  int frame = 0;
  for (auto _ : state) {
    store->SetInt("CustomCurrencyValue", frame++);
    if (!store->Flush()) state.SkipWithError("flush failed");
  }
}
BENCHMARK(BM_PrefsFlushWaitsForTheCommit)->Unit(benchmark::kMicrosecond);

// How long after the frame's hand-over a change can be read from the file by another
// connection (what survives a killed process), frames 16 ms apart. The promise is 50 ms.
void BM_PrefsChangeReachesTheFile(benchmark::State& state) {
  for (auto _ : state) {
    BenchFolder folder;
    auto store = platform::PrefsStore::Open(folder.File());
    Populate(*store);
    sqlite3* reader = nullptr;
    sqlite3_open_v2(folder.File().c_str(), &reader, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(reader, "SELECT value FROM prefs WHERE key = 'Aqua_Controller_CurrentLevel'", -1, &query,
                       nullptr);
    std::vector<double> latencies;
    for (int frame = 1; frame <= 300; ++frame) {
      WriteFrame(*store, frame);
      const auto handed = Clock::now();
      for (;;) {
        const bool seen = sqlite3_step(query) == SQLITE_ROW && sqlite3_column_int(query, 0) == frame;
        sqlite3_reset(query);
        if (seen) break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      latencies.push_back(Micros(Clock::now() - handed));
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    sqlite3_finalize(query);
    sqlite3_close_v2(reader);
    const FrameStats s = Summarise(latencies);
    state.counters["median_ms"] = s.median / 1000;
    state.counters["p99_ms"] = s.p99 / 1000;
    state.counters["max_ms"] = s.max / 1000;
  }
}
BENCHMARK(BM_PrefsChangeReachesTheFile)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  platform::Log::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
