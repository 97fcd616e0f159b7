/*
 * Plays a video clip or address into a texture, decoding on a worker thread and showing pictures
 * from Update. Start checks the location and launches Worker, which opens the stream with FFmpeg
 * and pushes timed RGBA pictures into a bounded queue, waiting when it is full. Present advances
 * the clock, takes the due picture from the queue and raises the events for what the worker
 * reported. The mutex guards the queue, the error text and the worker's flags, and wake signals
 * changes to both sides. Join has to end one worker before another starts.
 */
#include "platform/video/video_player.h"

#include <chrono>
#include <cstring>
#include <filesystem>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/resources/resources.h"
#include "platform/resources/texture2d.h"

namespace platform {

namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Owners of the FFmpeg objects of one run of the worker.
struct Decoder {
  // The pointers start null and FFmpeg's free functions accept that, so an early return from
  // Worker at any stage releases just what exists.
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* sws = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  uint8_t* rgba[4] = {};
  int rgbaStride[4] = {};
  ~Decoder() {
    if (rgba[0]) av_freep(&rgba[0]);
    sws_freeContext(sws);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    av_packet_free(&packet);
    av_frame_free(&frame);
  }
};

}  // namespace

std::shared_ptr<VideoClip> VideoClip::Load(const std::string& resourcePath) {
  if (resourcePath.empty()) return nullptr;
  // Tried in this order, so an .mp4 wins over a .webm with the same path.
  for (const char* ext : {".mp4", ".webm", ".mkv"}) {
    std::filesystem::path file = std::filesystem::path(Resources::Root()) / (resourcePath + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
      auto clip = std::make_shared<VideoClip>();
      clip->path = resourcePath;
      clip->file = file.string();
      return clip;
    }
  }
  return nullptr;
}

bool VideoPlayer::AllowedLocation(const std::string& location, std::string& why) {
  if (location.empty()) {
    why = "no source";
    return false;
  }
  auto scheme = location.find("://");
  if (scheme == std::string::npos) return true;  // a file
  // The comparison is case-sensitive and uses the part before the separator; rtsp, for one, is
  // refused with a reason.
  std::string s = location.substr(0, scheme);
  if (s == "http" || s == "https" || s == "file") return true;
  why = "the address scheme \"" + s + "\" is not played";
  return false;
}

std::string VideoPlayer::Location() const {
  if (source == VideoSource::Url) return url;
  return clip ? clip->file : std::string();
}

void VideoPlayer::Prepare() { Start(false); }

void VideoPlayer::Play() {
  // A prepared or paused run continues with its clock and queue; otherwise a new run starts from
  // zero.
  if (started && !failed) {
    playing = true;
    return;
  }
  Start(true);
}

void VideoPlayer::Pause() { playing = false; }

void VideoPlayer::Stop() {
  Join();
  playing = false;
  prepared = false;
  started = false;
  clock = 0.0;
}

void VideoPlayer::Start(bool run) {
  Join();
  failed = false;
  prepared = false;
  clock = 0.0;
  framesShown = 0;
  std::string location = Location(), why;
  if (!AllowedLocation(location, why)) {
    failed = true;
    std::string message = "VideoPlayer: cannot play \"" + location + "\": " + why;
    Log::Warning(message);
    onError.Invoke(message);
    return;
  }
  started = true;
  playing = run;
  quit = false;
  {
    std::lock_guard<std::mutex> lock(mutex);
    frames.clear();
    error.clear();
    ended = loopedFlag = openedFlag = false;
  }
  // The location is copied, so later changes to url or clip do not reach a running worker.
  worker = std::thread([this, location] { Worker(location); });
}

void VideoPlayer::Join() {
  quit = true;
  wake.notify_all();
  // Blocks until the worker next checks quit, which it does between packets and in emit; an FFmpeg
  // call in progress finishes first.
  if (worker.joinable()) worker.join();
  quit = false;
}

void VideoPlayer::OnDisable() { Stop(); }
void VideoPlayer::OnDestroy() { Join(); }

void VideoPlayer::Update() {
  if (started) Present(platform::Time::unscaledDeltaTime);
}

