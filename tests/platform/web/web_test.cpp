/*
 * Exercises the HTTP date parser, web requests and the time server settings. The request tests set
 * a DateServer's date header and delay first, issue a Get, and then poll the returned request
 * until an answer, a timeout or a shutdown completes it. The in-flight count is static, so a test
 * that starts a request also sees it through. The settings tests swap static roots and the run
 * override, which their fixture puts back afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/store/data_folder.h"
#include "platform/web/http_date.h"
#include "platform/web/time_server.h"
#include "platform/web/web_request.h"
#include "support/date_server.h"
#include "support/temp_dir.h"

namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::ParseHttpDate;
using platform::WebRequest;
using testsupport::DateServer;

// Polls as the game does, with a bound so a fault cannot hang the test.
void WaitDone(const std::shared_ptr<WebRequest>& request, double seconds = 20.0) {
  // Running out of time is not reported here: the helper just returns, so a caller that needs a
  // finished request has to check IsDone itself.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!request->IsDone() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TEST(WebHttpDate, ReadsOnlyTheExactForm) {
  struct Case {
    const char* text;
    bool ok;
  };
  // The 29 Feb 2026 row carries the day name of 1 March, a Sunday, so a parser that rolled the
  // date over would find the name matching and accept it. 2020 is a leap year, so the same day is
  // good there.
  const Case cases[] = {
      {"Thu, 24 Dec 2026 10:00:00 GMT", true},
      {"Sat, 29 Feb 2020 23:59:59 GMT", true},
      {"Fri, 24 Dec 2026 10:00:00 GMT", false},   // the day name does not match the date
      {"Thu, 24 Dec 2026 10:00:00 UTC", false},
      {"Thu, 24 Dec 2026 10:00:00 GMT ", false},  // trailing text
      {"Thu, 24 Dez 2026 10:00:00 GMT", false},
      {"Sun, 29 Feb 2026 10:00:00 GMT", false},   // no such day
      {"Thu, 24 Dec 2026 24:00:00 GMT", false},
      {"Thursday, 24-Dec-26 10:00:00 GMT", false},
      {"Thu, 4 Dec 2026 10:00:00 GMT", false},
      {"", false},
      {"Thu, 24 Dec 2026 1a:00:00 GMT", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseHttpDate(c.text).has_value(), c.ok);
  }
  std::optional<DateTime> moment = ParseHttpDate("Thu, 24 Dec 2026 10:00:00 GMT");
  ASSERT_TRUE(moment);
  EXPECT_EQ(moment->Kind(), DateTimeKind::Utc);
  EXPECT_EQ(*moment, DateTime(2026, 12, 24, 10, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(platform::FormatHttpDate(*moment), "Thu, 24 Dec 2026 10:00:00 GMT");
}

TEST(WebRequest, FetchesHttpsAnywhereAndPlainHttpOnlyOnTheLoopback) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.com/", true},
      {"https://time.example.org:8443/now", true},
      {"http://127.0.0.1:8080/", true},
      {"http://127.1.2.3/", true},
      {"http://localhost/", true},
      {"http://[::1]:9000/", true},
      {"http://example.com/", false},
      {"http://127.0.0.1.example.com/", false},
      {"http://10.0.0.1/", false},
      {"ftp://127.0.0.1/", false},
      {"file:///etc/passwd", false},
      {"not an address", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(!WebRequest::CheckUrl(c.url).has_value(), c.allowed);
  }
  // A refused address never reaches the network: the request is done at once.
  auto refused = WebRequest::Get("http://example.com/");
  EXPECT_TRUE(refused->IsDone());
  EXPECT_FALSE(refused->Response().ok);
}

TEST(WebRequest, AnswersCarryTheHeadersAndFailuresSayWhy) {
  DateServer server;
  server.SetDateHeader("Thu, 24 Dec 2026 10:00:00 GMT");
  auto answered = WebRequest::Get(server.Url(), 5.0);
  WaitDone(answered);
  ASSERT_TRUE(answered->IsDone());
  EXPECT_TRUE(answered->Response().ok) << answered->Response().error;
  EXPECT_EQ(answered->Response().status, 200);
  EXPECT_EQ(answered->Response().Header("DATE"), "Thu, 24 Dec 2026 10:00:00 GMT");

  server.SetDateHeader("");
  auto bare = WebRequest::Get(server.Url(), 5.0);
  WaitDone(bare);
  EXPECT_TRUE(bare->Response().ok);
  EXPECT_FALSE(bare->Response().Header("date"));

  auto refused = WebRequest::Get(DateServer::RefusedUrl(), 5.0);
  WaitDone(refused);
  ASSERT_TRUE(refused->IsDone());
  EXPECT_FALSE(refused->Response().ok);
  EXPECT_FALSE(refused->Response().error.empty());
}

TEST(WebRequest, ASlowAnswerEndsAtTheTimeoutAndNothingWaitsForIt) {
  DateServer server;
  server.SetDateHeader("Thu, 24 Dec 2026 10:00:00 GMT");
  server.SetDelay(3.0);
  auto slow = WebRequest::Get(server.Url(), 0.3);
  // Get returned at once: the request is still out.
  EXPECT_FALSE(slow->IsDone());
  EXPECT_GE(WebRequest::InFlight(), 1);
  WaitDone(slow);
  ASSERT_TRUE(slow->IsDone());
  EXPECT_FALSE(slow->Response().ok);
  // Read straight after IsDone turned true, with no grace period: the count must already be
  // lowered by the time a request reports itself done.
  EXPECT_EQ(WebRequest::InFlight(), 0);
}

TEST(WebRequest, ShutdownEndsTheRunningRequestAndTheWorkerStartsAgainAfterIt) {
  DateServer server;
  server.SetDateHeader("Thu, 24 Dec 2026 10:00:00 GMT");
  server.SetDelay(10.0);
  auto slow = WebRequest::Get(server.Url(), 30.0);
  auto queued = WebRequest::Get(server.Url(), 30.0);
  // The pause gives the worker time to pick up the first request. With the answer 10 s away and
  // the timeouts at 30 s, nothing but Shutdown should finish either request this early.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  WebRequest::Shutdown();
  // No WaitDone in between: Shutdown has to complete both requests, as failures, before it
  // returns.
  EXPECT_TRUE(slow->IsDone());
  EXPECT_TRUE(queued->IsDone());
  EXPECT_FALSE(slow->Response().ok);
  EXPECT_FALSE(queued->Response().ok);

  // With the 10 s delay still set, the 5 s timeout below would end the new request before its
  // answer.
  server.SetDelay(0.0);
  auto after = WebRequest::Get(server.Url(), 5.0);
  WaitDone(after);
  EXPECT_TRUE(after->Response().ok) << after->Response().error;
}

class WebTimeServer : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot = platform::Resources::Root();
    platform::Resources::SetRoot(PAILLETTE_ASSETS_DIR);
    platform::DataFolder::SetRoot(dir.Path());
    platform::Log::SetKeepHistory(true);
  }
  void TearDown() override {
    // The override is static and wins over the files, so a loopback address left behind would
    // decide what Load returns in a later test.
    platform::TimeServerSettings::SetRunOverride("");
    platform::DataFolder::SetRoot("");
    platform::Resources::SetRoot(previousRoot);
  }
  testsupport::TempDir dir;
  std::string previousRoot;
};

TEST_F(WebTimeServer, TheDataFolderAndTheRunOverrideTheShippedAddressButNeverWithPlainHttpAbroad) {
  // The test's own data folder has no time_server.json yet, so this address comes from the shipped
  // assets.
  EXPECT_EQ(platform::TimeServerSettings::Load().url, "https://example.com/");

  platform::DataFolder::WriteText("time_server.json",
                                  R"({"version": 1, "url": "https://time.example.net/", "timeout": 4})");
  platform::TimeServerSettings settings = platform::TimeServerSettings::Load();
  EXPECT_EQ(settings.url, "https://time.example.net/");
  EXPECT_DOUBLE_EQ(settings.timeout, 4.0);

  // Two faults in one file: the refused address gives way to the shipped one and the negative
  // timeout to 10 s. The good values loaded a moment ago must not linger.
  platform::DataFolder::WriteText("time_server.json",
                                  R"({"version": 1, "url": "http://time.example.net/", "timeout": -1})");
  settings = platform::TimeServerSettings::Load();
  EXPECT_EQ(settings.url, "https://example.com/");
  EXPECT_DOUBLE_EQ(settings.timeout, 10.0);
  EXPECT_TRUE(platform::Log::HistoryContains("time_server.json"));

  EXPECT_FALSE(platform::TimeServerSettings::SetRunOverride("http://example.com/"));
  EXPECT_TRUE(platform::TimeServerSettings::SetRunOverride("http://127.0.0.1:5000/"));
  EXPECT_EQ(platform::TimeServerSettings::Load().url, "http://127.0.0.1:5000/");
}

}  // namespace
