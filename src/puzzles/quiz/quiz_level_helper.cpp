/*
 * Reads a category's picture list in two ways. DataValue turns the record into an LvlType with
 * textures when an object template is loaded, while CheckQuizContent looks through the template's
 * JSON text and only asks whether each picture exists. Register links the first way to the
 * component type, so it has to run before a template that names QuizLevelHelper is loaded.
 */
#include "puzzles/quiz/quiz_level_helper.h"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/resources/component_registry.h"
#include "platform/resources/data_value.h"
#include "platform/resources/object_template.h"
#include "platform/resources/resources.h"
#include "platform/resources/texture2d.h"

namespace platform {

// The category record as data: {"name": text, "lvl": [picture paths]}.
template <>
struct DataValue<quiz::LvlType> : PlainDataValue<quiz::LvlType> {
  // Fills a local value and moves it to out at the very end, so a failed read leaves out
  // untouched. A missing "name" or "lvl" is no error and stays empty.
  static bool Read(const nlohmann::json& j, quiz::LvlType& out, DataReadState& st) {
    if (!j.is_object()) return data_detail::ExpectFailure(st, "an object {\"name\", \"lvl\"}", j);
    quiz::LvlType value;
    if (auto it = j.find("name"); it != j.end()) {
      if (!DataValue<std::string>::Read(*it, value.name, st)) {
        st.error.key = ".name";
        return false;
      }
    }
    if (auto it = j.find("lvl"); it != j.end()) {
      // The warning list may already hold entries from other fields, so only those added by this
      // read get the ".lvl" prefix.
      std::size_t warningsBefore = st.warnings.size();
      if (!DataValue<std::vector<std::shared_ptr<Texture2D>>>::Read(*it, value.lvl, st)) {
        st.error.key = ".lvl" + st.error.key;
        return false;
      }
      for (std::size_t w = warningsBefore; w < st.warnings.size(); ++w) st.warnings[w].key = ".lvl" + st.warnings[w].key;
    }
    out = std::move(value);
    return true;
  }
};

}  // namespace platform

namespace quiz {

void QuizLevelHelper::Register() {
  if (platform::ComponentRegistry::Find(typeid(QuizLevelHelper))) return;
  platform::ComponentRegistry::Register<QuizLevelHelper>("QuizLevelHelper")
      .Field("currentLvlType", &QuizLevelHelper::currentLvlType);
}

QuizContentCheck CheckQuizContent(const std::string& path) {
  QuizContentCheck check;
  const std::string file = platform::Resources::FindFile<platform::GameObject>(path);
  std::string text, reason;
  if (file.empty() || !platform::Resources::ReadFile(file, text, reason)) {
    check.problem = "no category template at \"" + path + "\"";
    return check;
  }
  // With exceptions turned off, malformed text gives a discarded value, which then falls through
  // to the "no picture list" problem below.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  const nlohmann::json* lvl = nullptr;
  if (!doc.is_discarded() && doc.contains("root") && doc["root"].contains("components") &&
      doc["root"]["components"].is_array()) {
    for (const auto& c : doc["root"]["components"])
      if (c.is_object() && c.value("type", "") == "QuizLevelHelper" && c.contains("currentLvlType") &&
          c["currentLvlType"].is_object() && c["currentLvlType"].contains("lvl") &&
          c["currentLvlType"]["lvl"].is_array())
        lvl = &c["currentLvlType"]["lvl"];
  }
  if (!lvl) {
    check.problem = "\"" + path + "\" holds no QuizLevelHelper with a picture list";
    return check;
  }
  check.found = true;
  std::set<std::string> answers;
  for (const auto& entry : *lvl) {
    // Entries that are not text or name no existing picture are skipped without a problem of their
    // own: 10 listed with 3 absent count as 7.
    if (!entry.is_string() || !platform::Resources::Exists<platform::Texture2D>(entry.get<std::string>())) continue;
    const std::string p = entry.get<std::string>();
    // "QuizPictures/Animals/Panda" gives "Panda". Without a slash, npos + 1 wraps to 0 and the
    // whole path is the name.
    const std::string name = p.substr(p.find_last_of('/') + 1);
    if (!answers.insert(name).second) check.uniqueAnswers = false;
    ++check.pictures;
  }
  // Too few pictures is reported ahead of repeated names, so one problem is given at a time. A
  // repeated name still counts as a picture, and found stays true in both cases.
  if (check.pictures < kMinimumPictures)
    check.problem = "\"" + path + "\" has " + std::to_string(check.pictures) + " pictures, fewer than " +
                    std::to_string(kMinimumPictures);
  else if (!check.uniqueAnswers)
    check.problem = "\"" + path + "\" names two pictures alike";
  return check;
}

}  // namespace quiz
