// The level tools' edits of the level files: hints written and read back, the fixing pass,
// renumbering.
#include <gtest/gtest.h>

#include <fstream>

#include "minigames/glass/tools/aqua_level_file.h"
#include "support/temp_dir.h"

namespace glasstest {
namespace {

using glass::AquaLevelFile;
using glass::HintLines;
using nlohmann::json;
namespace fs = std::filesystem;

// Checks the edits of level files on small JSON trees in temporary folders. Hint and fix edits
// change a tree in memory and reach the disk only through Write, while FixAll and Renumber work on
// a folder. The sample level holds an inactive spout and glass, a scaled cube, an unscaled
// platform and a rotated circle; the fix test finds them by position, so their order in the text
// matters.
json SmallLevel(const char* name = "Aqua_Level_1") {
  return json::parse(R"({"version": 1, "root": {"name": ")" + std::string(name) + R"(",
    "components": [{"type": "Aqua_Level", "waterSpawn": "Spout", "glass": "Glass"}],
    "children": [
      {"name": "Spout", "active": false, "components": [{"type": "Aqua_WaterSpawn"}],
       "children": [{"name": "Nozzle", "position": [0.2, 0, 0], "components": [{"type": "SpriteRenderer"}]}]},
      {"name": "Glass", "active": false, "position": [1, -3, 0]},
      {"name": "CubeWide", "scale": [2, 0.5, 1], "components": [{"type": "Aqua_Piece", "size": [1.5, 0.2]}]},
      {"name": "PlatSmall", "scale": [1, 1, 1], "components": [{"type": "Aqua_Piece", "size": [2, 0.2]}]},
      {"name": "Circle", "rotation": [0, 0, 30], "components": [{"type": "Aqua_Piece", "shape": "Circle"}]}
    ]}})");
}

TEST(GlassLevelFile, GlassLevelFileHintWrittenAndReadBackEqual) {
  testsupport::TempDir dir;
  const fs::path file = AquaLevelFile::PathOf(dir.Path(), 3);
  ASSERT_TRUE(AquaLevelFile::Write(file, SmallLevel()));
  // Values such as -1.3 have no exact binary form, and the comparison after reading is exact, so
  // writing must keep full float precision. Two lines of different length show that line breaks
  // survive too.
  const HintLines drawn{{{-1.5f, 2.0f}, {-1.3f, 1.9f}, {-1.1f, 1.75f}}, {{0.5f, 0.0f}, {0.7f, -0.25f}}};

  std::optional<json> level = AquaLevelFile::Read(file);
  ASSERT_TRUE(level);
  EXPECT_TRUE(AquaLevelFile::GetHintLines(*level).empty());
  ASSERT_TRUE(AquaLevelFile::SetHintLines(*level, drawn));
  ASSERT_TRUE(AquaLevelFile::Write(file, *level));
  level = AquaLevelFile::Read(file);
  ASSERT_TRUE(level);
  EXPECT_EQ(AquaLevelFile::GetHintLines(*level), drawn);
  // The link is the hint child's name, so the child and this field have to change together.
  EXPECT_EQ((*level)["root"]["components"][0]["hintObject"], "Hint") << "the level points at its new hint";

  // Drawn again: the old lines are replaced, no second hint appears.
  const HintLines redrawn{{{0.0f, 0.0f}, {0.2f, 0.1f}}};
  ASSERT_TRUE(AquaLevelFile::SetHintLines(*level, redrawn));
  EXPECT_EQ(AquaLevelFile::GetHintLines(*level), redrawn);
  int hints = 0;
  // Each comparison adds 0 or 1, which counts the children named Hint.
  for (const json& child : (*level)["root"]["children"]) hints += child.value("name", "") == "Hint";
  EXPECT_EQ(hints, 1);
}

TEST(GlassLevelFile, GlassLevelFileBadFilesAreRefusedAndLeftAlone) {
  testsupport::TempDir dir;
  const fs::path broken = dir.Path() / "Aqua_Level_1.prefab.json";
  std::ofstream(broken) << "{\"version\": 1, \"root\": [";
  EXPECT_FALSE(AquaLevelFile::Read(broken));
  EXPECT_FALSE(AquaLevelFile::Read(dir.Path() / "Aqua_Level_9.prefab.json"));
  json noLevel = json::parse(R"({"version": 1, "root": {"name": "X"}})");
  // This root has no components at all, so there is no level to attach the hint to, and the edit
  // is refused.
  EXPECT_FALSE(AquaLevelFile::SetHintLines(noLevel, {{{0, 0}, {1, 1}}}));
  // The fixing pass skips what it cannot read and leaves it as it was.
  EXPECT_EQ(AquaLevelFile::FixAll(dir.Path(), {}), 0);
  // Read as raw text because the file does not parse. Comparing the characters shows that the pass
  // did not rewrite it.
  std::ifstream in(broken);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "{\"version\": 1, \"root\": [");

  // A number counts only in its plain form: 12 is accepted but 012 is not, so two file names
  // cannot claim the same level.
  struct Name {
    const char* file;
    std::optional<int> number;
  } names[] = {{"Aqua_Level_12.prefab.json", 12}, {"Aqua_Level_012.prefab.json", std::nullopt},
               {"Aqua_Level_.prefab.json", std::nullopt}, {"Aqua_Level_3.json", std::nullopt},
               {"Other_3.prefab.json", std::nullopt}, {"Aqua_Level_1a.prefab.json", std::nullopt}};
  for (const Name& n : names) EXPECT_EQ(AquaLevelFile::NumberOf(n.file), n.number) << n.file;
}

