// The designs as found in the store, whatever the stored counter says, and the pictures of a
// sold design's successors moving down with their records.
#include "shell/design_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/store/data_folder.h"
#include "platform/store/prefs.h"
#include "support/temp_dir.h"

namespace shell {
namespace {

using platform::Prefs;

// The counter is the highest index found among the records, not their number, so a gap is allowed:
// Design0 and Design4 give 4. With no records it is -1.
TEST(DesignIndex, TheCounterFollowsTheRecordsFound) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    int stored;  // -99: no counter stored
    int expected;
  };
  // The look-alikes have no number, a leading zero, a sign, other letters or the largest int, and
  // none may count as a record.
  const Case cases[] = {
      {"consistent", {"Design0", "Design1"}, 1, 1},
      {"huge", {"Design0"}, 2147483647, 0},
      {"below the records", {"Design0", "Design1", "Design2"}, -5, 2},
      {"missing with records", {"Design0", "Design4"}, -99, 4},
      {"nothing stored", {}, -99, -1},
      {"only look-alikes", {"Design", "Design01", "Design+1", "Design-1", "Designer2", "Design2147483647"}, 7, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::Close();
    Prefs::DeleteAll();
    for (const std::string& key : c.keys) Prefs::SetString(key, "-1,-1,0,0");
    if (c.stored != -99) Prefs::SetInt("PresetCounter", c.stored);
    EXPECT_EQ(c.expected, CheckedPresetCounter("Design"));
    // A wrong stored counter must also be corrected in the store: 7 becomes -1 when no record is
    // found. With neither records nor a counter, the stored value is left unchecked.
    if (c.expected >= 0 || c.stored != -99) {
      EXPECT_EQ(c.expected, Prefs::GetInt("PresetCounter", -99));
    }
  }
  Prefs::DeleteAll();
}

TEST(DesignIndex, ASoldDesignsPictureGoesAndTheOnesAboveMoveDown) {
  testsupport::TempDir dir;
  platform::DataFolder::SetRoot(dir.Path());
  auto write = [&](int n) { std::ofstream(dir.Path() / ("Design" + std::to_string(n) + ".png")) << "picture " << n; };
  auto read = [&](int n) {
    std::ifstream in(dir.Path() / ("Design" + std::to_string(n) + ".png"));
    std::string text;
    std::getline(in, text);
    return in.is_open() ? text : std::string("(none)");
  };
  for (int n : {1, 2, 3, 5}) write(n);  // design 4 has no picture
  // Picture 2 is sold and 5 is the highest number. Picture 3 moves to 2 and 5 moves to 4. Design 4
  // had none, so place 3 must end up empty rather than keep the old picture 3.
  RemoveDesignPicture("Design", 2, 5);
  EXPECT_EQ("picture 1", read(1));
  EXPECT_EQ("picture 3", read(2));
  EXPECT_EQ("(none)", read(3));
  EXPECT_EQ("picture 5", read(4));
  EXPECT_EQ("(none)", read(5));
  // Resets the root while the temporary folder still exists, so later tests do not inherit its
  // path.
  platform::DataFolder::SetRoot({});
}

}  // namespace
}  // namespace shell
