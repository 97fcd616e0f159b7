/*
 * Serves a configurable "Date" header from a background thread. Tests change the header and delay
 * under a mutex that the handler also takes, while the counters and the stop flag are atomic. The
 * constructor binds the port before starting the thread, so Url() has its port, then waits a
 * bounded time for the server to run.
 */
#include "support/date_server.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace testsupport {

DateServer::DateServer() : server(std::make_unique<httplib::Server>()) {
  server->Get("/", [this](const httplib::Request&, httplib::Response& response) {
    // Counted before the delay, so a request still waiting for its answer already shows in
    // Requests().
    requests.fetch_add(1);
    std::string text;
    double wait = 0.0;
    {
      // Copies the settings and releases the lock before waiting, so a slow answer doesn't block
      // the setters.
      std::lock_guard lock(mutex);
      text = header;
      wait = delay;
    }
    // Waits in small steps, so the server can stop while a slow answer is due.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wait);
    while (!stopping && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // fetch_sub returns the old value: after a count of 2, two answers see 2 and 1 and drop the
    // date, and the third sees 0 and keeps it.
    const bool dropDate = withoutDate.fetch_sub(1) > 0;
    if (!text.empty() && !dropDate) response.set_header("Date", text);
    response.set_content("ok", "text/plain");
  });
  port = server->bind_to_any_port("127.0.0.1");
  thread = std::thread([this] { server->listen_after_bind(); });
  for (int i = 0; i < 2000 && !server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

DateServer::~DateServer() {
  // Set before stop() so that a handler in its delay loop leaves it promptly and the join isn't
  // held up for the whole delay.
  stopping = true;
  server->stop();
  if (thread.joinable()) thread.join();
}

std::string DateServer::Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

void DateServer::SetDateHeader(const std::string& text) {
  std::lock_guard lock(mutex);
  header = text;
}

void DateServer::SetDelay(double seconds) {
  std::lock_guard lock(mutex);
  delay = seconds;
}

std::string DateServer::RefusedUrl() {
  // A port the system just handed out and took back: nothing listens there.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which getsockname then reads back. The socket is
  // never put into listening state; port 9 remains the answer if a call fails.
  address.sin_port = 0;
  int port = 9;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) port = ntohs(address.sin_port);
  }
  if (fd >= 0) ::close(fd);
  return "http://127.0.0.1:" + std::to_string(port) + "/";
}

}  // namespace testsupport
