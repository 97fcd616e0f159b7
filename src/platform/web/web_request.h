#pragma once
// Web requests for the game: a GET whose answer the game polls once per frame, so no frame
// ever waits for the network. The requests run one after another on a worker thread with
// libcurl; the body is not read (only the status and the headers are kept).
//
// Only https addresses are fetched, with the server's certificate and name verified, and no
// redirect is followed. Plain http is allowed for loopback addresses only (127.x.x.x, [::1],
// localhost), where the local servers of tests and tools answer. Every request ends within its
// timeout; a refused address ends at once.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct WebResponse {
  bool ok = false;     // a response arrived (of any status)
  long status = 0;     // its HTTP status
  std::string error;   // why there is none
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case

  // The first header of that name (any case).
  std::optional<std::string> Header(std::string_view name) const;
};

class WebRequest {
 public:
  static constexpr double kDefaultTimeout = 10.0;  // seconds

  // Queues a GET. A refused address gives a request that is already done, with the reason.
  static std::shared_ptr<WebRequest> Get(std::string url, double timeoutSeconds = kDefaultTimeout);

  // nullopt when the address may be fetched, else why not.
  static std::optional<std::string> CheckUrl(std::string_view url);
  static bool IsLoopbackHost(std::string_view host);

  // Requests started and not yet done (the script waits on it).
  static int InFlight();
  // Ends the running and queued requests at once (they fail) and stops the worker, at exit.
  static void Shutdown();

  const std::string& Url() const { return url; }
  double Timeout() const { return timeout; }
  bool IsDone() const { return done.load(std::memory_order_acquire); }
  // Only once IsDone().
  const WebResponse& Response() const { return response; }

  WebRequest(std::string url, double timeoutSeconds) : url(std::move(url)), timeout(timeoutSeconds) {}

 private:
  friend class WebWorker;
  void Finish(WebResponse result);

  std::string url;
  double timeout;
  WebResponse response;
  std::atomic<bool> done{false};
};

}  // namespace platform
