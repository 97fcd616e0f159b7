/*
 * Checks the text form of a design record, two texture fields and then two colours joined by
 * commas, in both directions.
 */
#include "util/design_record.h"

#include <gtest/gtest.h>

namespace util {
namespace {

TEST(UtilDesignRecord, WritesFourFieldsWithoutSpaces) {
  DesignRecord record;
  // textures[0] keeps its default, which is written as -1 and counts as no texture.
  record.textures[1] = "3";
  record.colors = {2, 5};
  EXPECT_EQ(record.ToText(), "-1,3,2,5");
  EXPECT_FALSE(record.HasTexture(0));
  EXPECT_TRUE(record.HasTexture(1));
  EXPECT_EQ(record.TextureNumber(1), 3);
}

TEST(UtilDesignRecord, ParsesWhatItWritesAndRefusesAnythingElse) {
  auto parsed = DesignRecord::Parse("-1,3,2,5");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->textures[0], "-1");
  EXPECT_EQ(parsed->textures[1], "3");
  EXPECT_EQ(parsed->colors[0], 2);
  EXPECT_EQ(parsed->colors[1], 5);
  EXPECT_EQ(parsed->ToText(), "-1,3,2,5");

  auto grey = DesignRecord::Parse("12,7,-1,7");  // a colour of -1 is shown grey by the player
  ASSERT_TRUE(grey);
  EXPECT_EQ(grey->colors[0], -1);
  EXPECT_EQ(grey->TextureNumber(0), 12);

  // Parsing is strict: exactly four whole numbers, so a missing or extra field, a space, a newline
  // or a number too large for 32 bits refuses the whole text.
  for (const char* bad : {"", "-1,3,2", "-1,3,2,5,0", "-1, 3,2,5", "a,3,2,5", "../x,3,2,5", "-1,3,two,5",
                          "-1,3,2,", ",,,", "-1,3,2,5\n", "-1,3,2,99999999999"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(DesignRecord::Parse(bad));
  }
}

}  // namespace
}  // namespace util
