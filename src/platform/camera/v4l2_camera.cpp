/*
 * Captures pictures from a V4L2 device on a worker thread and hands them to the thread that polls
 * for them. Start launches Run, which opens the device, settles a pixel format, maps and queues
 * the buffers, then streams until told to stop or until the device fails. Each converted frame is
 * swapped into `ready` under the mutex and TakeFrame swaps it out again, so a slow reader gets the
 * newest frame and not a backlog. A failure ends Run by itself, but the thread still has to be
 * joined, which Stop does.
 */
#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/mman.h>
#include <sys/select.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/camera/camera_source.h"
#include "platform/core/log.h"

namespace platform {

namespace {

// The longest single wait for a frame, and also the step in which quiet time is counted: 25 empty
// waits in a row make one second.
constexpr long kWaitMicros = 40000;

// A signal can interrupt the call before it did anything, so EINTR is retried; other errors come
// back as -1 with errno still set for the caller.
int Ioctl(int fd, unsigned long request, void* arg) {
  int r;
  do {
    r = v4l2_ioctl(fd, request, arg);
  } while (r == -1 && errno == EINTR);
  return r;
}

class V4l2Camera : public CameraSource {
 public:
  V4l2Camera(std::string path, float readTimeout) : path(std::move(path)), readTimeout(readTimeout) {}
  // Joining here is required: destroying a joinable std::thread ends the program, and the worker
  // uses this object's members.
  ~V4l2Camera() override { Stop(); }

  void Start(int width, int height, int fps) override {
    // A worker that ended by itself is still joinable, and assigning over a joinable std::thread
    // ends the program, so the old one is joined first.
    Stop();
    // Set before the thread exists; otherwise Run could reach its loop, read false and quit at
    // once.
    running = true;
    status = CameraStatus::Starting;
    worker = std::thread([this, width, height, fps] { Run(width, height, fps); });
  }

  void Stop() override {
    running = false;
    if (worker.joinable()) worker.join();
    // The worker is joined by now, so nothing else writes the status. NotFound, FormatRefused and
    // Lost are kept, so the cause of a failure can still be read after stopping.
    if (status == CameraStatus::Playing || status == CameraStatus::Starting || status == CameraStatus::Stalled)
      status = CameraStatus::Stopped;
  }

  bool TakeFrame(CameraFrame& out, double) override {
    std::lock_guard<std::mutex> lock(mutex);
    if (!fresh) return false;
    // Swapping keeps the lock short and passes the caller's old buffer back, to be picked up by
    // the worker at its next swap.
    std::swap(out, ready);
    fresh = false;
    return true;
  }

  CameraStatus Status() const override { return status; }
  std::string Reason() const override {
    std::lock_guard<std::mutex> lock(mutex);
    return reason;
  }

 private:
  // The reason is stored before the status, so a thread that sees the failure status also finds
  // the text that belongs to it.
  void Fail(CameraStatus s, const std::string& why) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      reason = why;
    }
    status = s;
    Log::Warning("Camera " + path + ": " + why);
  }

  struct Buffer {
    // MAP_FAILED marks an entry that was not mapped yet, so cleanup can run after a setup that
    // stopped halfway through the buffers.
    void* start = MAP_FAILED;
    std::size_t length = 0;
  };

  void Run(int width, int height, int fps) {
    // Non-blocking mode makes an empty dequeue return EAGAIN instead of sleeping, so the loop gets
    // back to checking `running`.
    int fd = v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK);
    if (fd < 0) {
      // Saved at once, because later calls may overwrite errno.
      const int error = errno;
      // A node that is there but answers no capture request is no camera we can read.
      const bool missing = error == ENOENT || error == ENODEV || error == ENXIO;
      Fail(missing ? CameraStatus::NotFound : CameraStatus::FormatRefused,
           std::string("cannot open: ") + std::strerror(error));
      return;
    }
    std::vector<Buffer> buffers;
    bool streaming = false;
    // Captures by reference, so each exit undoes just what was set up by then. The stream stops
    // before its buffers are unmapped, and the descriptor closes last.
    auto cleanup = [&] {
      if (streaming) {
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        Ioctl(fd, VIDIOC_STREAMOFF, &type);
      }
      for (Buffer& b : buffers)
        if (b.start != MAP_FAILED) v4l2_munmap(b.start, b.length);
      v4l2_close(fd);
    };

