#pragma once
// Video playback into a texture. A worker thread opens the source (a clip under the assets
// folder, or an http(s) address that FFmpeg fetches itself), decodes the video stream and
// converts each picture to RGBA rows bottom-first; the main thread, once per frame, hands the
// picture that is due to the target texture (a move of the pixel buffer, no copy), so the
// renderer uploads it. Audio is not played. Failures (missing file, unreadable stream, no
// video) are logged, reported through onError on the main thread, and leave the texture as it
// was.
//
// With syncToClock (headless runs, tests) the main thread waits for the picture that is due,
// so a stepped clock gives the same pictures on every run.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/resources/image_codec.h"

namespace platform {

class Texture2D;

// A video in the package: a file under the assets folder found by its path without extension.
struct VideoClip {
  std::string path;  // the resource path ("Promo/Promo")
  std::string file;  // the file on disk
  // The clip at a resource path (".mp4", ".webm", ".mkv" tried), or null when there is none.
  static std::shared_ptr<VideoClip> Load(const std::string& resourcePath);
};

enum class VideoSource { VideoClip = 0, Url = 1 };

class VideoPlayer : public Component {
 public:
  static inline bool syncToClock = false;
  // Pictures decoded ahead of the one on screen.
  static constexpr std::size_t kQueue = 3;

  VideoSource source = VideoSource::VideoClip;
  std::shared_ptr<VideoClip> clip;
  std::string url;
  bool playOnAwake = false;
  bool isLooping = true;
  std::shared_ptr<Texture2D> targetTexture;
  Event<const std::string&> onError;
  Event<> onPrepared;
  Event<> onLoopPointReached;

  // Opens the source and decodes the first picture without starting the clock.
  void Prepare();
  void Play();
  void Pause();
  void Stop();
  bool IsPlaying() const { return playing; }
  bool IsPrepared() const { return prepared; }
  bool HasFailed() const { return failed; }
  // Pictures handed to the texture since the last Play or Prepare.
  int FramesShown() const { return framesShown; }
  double PlaybackTime() const { return clock; }
  // Where the source is: the clip's file or the address.
  std::string Location() const;
  // Only files and http(s) are opened: an address may not reach other FFmpeg protocols.
  static bool AllowedLocation(const std::string& location, std::string& why);

  // The main thread's part of a frame: run by Update, public for the benchmark.
  void Present(double dt);

 protected:
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Frame {
    Image image;
    double pts = 0.0;
  };
  void Start(bool run);
  void Join();
  void Worker(std::string location);

  std::thread worker;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Frame> frames;
  std::atomic<bool> quit{false};
  // Set by the worker, read and cleared on the main thread.
  std::string error;
  bool ended = false;
  bool loopedFlag = false;
  bool openedFlag = false;

  bool playing = false;
  bool prepared = false;
  bool failed = false;
  bool started = false;
  double clock = 0.0;
  int framesShown = 0;
};

}  // namespace platform