void VideoPlayer::Worker(std::string location) {
  // Runs on the worker, so it only stores the text; Present logs it and invokes onError.
  auto fail = [this](const std::string& why) {
    std::lock_guard<std::mutex> lock(mutex);
    error = why;
    wake.notify_all();
  };
  av_log_set_level(AV_LOG_ERROR);
  Decoder d;
  if (!d.packet || !d.frame) return fail("out of memory");
  AVDictionary* options = nullptr;
  // http and https run over tcp and tls, so those must be listed too for network playback.
  av_dict_set(&options, "protocol_whitelist", "file,http,https,tcp,tls,crypto", 0);
  av_dict_set(&options, "rw_timeout", "10000000", 0);  // 10 s without data ends a network read
  int r = avformat_open_input(&d.format, location.c_str(), nullptr, &options);
  av_dict_free(&options);
  if (r < 0) return fail("cannot open: " + AvError(r));
  if ((r = avformat_find_stream_info(d.format, nullptr)) < 0) return fail("no stream information: " + AvError(r));
  const AVCodec* codec = nullptr;
  int stream = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (stream < 0 || !codec) return fail("no video stream");
  AVStream* st = d.format->streams[stream];
  d.codec = avcodec_alloc_context3(codec);
  if (!d.codec || avcodec_parameters_to_context(d.codec, st->codecpar) < 0) return fail("bad codec parameters");
  // One decoding thread: the worker itself (a 540 x 960 picture takes a few milliseconds).
  d.codec->thread_count = 1;
  if ((r = avcodec_open2(d.codec, codec, nullptr)) < 0) return fail("cannot open the decoder: " + AvError(r));
  const int w = d.codec->width, h = d.codec->height;
  std::string reason;
  if (!ImageCodec::CheckDimensions(w, h, reason)) return fail("picture size " + reason);
  d.sws = sws_getContext(w, h, d.codec->pix_fmt, w, h, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!d.sws) return fail("no conversion to RGBA");
  if (av_image_alloc(d.rgba, d.rgbaStride, w, h, AV_PIX_FMT_RGBA, 64) < 0) return fail("out of memory");

  const double timeBase = av_q2d(st->time_base);
  double frameLength = st->avg_frame_rate.num > 0 ? 1.0 / av_q2d(st->avg_frame_rate) : 1.0 / 30.0;
  double firstPts = -1.0, loopBase = 0.0, lastPts = 0.0;
  bool any = false;

  auto emit = [&](AVFrame* f) -> bool {
    int64_t ts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
    double pts = ts != AV_NOPTS_VALUE ? ts * timeBase : lastPts - loopBase + frameLength;
    // Each round is shifted so its first picture lands on loopBase: times 2.00 and 2.04 become
    // 0.00 and 0.04, or 10.00 and 10.04 when loopBase is 10.
    if (firstPts < 0.0) firstPts = pts;
    pts = pts - firstPts + loopBase;
    lastPts = pts;
    Frame out;
    out.pts = pts;
    out.image.width = w;
    out.image.height = h;
    out.image.pixels.resize(static_cast<size_t>(w) * h);
    // Converted into a padded buffer (the scaler writes whole vector blocks), then copied
    // bottom row first, as textures keep their pixels.
    sws_scale(d.sws, f->data, f->linesize, 0, h, d.rgba, d.rgbaStride);
    uint8_t* base = reinterpret_cast<uint8_t*>(out.image.pixels.data());
    for (int row = 0; row < h; ++row)
      std::memcpy(base + static_cast<size_t>(h - 1 - row) * w * 4, d.rgba[0] + static_cast<size_t>(row) * d.rgbaStride[0],
                  static_cast<size_t>(w) * 4);
    std::unique_lock<std::mutex> lock(mutex);
    // Holds decoding back while the queue is full; Present makes room and Join sets quit.
    wake.wait(lock, [&] { return quit || frames.size() < kQueue; });
    if (quit) return false;
    frames.push_back(std::move(out));
    // Raised with the first picture, so onPrepared means one was decoded.
    if (!any) openedFlag = true;
    any = true;
    wake.notify_all();
    return true;
  };
  auto drain = [&]() -> bool {
    while (avcodec_receive_frame(d.codec, d.frame) == 0) {
      bool ok = emit(d.frame);
      av_frame_unref(d.frame);
      if (!ok) return false;
    }
    return true;
  };

  while (!quit) {
    r = av_read_frame(d.format, d.packet);
    // A read error after the first picture is treated like the end of the file.
    if (r == AVERROR_EOF || (r < 0 && any)) {
      // A null packet makes the decoder hand over the pictures it still holds back.
      avcodec_send_packet(d.codec, nullptr);
      if (!drain()) return;
      if (!any) return fail("no picture in the stream");
      if (!isLooping) {
        std::lock_guard<std::mutex> lock(mutex);
        ended = true;
        wake.notify_all();
        return;
      }
      // Times keep rising across rounds because the clock runs on: a last picture at 9.96 with
      // 0.04 per picture starts the next round at 10.00.
      loopBase = lastPts + frameLength;
      firstPts = -1.0;
      {
        std::lock_guard<std::mutex> lock(mutex);
        loopedFlag = true;
      }
      if (av_seek_frame(d.format, stream, st->start_time != AV_NOPTS_VALUE ? st->start_time : 0, AVSEEK_FLAG_BACKWARD) < 0)
        return fail("cannot go back to the start");
      // After draining, the decoder takes no packets until it is flushed.
      avcodec_flush_buffers(d.codec);
      continue;
    }
    if (r < 0) return fail("cannot read: " + AvError(r));
    if (d.packet->stream_index == stream) {
      r = avcodec_send_packet(d.codec, d.packet);
      av_packet_unref(d.packet);
      if (r < 0 && r != AVERROR(EAGAIN)) {
        if (!any) return fail("undecodable picture: " + AvError(r));
        continue;  // one damaged picture in a playing stream: keep going
      }
      if (!drain()) return;
    } else {
      av_packet_unref(d.packet);
    }
  }
}