    v4l2_capability cap{};
    if (Ioctl(fd, VIDIOC_QUERYCAP, &cap) < 0 || !(cap.capabilities & V4L2_CAP_VIDEO_CAPTURE) ||
        !(cap.capabilities & V4L2_CAP_STREAMING)) {
      Fail(CameraStatus::FormatRefused, "not a streaming capture device");
      cleanup();
      return;
    }

    // Our own conversions first (YUYV, then Motion-JPEG), libv4l2's RGB as the last resort.
    v4l2_format fmt{};
    bool set = false;
    for (std::uint32_t want : {V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_MJPEG, V4L2_PIX_FMT_RGB24}) {
      // The driver writes its answer into the struct, so each attempt starts from a cleared one.
      // It may also report success with a different format, hence the comparison after the call.
      fmt = {};
      fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
      fmt.fmt.pix.width = static_cast<std::uint32_t>(width);
      fmt.fmt.pix.height = static_cast<std::uint32_t>(height);
      fmt.fmt.pix.pixelformat = want;
      fmt.fmt.pix.field = V4L2_FIELD_ANY;
      if (Ioctl(fd, VIDIOC_S_FMT, &fmt) == 0 && fmt.fmt.pix.pixelformat == want) {
        set = true;
        break;
      }
    }
    if (!set || fmt.fmt.pix.width == 0 || fmt.fmt.pix.height == 0) {
      Fail(CameraStatus::FormatRefused, "offers none of YUYV, MJPEG or RGB24");
      cleanup();
      return;
    }
    const std::uint32_t format = fmt.fmt.pix.pixelformat;
    // The size is the driver's answer and may differ from the one requested; the raw conversions
    // must use it together with the stride, as rows can carry padding.
    const int w = static_cast<int>(fmt.fmt.pix.width), h = static_cast<int>(fmt.fmt.pix.height);
    const int stride = static_cast<int>(fmt.fmt.pix.bytesperline);

    v4l2_streamparm parm{};
    parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    parm.parm.capture.timeperframe.numerator = 1;
    // The interval is a fraction of a second: 30 fps becomes 1/30, and zero or a negative rate
    // becomes 1/24.
    parm.parm.capture.timeperframe.denominator = static_cast<std::uint32_t>(fps > 0 ? fps : 24);
    Ioctl(fd, VIDIOC_S_PARM, &parm);  // a device that keeps its own rate is fine

