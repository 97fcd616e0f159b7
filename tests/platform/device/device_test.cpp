/*
 * Checks link opening, vibration and headless detection, mostly by reading back what LogCapture
 * collected. The fixture forces headless mode before each test and drops the override afterwards.
 * One test lifts it to run a small xdg-open script found through PATH, which records its arguments
 * in a file that the test waits for.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/device/vibration.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { Device::SetHeadless(true); }
  void TearDown() override { Device::ClearHeadlessOverride(); }
};

TEST_F(DeviceTest, OpenURLRefusesAnythingButWebAndStoreLinks) {
  const char* refused[] = {
      "",
      "javascript:alert(1)",
      "file:///etc/passwd",
      "-https://example.com",
      "https://",
      "https:///path",
      "https://example.com/a b",
      "https://example.com/\nforged log line",
      "market:",
      "example.com",
  };
  for (const char* url : refused) {
    SCOPED_TRACE(url);
    LogCapture log;
    EXPECT_FALSE(Device::OpenURL(url));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "OpenURL refused"));
    // One refused link contains a newline. Its record must stay on one line, or the link could add
    // a line of its own to the log.
    for (const auto& r : log.Records()) EXPECT_EQ(r.text.find('\n'), std::string::npos);
  }
  // The upper-case link shows that the scheme is matched without regard to case.
  for (const char* url : {"https://example.com/app?id=1&x=2", "HTTP://EXAMPLE.COM",
                          "market://details?id=com.example.game", "itms-apps://itunes.example/app/id1"}) {
    SCOPED_TRACE(url);
    LogCapture log;
    EXPECT_TRUE(Device::OpenURL(url));
    EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("OpenURL: ") + url));
  }
}

TEST_F(DeviceTest, OpenURLHandsTheLinkToTheOpenerAsOneArgumentWithoutAShell) {
  testsupport::TempDir dir;
  std::string record = dir.File("args.txt");
  {
    // The inner scope closes the stream before the script is run; Linux refuses to execute a file
    // that is still open for writing.
    std::ofstream script(dir.File("xdg-open"));
    // The script writes to a temporary name and renames it, so the record exists only once it is
    // complete and the wait below cannot read half of it.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record << ".tmp'\nmv '" << record
           << ".tmp' '" << record << "'\n";
  }
  std::filesystem::permissions(dir.File("xdg-open"), std::filesystem::perms::owner_all);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.Path().string() + ":" + oldPath).c_str(), 1);
  Device::SetHeadless(false);

  // Through a shell this would create the file x.
  const std::string url = "https://example.com/?q=$(touch${IFS}" + dir.File("x") + ");y='`id`'";
  EXPECT_TRUE(Device::OpenURL(url));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  setenv("PATH", oldPath.c_str(), 1);

  std::ifstream in(record);
  std::stringstream got;
  got << in.rdbuf();
  // The script prints its argument count first, so the leading 1 proves the link was not split.
  EXPECT_EQ(got.str(), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("x")));
}

TEST_F(DeviceTest, VibrateWithoutAHapticDeviceLogsIt) {
  LogCapture log;
  Handheld::Vibrate();
  Vibration::Vibrate(40);
  // An overlong request is cut to 5000 ms.
  Vibration::Vibrate(999999);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Vibrate 300 ms"));
  EXPECT_TRUE(log.Contains("Vibrate 40 ms"));
  EXPECT_TRUE(log.Contains("Vibrate 5000 ms"));
}

TEST_F(DeviceTest, HeadlessComesFromTheEnvironmentUnlessForced) {
  Device::ClearHeadlessOverride();
  setenv("PAILLETTE_HEADLESS", "1", 1);
  EXPECT_TRUE(Device::IsHeadless());
  unsetenv("PAILLETTE_HEADLESS");
  Device::SetHeadless(false);
  EXPECT_FALSE(Device::IsHeadless());
}

}  // namespace
}  // namespace platform
