/*
 * Checks language names, text tables, the list of shipped locales and the selection of one, using
 * JSON files written to a temporary directory. The fixture points Resources at that directory, so
 * the loaders take their usual path through the resource cache to the file. Resource root, locale
 * settings and change handlers are shared by the whole process, so they are reset around each
 * test. Broken input is judged twice: by what still loads and by what the log says about it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/localization/localization_settings.h"
#include "platform/localization/localized_text.h"
#include "platform/localization/system_language.h"
#include "platform/resources/resources.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

class LocalizationPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old root has to be read before it is replaced, since TearDown puts it back for other
    // tests in the same process.
    previousRoot = Resources::Root();
    Resources::SetRoot(dir.Path().string());
    LocalizationSettings::Reset();
  }
  void TearDown() override {
    LocalizationSettings::Reset();
    // A handler added by a test may refer to that test's local variables, so it must not stay
    // registered.
    LocalizationSettings::selectedLocaleChanged.Clear();
    Resources::SetRoot(previousRoot);
  }
  // Creates missing folders and empties the resource cache, so that the next load reads the new
  // text and not a cached copy.
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::path p = dir.Path() / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
    Resources::ClearCache();
  }

  testsupport::TempDir dir;
  std::string previousRoot;
};

TEST_F(LocalizationPackage, LanguageNamesAndDeviceCodes) {
  struct Case {
    const char* code;
    SystemLanguage expected;
  };
  // "iw" is the old code for Hebrew and "nb" is Norwegian Bokmål, so several codes may have to
  // lead to one language.
  const Case cases[] = {{"en", SystemLanguage::English}, {"ru", SystemLanguage::Russian},
                        {"de", SystemLanguage::German},  {"iw", SystemLanguage::Hebrew},
                        {"nb", SystemLanguage::Norwegian}, {"xx", SystemLanguage::Unknown},
                        {"", SystemLanguage::Unknown}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(SystemLanguageOf(c.code), c.expected);
  }
  // Every name reads back as its language; other spellings do not parse.
  for (int i = 0; i <= static_cast<int>(SystemLanguage::Vietnamese); ++i) {
    auto lang = static_cast<SystemLanguage>(i);
    SystemLanguage parsed = SystemLanguage::Unknown;
    ASSERT_TRUE(ParseSystemLanguage(SystemLanguageName(lang), parsed)) << i;
    EXPECT_EQ(parsed, lang);
  }
  // Starting from German shows that a failed parse leaves the output untouched.
  SystemLanguage out = SystemLanguage::German;
  EXPECT_FALSE(ParseSystemLanguage("english", out));
  EXPECT_FALSE(ParseSystemLanguage("Klingon", out));
  EXPECT_EQ(out, SystemLanguage::German);
}

// Of the six entries three are kept: 0, 1 and 4. A repeated name, a missing name and missing
// values each cost the whole entry, while a bad value inside an entry costs only that value.
TEST_F(LocalizationPackage, TableKeepsGoodEntriesAndNamesEveryBadOne) {
  Write("Localization/Texts.json", R"({"version": 1, "texts": [
    {"name": "Hello", "values": {"English": "Hello", "Russian": "Привет"}},
    {"name": "OnlyEnglish", "values": {"English": "Only"}},
    {"name": "Hello", "values": {"English": "Second hello"}},
    {"values": {"English": "no name"}},
    {"name": "Odd", "values": {"English": 5, "Elvish": "x", "Russian": "Странно"}},
    {"name": "NoValues"}
  ]})");
  LogCapture log;
  auto table = LocalizedText::LoadTable("Localization/Texts");
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0]->name, "Hello");
  ASSERT_TRUE(table[0]->Find(SystemLanguage::Russian));
  EXPECT_EQ(*table[0]->Find(SystemLanguage::Russian), "Привет");
  EXPECT_EQ(*table[0]->Find(SystemLanguage::English), "Hello");  // the duplicate did not replace it
  EXPECT_EQ(table[1]->Find(SystemLanguage::Russian), nullptr);
  // Positions in the table close up over dropped entries, so table[2] is texts[4] in the file. The
  // log uses the file's numbering.
  EXPECT_EQ(table[2]->name, "Odd");
  EXPECT_EQ(table[2]->Find(SystemLanguage::English), nullptr);
  EXPECT_EQ(*table[2]->Find(SystemLanguage::Russian), "Странно");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "texts[2].name"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "texts[3].name"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "texts[4].values.English"));
  // An unknown language is only a warning, whereas a value of the wrong type is an error.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "texts[4].values.Elvish"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "texts[5].values"));

  log.Clear();
  EXPECT_TRUE(LocalizedText::LoadTable("Localization/Missing").empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Localization/Missing"));
}

// A settings file is taken as a whole or not at all. On failure the built-in list of English and
// Russian stands in, so callers find those two first, in that order, in every case here.
TEST_F(LocalizationPackage, SettingsListTheShippedLanguagesOrFallBackToEnglishAndRussian) {
  struct Case {
    const char* name;
    const char* file;  // null: no file
    bool loads;
  };
  const Case cases[] = {
      {"good", R"({"version": 1, "locales": [{"code": "en", "language": "English"},
                   {"code": "ru", "language": "Russian", "name": "Русский"},
                   {"code": "de", "language": "German"}]})", true},
      {"missing", nullptr, false},
      {"malformed", "{\"version\": 1, \"locales\": [", false},
      {"Russian first", R"({"version": 1, "locales": [{"code": "ru", "language": "Russian"},
                            {"code": "en", "language": "English"}]})", false},
      {"no version", R"({"locales": [{"code": "en", "language": "English"}]})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the file of the previous case, which the "missing" case would otherwise still find.
    std::filesystem::remove_all(dir.Path() / "Localization");
    if (c.file) Write("Localization/Settings.json", c.file);
    // The "missing" case does not go through Write, so the cache has to be emptied here as well.
    Resources::ClearCache();
    LogCapture log;
    EXPECT_EQ(LocalizationSettings::Load(), c.loads);
    // A good file loads without a single record, and a failed load must leave at least one.
    EXPECT_EQ(log.Records().empty(), c.loads);
    const auto& locales = LocalizationSettings::AvailableLocales();
    ASSERT_GE(locales.size(), 2u);
    EXPECT_EQ(locales[0].language, SystemLanguage::English);
    EXPECT_EQ(locales[1].language, SystemLanguage::Russian);
    EXPECT_EQ(locales[1].displayName, "Русский");
    // Only the good file adds a third locale, German.
    EXPECT_EQ(locales.size(), c.loads ? 3u : 2u);
  }
}

TEST_F(LocalizationPackage, SelectingRaisesTheChangeOnlyWhenTheLanguageChanges) {
  std::vector<std::string> seen;
  LocalizationSettings::selectedLocaleChanged.Add([&](const Locale& l) { seen.push_back(l.code); });
  // No settings file: the built-in list; the first language is selected until told otherwise.
  EXPECT_EQ(LocalizationSettings::SelectedLocale().language, SystemLanguage::English);
  // A copy of the list, so the calls below do not depend on the settings' own storage.
  const auto locales = LocalizationSettings::AvailableLocales();
  EXPECT_TRUE(LocalizationSettings::SetSelectedLocale(locales[0]));
  EXPECT_TRUE(LocalizationSettings::SetSelectedLocale(locales[1]));
  // Selecting the current locale again succeeds but raises nothing. The four calls therefore leave
  // just "ru" in seen: English was already selected, and French is not in the list.
  EXPECT_TRUE(LocalizationSettings::SetSelectedLocale(locales[1]));
  LogCapture log;
  EXPECT_FALSE(LocalizationSettings::SetSelectedLocale(Locale{"fr", SystemLanguage::French, "Français"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'fr'"));
  EXPECT_EQ(seen, std::vector<std::string>{"ru"});
  // The refused French locale leaves the earlier choice in place.
  EXPECT_EQ(LocalizationSettings::SelectedLocale().language, SystemLanguage::Russian);
  ASSERT_TRUE(LocalizationSettings::FindLocale(SystemLanguage::Russian));
  EXPECT_EQ(LocalizationSettings::FindLocale(SystemLanguage::Russian)->code, "ru");
  EXPECT_EQ(LocalizationSettings::FindLocale(SystemLanguage::French), nullptr);
}

}  // namespace
}  // namespace platform