TEST(GlassLevelFile, GlassLevelFileFixShowsMarkersAndMovesScaleIntoPieceSize) {
  json level = SmallLevel();
  AquaLevelFile::FixSettings settings;
  settings.spoutColor = {0.2f, 0.2f, 0.6f, 0.7f};
  const std::vector<std::string> notes = AquaLevelFile::Fix(level, 7, settings);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("Aqua_Level_7"), std::string::npos);
  const json& children = level["root"]["children"];
  EXPECT_EQ(children[0]["active"], true);
  EXPECT_EQ(children[1]["active"], true);
  EXPECT_EQ(children[0]["children"][0]["components"][0]["color"], json::array({0.2f, 0.2f, 0.6f, 0.7f}));
  // The wide cube's scale went into its size; the platform already at scale 1 is untouched.
  EXPECT_EQ(children[2]["components"][0]["size"], json::array({3.0f, 0.1f}));
  // The size became 1.5 * 2 = 3 by 0.2 * 0.5 = 0.1, so x and y of the scale go back to 1 and the
  // piece keeps its extent. The z scale is left as it was.
  EXPECT_EQ(children[2]["scale"], json::array({1.0f, 1.0f, 1}));
  // The expected 0.2 is a double, as parsed. Had the platform been recomputed in float like the
  // cube, this exact comparison would fail.
  EXPECT_EQ(children[3]["components"][0]["size"], json::array({2, 0.2}));
  // A circle looks the same at 30 degrees as at 0, so dropping its rotation does not change the
  // shape.
  EXPECT_FALSE(children[4].contains("rotation"));
  // A second pass changes nothing more.
  json again = level;
  // This holds because the first pass reset the scale: with 2 left in place, the width of 3 would
  // be doubled to 6.
  AquaLevelFile::Fix(again, 7, settings);
  EXPECT_EQ(again, level);
}

TEST(GlassLevelFile, GlassLevelFileRenumberGivesConsecutiveNamesAndNeverOverwritesAnUnlistedLevel) {
  testsupport::TempDir dir;
  const fs::path a = dir.Path() / "Aqua_Level_4.prefab.json", b = dir.Path() / "Aqua_Level_1.prefab.json",
                 c = dir.Path() / "draft.prefab.json";
  ASSERT_TRUE(AquaLevelFile::Write(a, SmallLevel("Aqua_Level_4")));
  ASSERT_TRUE(AquaLevelFile::Write(b, SmallLevel("Aqua_Level_1")));
  ASSERT_TRUE(AquaLevelFile::Write(c, SmallLevel("draft")));
  // The order of the list gives the numbers: level 4 becomes 1, the draft 2 and the old level 1
  // becomes 3. The first target is the name of a file still waiting for its own move, so it must
  // not be overwritten on the way.
  ASSERT_TRUE(AquaLevelFile::Renumber(dir.Path(), {a, c, b}));
  for (int n : {1, 2, 3}) {
    std::optional<json> level = AquaLevelFile::Read(AquaLevelFile::PathOf(dir.Path(), n));
    ASSERT_TRUE(level) << n;
    // The name inside the file has to follow the file name, so both are renumbered.
    EXPECT_EQ((*level)["root"]["name"], "Aqua_Level_" + std::to_string(n));
  }
  EXPECT_FALSE(fs::exists(a));
  EXPECT_FALSE(fs::exists(c));

  // Two listed files onto numbers 1 and 2 while an unlisted level 2 exists: refused, untouched.
  const fs::path d = dir.Path() / "new.prefab.json";
  ASSERT_TRUE(AquaLevelFile::Write(d, SmallLevel("new")));
  // By position the new file would become 1 and level 3 would become 2, both names held by files
  // that are not in the list.
  EXPECT_FALSE(AquaLevelFile::Renumber(dir.Path(), {d, AquaLevelFile::PathOf(dir.Path(), 3)}));
  // The new file still being under its old name shows that the refusal came without moving it
  // first.
  EXPECT_TRUE(fs::exists(d));
  EXPECT_EQ((*AquaLevelFile::Read(AquaLevelFile::PathOf(dir.Path(), 2)))["root"]["name"], "Aqua_Level_2");
}

}  // namespace
}  // namespace glasstest
