#pragma once
// The rewards' tests run on the economy tests' game (engine, preference file, store, ad
// facade) with a web server on the loopback address serving the reference time.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "economy/economy_fixture.h"
#include "platform/core/log.h"
#include "platform/store/date_time.h"
#include "platform/web/http_date.h"
#include "platform/web/time_server.h"
#include "platform/web/web_request.h"
#include "support/date_server.h"

namespace rewardstest {

using platform::DateTime;
using platform::DateTimeKind;

class RewardsFixture : public economytest::EconomyFixture {
 public:
  void SetUp() override {
    EconomyFixture::SetUp();
    platform::Log::SetKeepHistory(true);
    platform::TimeServerSettings::SetRunOverride(server.Url());
  }
  void TearDown() override {
    platform::TimeServerSettings::SetRunOverride("");
    EconomyFixture::TearDown();
  }

  // The server's answers say this local moment.
  void ServeLocal(int year, int month, int day, int hour, int minute, int second) {
    DateTime local(year, month, day, hour, minute, second, DateTimeKind::Local);
    server.SetDateHeader(platform::FormatHttpDate(local.ToUniversalTime()));
  }
  // Steps frames until every web request has been answered and handled (bounded in real time).
  void Settle() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
      Step();
      if (platform::WebRequest::InFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (platform::WebRequest::InFlight() > 0 && std::chrono::steady_clock::now() < until);
    Step(2);
  }

  testsupport::DateServer server;
};

}  // namespace rewardstest
