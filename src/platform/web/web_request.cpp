/*
 * Runs GET requests one at a time on a lazily started worker thread and keeps only the status and
 * headers. Get counts the request, checks its address and queues it; the worker takes it from the
 * queue, carries it out with libcurl in Perform and publishes the answer through Finish. The
 * caller polls IsDone and reads the response only after that. The queue and the stopping flag are
 * guarded by the worker's mutex, while two atomics carry the number of open requests and the
 * signal to abandon a running transfer.
 */
#include "platform/web/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>


namespace platform {

namespace {

// Raised in Get and lowered in Finish. Each path out of Get has to lead to exactly one Finish, or
// the count never returns to zero.
std::atomic<int> inFlight{0};
// Raised by Stop and polled by OnProgress, which is how a transfer already inside libcurl learns
// that it should end.
std::atomic<bool> aborting{false};

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The scheme and host of an address, through libcurl's own parser (the one the request uses).
bool SplitUrl(std::string_view url, std::string& scheme, std::string& host) {
  // Both strings come out in lower case, so callers can compare them directly. Each part libcurl
  // returns is its own allocation and is released with curl_free, and the handle is cleaned up on
  // failure as well.
  CURLU* handle = curl_url();
  if (!handle) return false;
  bool ok = curl_url_set(handle, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK;
  char* part = nullptr;
  if (ok && curl_url_get(handle, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
    scheme = Lower(part);
    curl_free(part);
  } else {
    ok = false;
  }
  part = nullptr;
  if (ok && curl_url_get(handle, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
    host = Lower(part);
    curl_free(part);
  } else {
    ok = false;
  }
  curl_url_cleanup(handle);
  return ok;
}

// What the libcurl callbacks fill in during one request. It lives on the stack of Perform, which
// outlasts the transfer.
struct Transfer {
  WebResponse response;
  bool stoppedBody = false;
};

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    transfer->response.headers.clear();  // a new response (after a 100 Continue, say)
  } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
    // Splits at the first colon only, so a value with colons of its own stays whole: "Date: Sun,
    // 06 Nov 1994 08:49:37 GMT" gives the key "date" and the full time.
    transfer->response.headers.emplace_back(Lower(Trim(line.substr(0, colon))),
                                            std::string(Trim(line.substr(colon + 1))));
  }
  // Any other number would tell libcurl that the write failed and end the transfer, so lines that
  // are skipped report their full size too.
  return size * count;
}

// The headers are all the game wants: the body is not read at all.
std::size_t OnBody(char*, std::size_t, std::size_t, void* user) {
  // Returning 0 for a non-empty piece makes libcurl stop with CURLE_WRITE_ERROR. The flag lets
  // Perform tell this intended stop from a real failure.
  static_cast<Transfer*>(user)->stoppedBody = true;
  return 0;
}

int OnProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A non-zero result makes libcurl abort the transfer.
  return aborting.load(std::memory_order_relaxed) ? 1 : 0;
}

WebResponse Perform(const WebRequest& request) {
  Transfer transfer;
  std::string scheme, host;
  SplitUrl(request.Url(), scheme, host);
  CURL* curl = curl_easy_init();
  if (!curl) {
    transfer.response.error = "the web library could not start a request";
    return transfer.response;
  }
  // At least 1 ms, because libcurl reads 0 as "no limit" for the whole transfer: 0.0004 s would
  // otherwise be cut to 0.
  const long timeoutMs = std::max(1L, static_cast<long>(request.Timeout() * 1000.0));
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, request.Url().c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  // Keeps libcurl from using signals for its timeouts, which would not suit a transfer on a worker
  // thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, scheme == "http" ? "http" : "https");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  if (scheme == "http") curl_easy_setopt(curl, CURLOPT_PROXY, "");  // loopback: never through a proxy
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  transfer.response.status = status;
  // A response with an empty body ends in CURLE_OK, one with a body in the write error caused by
  // OnBody. Both count as an answer whatever the status, so a 404 has ok set as well.
  if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && transfer.stoppedBody && status > 0)) {
    transfer.response.ok = true;
  } else {
    // Headers may have arrived before the failure; a failed response must not offer them.
    transfer.response.headers.clear();
    transfer.response.error = errorText[0] ? errorText : curl_easy_strerror(code);
  }
  return transfer.response;
}

}  // namespace

