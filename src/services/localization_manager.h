#pragma once
// Keeps the language the game speaks (English or Russian), builds its string table from the
// configured translated texts and tells listeners when the language changes. The start-up
// language comes from the device (Auto) or from the stored choice "UserLanguage" (Manual);
// later changes come from the translation package's current-language event.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/localization/locale.h"
#include "platform/localization/localized_text.h"
#include "services/localization_strings.h"

namespace platform {
class Transform;
}

namespace services {

enum class LanguageChangeType {
  Auto = 0,    // from the device language
  Manual = 1,  // from the stored choice
};

class LocalizationManager : public platform::Component {
 public:
  static inline platform::Ref<LocalizationManager> Instance;
  // What a key with no text in the current language maps to.
  static constexpr const char* kEmptyString = "{EmptyString}";

  LanguageChangeType lngChangeType = LanguageChangeType::Auto;
  std::vector<std::shared_ptr<const platform::LocalizedText>> localeTextAssets;
  LocalizationStrings currentLocalization;
  platform::SystemLanguage userLanguage = platform::SystemLanguage::English;
  std::string userLanguagePrefName = "UserLanguage";
  // Raised after the table was rebuilt for a new language.
  static inline platform::Event<> OnLocaleChange;

  // The current table's text for key. A key that is not in the table is a mistake of the
  // caller: it is logged and the key itself is returned, so the screen shows what is missing.
  std::string GetLocalizedString(std::string_view key) const;
  const LocalizationStrings& GetCurrentLocalization() const { return currentLocalization; }
  // Builds the table now when it is still empty, so scene builders can read texts before the
  // manager's first frame (which builds it again, the same way).
  void EnsureTable();
  // The text of key from the live manager (its table built if need be); without a manager the
  // key itself, logged.
  static std::string Text(std::string_view key);
  // The same where no manager may run (a mini-game scene started on its own): the text table
  // read once, in the device's language, English when it has no Russian.
  static std::string TextInDeviceLanguage(std::string_view key);

  // Chooses the start-up language (see LanguageChangeType).
  void LoadSavedLanguage();
  // Stores lang under userLanguagePrefName and refills the table from localeTextAssets.
  void BuildLocalizationDictionary(platform::SystemLanguage lang);
  // The translation package switched its current language.
  void LocaleChanged(const platform::Locale& locale);

  // An object carrying the manager with the game's text table (assets/Localization/Texts.json).
  static LocalizationManager* Create(platform::Transform* parent = nullptr,
                                     LanguageChangeType type = LanguageChangeType::Auto);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool subscribed = false;
};

}  // namespace services