void VideoPlayer::Present(double dt) {
  if (!started) return;
  std::string failure;
  bool loopedNow = false, openedNow = false, endedNow = false;
  Frame due;
  bool haveDue = false;
  {
    std::unique_lock<std::mutex> lock(mutex);
    if (playing) clock += dt;
    // One deadline covers all the waiting in this call.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    if (syncToClock && !prepared && error.empty())
      wake.wait_until(lock, until, [&] { return !error.empty() || ended || !frames.empty(); });
    while (true) {
      // Headless: wait for the worker to have decoded past the clock, so runs repeat exactly.
      if (syncToClock && playing)
        wake.wait_until(lock, until, [&] {
          return !error.empty() || ended || frames.size() >= kQueue || (!frames.empty() && frames.back().pts > clock);
        });
      // The picture due now: the last one whose time has come (the first one before playing).
      while (!frames.empty() && (frames.front().pts <= clock || (framesShown == 0 && !haveDue))) {
        // Later pictures replace earlier ones: at clock 0.10 with 0.04, 0.08 and 0.12 queued, 0.08
        // is shown, 0.04 is dropped and 0.12 stays.
        due = std::move(frames.front());
        frames.pop_front();
        haveDue = true;
        if (!playing) break;
      }
      // Without syncToClock one pass is enough; with it, the loop repeats only while playing has
      // emptied the queue and the stream has not ended.
      if (!syncToClock || !playing || !error.empty() || ended || !frames.empty() ||
          std::chrono::steady_clock::now() >= until)
        break;
      // Every decoded picture was due: let the worker go on and look again.
      wake.notify_all();
    }
    if (!error.empty()) failure.swap(error);
    openedNow = openedFlag;
    openedFlag = false;
    loopedNow = loopedFlag;
    loopedFlag = false;
    // The end counts only once the queue is empty, so the last pictures are still shown.
    endedNow = ended && frames.empty();
  }
  // The lock is released before the events below: a handler may call Stop, whose Join would
  // otherwise wait for a worker stuck on the mutex.
  wake.notify_all();
  if (haveDue) {
    if (!targetTexture) targetTexture = std::make_shared<Texture2D>();
    if (targetTexture->Assign(std::move(due.image))) ++framesShown;
  }
  if (openedNow && !prepared) {
    prepared = true;
    onPrepared.Invoke();
  }
  if (loopedNow) onLoopPointReached.Invoke();
  if (!failure.empty()) {
    failed = true;
    playing = false;
    started = false;
    std::string message = "VideoPlayer: \"" + Location() + "\": " + failure;
    Log::Warning(message);
    onError.Invoke(message);
    Join();
    return;
  }
  // A clip that does not loop reports its end through the same event as a loop; clearing playing
  // first keeps later updates from repeating it.
  if (endedNow && playing) {
    playing = false;
    onLoopPointReached.Invoke();
  }
}

}  // namespace platform
