/*
 * Checks how the manager picks a language, builds its table of texts for it and keeps three places
 * in step: the table, the stored UserLanguage row and the package's selected locale. The test
 * texts are built in memory, while the locale list is a small asset written during set-up. A
 * manager does its choosing on its first frame, so stored values, device language and package
 * selection have to be arranged before it is made. The last test leaves the test data behind and
 * reads the shipped assets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/localization/localization_settings.h"
#include "platform/localization/localized_text.h"
#include "services/localization_manager.h"
#include "services/services_fixture.h"

namespace services {
namespace {

using platform::GameObject;
using platform::LocalizationSettings;
using platform::LocalizedText;
using platform::Prefs;
using platform::SystemLanguage;
using testing::ServicesFixture;

// An empty argument leaves that language out of the entry instead of storing an empty text, which
// is how a missing translation is made.
std::shared_ptr<const LocalizedText> Text(std::string name, std::string english, std::string russian) {
  auto t = std::make_shared<LocalizedText>();
  t->name = std::move(name);
  if (!english.empty()) t->items.push_back({SystemLanguage::English, std::move(english)});
  if (!russian.empty()) t->items.push_back({SystemLanguage::Russian, std::move(russian)});
  return t;
}

class ServicesLocalization : public ServicesFixture {
 public:
  void SetUp() override {
    ServicesFixture::SetUp();
    WriteAsset("Localization/Settings.json", R"({"version": 1, "locales": [
      {"code": "en", "language": "English"}, {"code": "ru", "language": "Russian"}]})");
  }
  void TearDown() override {
    // Listeners capture locals of the test body, so they must be gone before another test raises
    // the event.
    LocalizationManager::OnLocaleChange.Clear();
    ServicesFixture::TearDown();
  }
  LocalizationManager* Make(LanguageChangeType type) {
    GameObject* go = GameObject::Create("Localization");
    auto* m = go->AddComponent<LocalizationManager>();
    // Type and texts are filled in before the step because the start on that frame reads them.
    m->lngChangeType = type;
    m->localeTextAssets = {Text("Locale_Text_LevelPassed", "Level {0} passed!", "Уровень {0} пройден!"),
                           Text("Locale_Text_Play", "Play", "Играть"), Text("OnlyEnglish", "Hi", "")};
    Step();  // it starts on its first frame
    return m;
  }
  // Index 1 is the second locale of the settings written in SetUp, so the order in that asset
  // matters.
  static const platform::Locale& Russian() { return LocalizationSettings::AvailableLocales()[1]; }
};

TEST_F(ServicesLocalization, TheStartUpLanguage) {
  struct Case {
    const char* name;
    LanguageChangeType type;
    const char* device;
    const char* stored;  // null: nothing stored
    bool packageRussianBefore;
    SystemLanguage table;
    bool packageRussianAfter;
  };
  // Auto goes by the device: the fifth field may select Russian beforehand, yet a German device
  // ends with an English table and an English package. Manual goes by the stored name and leaves
  // the package alone: Russian stored with the package on English gives a Russian table, and the
  // package stays English.
  const Case cases[] = {
      {"German device, auto: English", LanguageChangeType::Auto, "de", nullptr, true, SystemLanguage::English, false},
      {"Russian device, auto: the second language", LanguageChangeType::Auto, "ru", nullptr, false,
       SystemLanguage::Russian, true},
      {"English device, auto", LanguageChangeType::Auto, "en", "Russian", true, SystemLanguage::English, false},
      {"manual, nothing stored: English, package untouched", LanguageChangeType::Manual, "ru", nullptr, true,
       SystemLanguage::English, true},
      {"manual, Russian stored", LanguageChangeType::Manual, "en", "Russian", false, SystemLanguage::Russian, false},
      {"manual, empty text stored", LanguageChangeType::Manual, "en", "", false, SystemLanguage::English, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every start writes UserLanguage, so the row left by the previous case would otherwise decide
    // a Manual case.
    Prefs::DeleteAll();
    if (c.stored) Prefs::SetString("UserLanguage", c.stored);
    platform::DeviceLanguage::SetOverride(c.device);
    // The selection is made while no manager is alive, so nobody reacts to it and it counts purely
    // as the state before the start.
    LocalizationSettings::SetSelectedLocale(LocalizationSettings::AvailableLocales()[c.packageRussianBefore ? 1 : 0]);
    LocalizationManager* m = Make(c.type);
    EXPECT_EQ(LocalizationManager::Instance.Get(), m);
    EXPECT_EQ(m->userLanguage, c.table);
    EXPECT_EQ(m->GetCurrentLocalization().language, c.table);
    EXPECT_EQ(m->GetLocalizedString("Locale_Text_Play"), c.table == SystemLanguage::Russian ? "Играть" : "Play");
    // The resolved language is stored even where nothing was, and it replaces a differing row: an
    // English device in Auto turns a stored Russian into English.
    EXPECT_EQ(Prefs::GetString("UserLanguage"), c.table == SystemLanguage::Russian ? "Russian" : "English");
    EXPECT_EQ(LocalizationSettings::SelectedLocale().language,
              c.packageRussianAfter ? SystemLanguage::Russian : SystemLanguage::English);
    // Immediate destruction frees Instance for the manager of the next case.
    platform::DestroyImmediate(m->gameObject);
  }
}

TEST_F(ServicesLocalization, ABrokenStoredLanguageFallsBackToEnglish) {
  Prefs::SetString("UserLanguage", "Klingon");
  platform::LogCapture log;
  LocalizationManager* m = Make(LanguageChangeType::Manual);
  EXPECT_EQ(m->userLanguage, SystemLanguage::English);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "'Klingon'"));
  // The unusable name is overwritten, so the next start reads a valid language.
  EXPECT_EQ(Prefs::GetString("UserLanguage"), "English");
}

TEST_F(ServicesLocalization, MissingTextsAndKeys) {
  platform::DeviceLanguage::SetOverride("ru");
  LocalizationManager* m = Make(LanguageChangeType::Auto);
  // The key is known but has no Russian text. The answer is a visible marker, not the English
  // text.
  EXPECT_EQ(m->GetLocalizedString("OnlyEnglish"), "{EmptyString}");
  EXPECT_EQ(m->GetLocalizedString("Locale_Text_LevelPassed"), "Уровень {0} пройден!");
  platform::LogCapture log;
  // An unknown key comes back unchanged and is logged, so a missing entry shows on screen as its
  // own name.
  EXPECT_EQ(m->GetLocalizedString("Locale_Text_Nowhere"), "Locale_Text_Nowhere");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Locale_Text_Nowhere"));
}

TEST_F(ServicesLocalization, ALanguageChangeRebuildsTheTableBeforeListenersRun) {
  LocalizationManager* m = Make(LanguageChangeType::Auto);
  ASSERT_EQ(m->GetLocalizedString("Locale_Text_Play"), "Play");
  std::vector<std::string> heard;
  // The listener looks the text up through the manager. If the event were raised before the
  // rebuild, it would record Play instead of the Russian word.
  LocalizationManager::OnLocaleChange.Add([&] { heard.push_back(m->GetLocalizedString("Locale_Text_Play")); });
  LocalizationSettings::SetSelectedLocale(Russian());
  EXPECT_EQ(heard, std::vector<std::string>{"Играть"});
  EXPECT_EQ(m->userLanguage, SystemLanguage::Russian);
  EXPECT_EQ(Prefs::GetString("UserLanguage"), "Russian");

  // A destroyed manager no longer hears the package.
  platform::DestroyImmediate(m->gameObject);
  LocalizationSettings::SetSelectedLocale(LocalizationSettings::AvailableLocales()[0]);
  // The listener is still registered and holds the destroyed manager, so it must not run again; a
  // second entry would mean the manager had stayed subscribed to the package.
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ServicesLocalization, TheShippedTextsSpeakBothLanguages) {
  // The root has to move before Load, or the small settings written by the fixture would be read.
  platform::Resources::SetRoot(PAILLETTE_ASSETS_DIR);
  platform::LogCapture log;
  ASSERT_TRUE(LocalizationSettings::Load());
  auto table = LocalizedText::LoadTable();
  EXPECT_TRUE(log.Records().empty());
  // A short or empty table would let the loop below pass without checking anything.
  ASSERT_GE(table.size(), 20u);
  bool levelPassed = false;
  for (const auto& t : table) {
    SCOPED_TRACE(t->name);
    const std::string* en = t->Find(SystemLanguage::English);
    const std::string* ru = t->Find(SystemLanguage::Russian);
    ASSERT_TRUE(en && ru);
    EXPECT_FALSE(en->empty() || ru->empty());
    // A format text keeps its placeholders in every language.
    EXPECT_EQ(en->find("{0}") != std::string::npos, ru->find("{0}") != std::string::npos);
    // The comparison above also holds when both languages have lost the placeholder, so this text
    // is checked for really having it.
    if (t->name == "Locale_Text_LevelPassed") levelPassed = en->find("{0}") != std::string::npos;
  }
  EXPECT_TRUE(levelPassed);
  LocalizationManager* m = LocalizationManager::Create();
  Step();
  EXPECT_EQ(m->GetLocalizedString("Locale_Text_Loading"), "Loading");
}

}  // namespace
}  // namespace services
