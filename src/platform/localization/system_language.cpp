/*
 * Translates between the language enum, its English name and its ISO code through one constant
 * table. Each lookup is a linear scan that returns the first matching row, so names and codes must
 * stay unique across rows. Names serve data files and settings, while codes serve what the device
 * reports.
 */
#include "platform/localization/system_language.h"

#include <array>
#include <string>

#include "platform/store/device_language.h"

namespace platform {
namespace {

// The views point at string literals, so names returned from the table stay valid for the whole
// run.
struct LanguageRow {
  SystemLanguage language;
  std::string_view name;
  std::string_view code;
  std::string_view altCode;  // older or macro-language codes some systems still report
};

// A new language needs an enum value, a row here and a higher array size. With too small a size
// the table does not compile; with too large a one the extra rows are silently zero-filled, which
// makes them Unknown with an empty name. Renaming a language breaks data files that use the old
// name.
constexpr std::array<LanguageRow, 38> kLanguages{{
    {SystemLanguage::Unknown, "Unknown", "", ""},
    {SystemLanguage::Arabic, "Arabic", "ar", ""},
    {SystemLanguage::Bulgarian, "Bulgarian", "bg", ""},
    {SystemLanguage::Catalan, "Catalan", "ca", ""},
    {SystemLanguage::Chinese, "Chinese", "zh", ""},
    {SystemLanguage::Croatian, "Croatian", "hr", ""},
    {SystemLanguage::Czech, "Czech", "cs", ""},
    {SystemLanguage::Danish, "Danish", "da", ""},
    {SystemLanguage::Dutch, "Dutch", "nl", ""},
    {SystemLanguage::English, "English", "en", ""},
    {SystemLanguage::Estonian, "Estonian", "et", ""},
    {SystemLanguage::Finnish, "Finnish", "fi", ""},
    {SystemLanguage::French, "French", "fr", ""},
    {SystemLanguage::German, "German", "de", ""},
    {SystemLanguage::Greek, "Greek", "el", ""},
    {SystemLanguage::Hebrew, "Hebrew", "he", "iw"},
    {SystemLanguage::Hindi, "Hindi", "hi", ""},
    {SystemLanguage::Hungarian, "Hungarian", "hu", ""},
    {SystemLanguage::Indonesian, "Indonesian", "id", "in"},
    {SystemLanguage::Italian, "Italian", "it", ""},
    {SystemLanguage::Japanese, "Japanese", "ja", ""},
    {SystemLanguage::Korean, "Korean", "ko", ""},
    {SystemLanguage::Latvian, "Latvian", "lv", ""},
    {SystemLanguage::Lithuanian, "Lithuanian", "lt", ""},
    {SystemLanguage::Norwegian, "Norwegian", "nb", "no"},
    {SystemLanguage::Polish, "Polish", "pl", ""},
    {SystemLanguage::Portuguese, "Portuguese", "pt", ""},
    {SystemLanguage::Romanian, "Romanian", "ro", ""},
    {SystemLanguage::Russian, "Russian", "ru", ""},
    {SystemLanguage::Serbian, "Serbian", "sr", ""},
    {SystemLanguage::Slovak, "Slovak", "sk", ""},
    {SystemLanguage::Slovenian, "Slovenian", "sl", ""},
    {SystemLanguage::Spanish, "Spanish", "es", ""},
    {SystemLanguage::Swedish, "Swedish", "sv", ""},
    {SystemLanguage::Thai, "Thai", "th", ""},
    {SystemLanguage::Turkish, "Turkish", "tr", ""},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk", ""},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi", ""},
}};

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
  for (const LanguageRow& row : kLanguages)
    if (row.language == language) return row.name;
  return "Unknown";
}

// Leaves out untouched on failure. "Unknown" is a row like the others, so it returns true; callers
// that need a real language must test for it as well.
bool ParseSystemLanguage(std::string_view name, SystemLanguage& out) {
  for (const LanguageRow& row : kLanguages) {
    if (row.name == name) {
      out = row.language;
      return true;
    }
  }
  return false;
}

// Compares the whole string, case included: "iw" misses the code "he" but matches Hebrew's
// altCode, while "pt-BR" or "RU" gives Unknown.
SystemLanguage SystemLanguageOf(std::string_view isoCode) {
  if (isoCode.empty()) return SystemLanguage::Unknown;
  for (const LanguageRow& row : kLanguages)
    if (row.code == isoCode || (!row.altCode.empty() && row.altCode == isoCode)) return row.language;
  return SystemLanguage::Unknown;
}

// Nothing is cached here; each call asks DeviceLanguage again.
SystemLanguage DeviceSystemLanguage() { return SystemLanguageOf(DeviceLanguage::Code()); }

}  // namespace platform