    v4l2_requestbuffers req{};
    req.count = 4;
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(fd, VIDIOC_REQBUFS, &req) < 0 || req.count == 0) {
      Fail(CameraStatus::FormatRefused, std::string("no capture buffers: ") + std::strerror(errno));
      cleanup();
      return;
    }
    // The driver may grant another number of buffers than requested, so the count it wrote back is
    // used.
    buffers.resize(req.count);
    for (std::uint32_t i = 0; i < req.count; ++i) {
      v4l2_buffer buf{};
      buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
      buf.memory = V4L2_MEMORY_MMAP;
      buf.index = i;
      if (Ioctl(fd, VIDIOC_QUERYBUF, &buf) < 0) {
        Fail(CameraStatus::FormatRefused, "cannot query a capture buffer");
        cleanup();
        return;
      }
      buffers[i].length = buf.length;
      buffers[i].start = v4l2_mmap(nullptr, buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, buf.m.offset);
      // Buffers are queued before streaming starts, so the driver has somewhere to put the first
      // frames.
      if (buffers[i].start == MAP_FAILED || Ioctl(fd, VIDIOC_QBUF, &buf) < 0) {
        Fail(CameraStatus::FormatRefused, "cannot map a capture buffer");
        cleanup();
        return;
      }
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (Ioctl(fd, VIDIOC_STREAMON, &type) < 0) {
      Fail(CameraStatus::FormatRefused, std::string("cannot start streaming: ") + std::strerror(errno));
      cleanup();
      return;
    }
    streaming = true;
    Log::Info("Camera " + path + ": " + std::to_string(w) + "x" + std::to_string(h) + " " +
              (format == V4L2_PIX_FMT_YUYV ? "YUYV" : format == V4L2_PIX_FMT_MJPEG ? "MJPEG" : "RGB24"));

    CameraFrame frame;
    double waited = 0.0;
    bool warnedBadFrame = false;
    while (running) {
      fd_set fds;
      FD_ZERO(&fds);
      FD_SET(fd, &fds);
      // Short waits: stopping joins this thread, and must not hold the main thread up for long.
      timeval tv{0, kWaitMicros};
      int r = select(fd + 1, &fds, nullptr, nullptr, &tv);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) {
        Fail(CameraStatus::Lost, std::string("select failed: ") + std::strerror(errno));
        break;
      }
      if (r == 0) {
        // With a readTimeout of 5, about 125 empty waits lead to Stalled. The loop goes on
        // afterwards, and the next converted frame sets Playing again; the status test keeps the
        // warning to one per stall.
        waited += kWaitMicros / 1e6;
        if (waited >= readTimeout && status != CameraStatus::Stalled)
          Fail(CameraStatus::Stalled, "no frame for " + std::to_string(static_cast<int>(waited)) + " s");
        continue;
      }
      v4l2_buffer buf{};
      buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
      buf.memory = V4L2_MEMORY_MMAP;
      if (Ioctl(fd, VIDIOC_DQBUF, &buf) < 0) {
        // The descriptor was reported ready but no filled buffer was there; that is no failure, so
        // it waits again.
        if (errno == EAGAIN) continue;
        Fail(CameraStatus::Lost, std::string("the device went away: ") + std::strerror(errno));
        break;
      }
      waited = 0.0;
      const auto* data = static_cast<const std::uint8_t*>(buffers[buf.index].start);
      // The reported size is capped at the mapped length, so a conversion cannot be given bytes
      // beyond the mapping.
      std::span<const std::uint8_t> bytes(data, std::min<std::size_t>(buf.bytesused, buffers[buf.index].length));
      bool ok = false;
      std::string why;
      const bool mirror = mirrored;
      if (format == V4L2_PIX_FMT_YUYV)
        ok = ConvertYuyv(bytes, w, h, stride, mirror, frame);
      else if (format == V4L2_PIX_FMT_MJPEG)
        ok = DecodeMjpeg(bytes, mirror, frame, why);
      else
        ok = ConvertRgb24(bytes, w, h, stride, mirror, frame);
      // `bytes` points into this buffer, so it goes back to the driver only after the conversion.
      // It goes back before `ok` is tested, so that bad frames do not drain the queue.
      Ioctl(fd, VIDIOC_QBUF, &buf);
      if (!ok) {
        if (!warnedBadFrame) Log::Warning("Camera " + path + ": a frame did not convert (" + why + "); skipped");
        warnedBadFrame = true;
        continue;
      }
      {
        std::lock_guard<std::mutex> lock(mutex);
        // A frame nobody took is replaced here, and its storage becomes the target of the next
        // conversion.
        std::swap(frame, ready);
        fresh = true;
      }
      status = CameraStatus::Playing;
    }
    cleanup();
  }

  std::string path;
  float readTimeout;
  std::thread worker;
  // Both threads use `running` and `status` without the lock, so they are atomic; the mutex covers
  // `ready`, `fresh` and `reason`.
  std::atomic<bool> running{false};
  std::atomic<CameraStatus> status{CameraStatus::Stopped};
  mutable std::mutex mutex;
  CameraFrame ready;
  bool fresh = false;
  std::string reason;
};

}  // namespace

std::unique_ptr<CameraSource> MakeV4l2Camera(const std::string& path, float readTimeout) {
  return std::make_unique<V4l2Camera>(path, readTimeout);
}

}  // namespace platform
