#pragma once
// The glass game's level files as the level tools edit them: "Glass/Aqua_Level_" + n +
// ".prefab.json" under the assets folder, object templates whose level root carries an
// Aqua_Level, whose pieces carry an Aqua_Piece and whose hint object carries an Aqua_Hint with
// the solution "lines" (each a list of [x, y] world points, drawn in this order). The tools read
// a file, change the JSON and write it back whole: the game loads what they write as it loads a
// hand-made level. Writes go to a temporary file first and replace the level in one rename, so a
// failed write never leaves half a level.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace glass {

using HintLines = std::vector<std::vector<platform::Vector2>>;

class AquaLevelFile {
 public:
  static constexpr const char* kFilePrefix = "Aqua_Level_";
  static constexpr const char* kFileExtension = ".prefab.json";
  static constexpr const char* kHintName = "Hint";
  // Level numbers the tools look at, as the fixing tool walks them.
  static constexpr int kMaxLevelNumber = 200;

  // folder/Aqua_Level_<n>.prefab.json
  static std::filesystem::path PathOf(const std::filesystem::path& folder, int number);
  // The number in a level file's name, or nullopt for another file.
  static std::optional<int> NumberOf(const std::filesystem::path& file);

  // nullopt (and an error naming the file) when it is missing or not a level template.
  static std::optional<nlohmann::json> Read(const std::filesystem::path& file);
  // False (and an error naming the file) when it cannot be written; the old file then stays.
  static bool Write(const std::filesystem::path& file, const nlohmann::json& level);

  // The lines of the level's hint (empty when it has none).
  static HintLines GetHintLines(const nlohmann::json& level);
  // Replaces the hint's lines; a level without a hint object gets one (a child named "Hint"
  // that its Aqua_Level points at). False when the file has no level root to hold it.
  static bool SetHintLines(nlohmann::json& level, const HintLines& lines);

  // Keeps the level's drawn hint in a record file {"<n>": lines, ...} that the level generator
  // (tools/glass_levels/make_levels.py) reads, so a generated level keeps the hint drawn for it.
  static bool RecordHint(const std::filesystem::path& record, int number, const HintLines& lines);

  struct FixSettings {
    platform::Color hintColor{1.0f, 1.0f, 1.0f, 0.75f};
    platform::Color spoutColor{0.2f, 0.2f, 0.6f, 0.7f};
  };
  // Normalises one level (see the .cpp); what it found worth saying, one line each.
  static std::vector<std::string> Fix(nlohmann::json& level, int number, const FixSettings& settings);
  // Every level 1..kMaxLevelNumber found in folder, fixed and written back; missing numbers are
  // skipped. The number of levels written.
  static int FixAll(const std::filesystem::path& folder, const FixSettings& settings);

  // Gives files (in this order) the names Aqua_Level_1, Aqua_Level_2, ... in folder, their
  // root objects the same names. False, with nothing renamed, when a file is missing or
  // unreadable or a name would be used twice.
  static bool Renumber(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& files);
};

}  // namespace glass
