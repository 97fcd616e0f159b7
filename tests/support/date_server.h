#pragma once
// A web server on the loopback address for the tests of the reference time: it answers every
// GET with the "date" header the test chose, none, a malformed one, or after a delay. It runs
// on its own thread from construction to destruction.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace testsupport {

class DateServer {
 public:
  DateServer();
  ~DateServer();
  DateServer(const DateServer&) = delete;
  DateServer& operator=(const DateServer&) = delete;

  // "http://127.0.0.1:PORT/"
  std::string Url() const;
  // The header text sent as "date" (an HTTP date such as "Thu, 24 Dec 2026 10:00:00 GMT",
  // or anything at all); empty sends none.
  void SetDateHeader(const std::string& text);
  // The next count answers carry no date header whatever was set (a flaky connection).
  void SetWithoutDateFor(int count) { withoutDate = count; }
  // The answer waits this long first (real seconds).
  void SetDelay(double seconds);
  int Requests() const { return requests.load(); }

  // An address on the loopback where nothing listens: connections are refused.
  static std::string RefusedUrl();

 private:
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  int port = 0;
  mutable std::mutex mutex;
  std::string header;
  double delay = 0.0;
  std::atomic<int> requests{0};
  std::atomic<int> withoutDate{0};
  std::atomic<bool> stopping{false};
};

}  // namespace testsupport
