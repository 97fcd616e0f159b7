/*
 * Checks how the device's two-letter language code is chosen: an override first, then the
 * variables LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that order, then "en". The fixture saves
 * these variables before the test and restores them afterwards, since both they and the override
 * are shared by the whole process. The test walks a table of environments first, then layers
 * overrides over a known LANG.
 */
#include "platform/store/device_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace platform {
namespace {

class StoreDeviceLanguage : public ::testing::Test {
 protected:
  static constexpr const char* kVars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  void SetUp() override {
    // An unset variable leaves its slot empty, so TearDown can tell it from one set to an empty
    // string and unsets it again.
    for (int i = 0; i < 4; ++i)
      if (const char* v = std::getenv(kVars[i])) saved[i] = v;
  }
  void TearDown() override {
    for (int i = 0; i < 4; ++i) Put(kVars[i], saved[i] ? saved[i]->c_str() : nullptr);
    DeviceLanguage::SetOverride("");
  }
  static void Put(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  std::optional<std::string> saved[4];
};

TEST_F(StoreDeviceLanguage, OverrideThenEnvironmentThenEnglish) {
  struct Case {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "ru_RU.UTF-8", "ru"},
      {nullptr, nullptr, nullptr, "C.UTF-8", "en"},
      {nullptr, nullptr, nullptr, nullptr, "en"},
      {"", "POSIX", nullptr, "de_DE", "de"},
      {"uk:ru", "en_US.UTF-8", nullptr, nullptr, "uk"},
      {nullptr, "fr_FR@euro", "ru_RU", "en_GB", "fr"},
      {nullptr, nullptr, "pt_BR.UTF-8", "ru_RU", "pt"},
      {"C", nullptr, nullptr, "RU_ru", "ru"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Put("LANGUAGE", c.language);
    Put("LC_ALL", c.lcAll);
    Put("LC_MESSAGES", c.lcMessages);
    Put("LANG", c.lang);
    EXPECT_EQ(DeviceLanguage::Code(), c.expected);
  }
  Put("LANG", "en_US.UTF-8");
  DeviceLanguage::SetOverride("ru-RU");
  EXPECT_EQ(DeviceLanguage::Code(), "ru");
  EXPECT_TRUE(DeviceLanguage::IsRussian());
  // A malformed override is ignored and the earlier "ru-RU" stays in force; LANG would have given
  // "en".
  DeviceLanguage::SetOverride("not a language");
  EXPECT_EQ(DeviceLanguage::Code(), "ru");
  DeviceLanguage::SetOverride("");
  EXPECT_EQ(DeviceLanguage::Code(), "en");
  EXPECT_FALSE(DeviceLanguage::IsRussian());
}

}  // namespace
}  // namespace platform