// The one worker: requests in the order they came.
class WebWorker {
 public:
  static WebWorker& Get() {
    static WebWorker worker;
    return worker;
  }

  bool Queue(std::shared_ptr<WebRequest> request) {
    std::lock_guard lock(mutex);
    if (stopping) return false;
    // Started on the first request, and again on the first one after a Stop, since Stop moves the
    // thread out of this member.
    if (!thread.joinable()) thread = std::thread([this] { Run(); });
    queue.push_back(std::move(request));
    wake.notify_one();
    return true;
  }

  // Ends the running request and the queued ones, and joins the thread; a later Queue starts
  // a new one.
  void Stop() {
    // The queue and the thread are moved into locals under the lock and dealt with after it is
    // released. Run needs the same mutex to see the stopping flag, so joining while holding it
    // would deadlock.
    std::deque<std::shared_ptr<WebRequest>> left;
    std::thread running;
    {
      std::lock_guard lock(mutex);
      stopping = true;
      aborting = true;
      wake.notify_one();
      left.swap(queue);
      running.swap(thread);
    }
    if (running.joinable()) running.join();
    // Requests that never ran are finished too, so that whoever polls them sees an end and
    // InFlight drops.
    for (auto& request : left) request->Finish({false, 0, "the game is closing", {}});
    // Lowered only after the join: before that, the old thread could miss the flag and go on
    // waiting.
    std::lock_guard lock(mutex);
    stopping = false;
    aborting = false;
  }

  ~WebWorker() { Stop(); }

 private:
  WebWorker() { curl_global_init(CURL_GLOBAL_DEFAULT); }

  void Run() {
    while (true) {
      std::shared_ptr<WebRequest> request;
      {
        std::unique_lock lock(mutex);
        // The predicate covers spurious wake-ups and a notification sent before the wait began.
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping) return;
        request = std::move(queue.front());
        queue.pop_front();
      }
      // Runs without the lock, so Queue and Stop are not held up by the network.
      request->Finish(Perform(*request));
    }
  }

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::shared_ptr<WebRequest>> queue;
  std::thread thread;
  bool stopping = false;
};

std::optional<std::string> WebResponse::Header(std::string_view name) const {
  const std::string wanted = Lower(name);
  for (const auto& [key, value] : headers)
    if (key == wanted) return value;
  return std::nullopt;
}

bool WebRequest::IsLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "[::1]" || host == "::1") return true;
  // A dotted quad starting with 127.
  if (host.rfind("127.", 0) != 0) return false;
  int parts = 0;
  std::size_t digits = 0;
  for (char c : host) {
    if (c == '.') {
      if (digits == 0 || digits > 3) return false;
      ++parts;
      digits = 0;
    } else if (c >= '0' && c <= '9') {
      ++digits;
    } else {
      return false;
    }
  }
  return parts == 3 && digits > 0 && digits <= 3;
}

std::optional<std::string> WebRequest::CheckUrl(std::string_view url) {
  std::string scheme, host;
  if (!SplitUrl(url, scheme, host)) return "not a web address";
  if (scheme == "https") return std::nullopt;
  if (scheme == "http" && IsLoopbackHost(host)) return std::nullopt;
  if (scheme == "http") return "plain http is only allowed to this machine's own (loopback) address";
  return "only https addresses are fetched";
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, double timeoutSeconds) {
  auto request = std::make_shared<WebRequest>(std::move(url), timeoutSeconds > 0.0 ? timeoutSeconds : kDefaultTimeout);
  // Counted before the check and the queueing, because Finish lowers the count on each of the
  // paths below.
  inFlight.fetch_add(1);
  if (std::optional<std::string> refused = CheckUrl(request->Url())) {
    request->Finish({false, 0, *refused, {}});
    return request;
  }
  if (!WebWorker::Get().Queue(request)) request->Finish({false, 0, "the game is closing", {}});
  return request;
}

void WebRequest::Finish(WebResponse result) {
  response = std::move(result);
  // The release store comes after the response is written and pairs with the acquire in IsDone, so
  // a thread that sees done also sees the complete response.
  done.store(true, std::memory_order_release);
  inFlight.fetch_sub(1);
}

int WebRequest::InFlight() { return inFlight.load(); }

void WebRequest::Shutdown() { WebWorker::Get().Stop(); }

}  // namespace platform
