/*
 * Checks that JSON becomes typed values, and that a value of the wrong kind leaves the caller's
 * default in place and logs an error naming the file, the key path and the reason. Data flows from
 * text through DataReader::Parse, or from a file through Resources::Load<JsonData>, into a
 * DataReader, whose Child and Element give readers for nested values. LogCapture has to exist
 * before the reads whose messages it checks. Malformed text is refused by Parse with a reason,
 * before a reader is made.
 */
#include "platform/resources/data_reader.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/resources/json_data.h"
#include "platform/resources/texture2d.h"
#include "resources_fixture.h"

namespace platform {
namespace {

// Written in the JSON by name. A number outside the registered values, such as the 7 in items[2],
// is refused as well.
enum class Currency { Coins = 0, Cristals = 1 };

using ResourcesData = ResourcesFixture;

TEST_F(ResourcesData, ReadsTypedValuesAndReportsBadOnesByFileAndKey) {
  // Registered before the first Currency read, since the names serve both to match the text and to
  // list the choices in the error.
  RegisterEnumNames<Currency>({{"Coins", Currency::Coins}, {"Cristals", Currency::Cristals}});
  // Gives "Icons/Coin" in items[0] a real file to resolve to; resource paths leave out the
  // extension.
  Write("Icons/Coin.png", PatternTexture(1, 1).EncodeToPNG());
  Write("Config/Shop.json", R"({
    "version": 1,
    "title": "Shop", "open": true, "slots": 12, "discount": 0.25, "bg": [0.5, 0.5, 1],
    "items": [{"price": 100, "currency": "Cristals", "icon": "Icons/Coin", "offset": [1, 2]},
              {"price": "cheap", "currency": "Gold", "icon": 3, "offset": [1, 2, 3]},
              {"price": 4000000000, "currency": 7}]
  })");
  auto data = Resources::Load<JsonData>("Config/Shop");
  ASSERT_NE(nullptr, data);
  EXPECT_EQ(1, data->Version());
  DataReader reader(*data);
  LogCapture log;
  EXPECT_TRUE(reader.CheckVersion(1));
  EXPECT_EQ("Shop", reader.Get("title", ""));
  EXPECT_TRUE(reader.Get("open", false));
  EXPECT_EQ(12, reader.Get("slots", 0));
  EXPECT_EQ(0.25f, reader.Get("discount", 0.0f));
  // Three numbers are enough for a colour: alpha becomes 1.
  EXPECT_EQ(Color(0.5f, 0.5f, 1, 1), reader.Get("bg", Color::Black()));
  EXPECT_EQ(-1, reader.Get("missing", -1));
  // A missing child still gives a usable reader, so lookups can be chained. Absence alone yields
  // the default and logs nothing, as the empty log below confirms.
  EXPECT_EQ(9, reader.Child("nothing").Child("deeper").Get("x", 9));
  EXPECT_TRUE(log.Records().empty());

  DataReader items = reader.Child("items");
  ASSERT_EQ(3u, items.Size());
  DataReader good = items.Element(0);
  EXPECT_EQ(100, good.Get("price", 0));
  EXPECT_EQ(Currency::Cristals, good.Get("currency", Currency::Coins));
  // Comparing pointers shows that the reader hands out the same shared texture as a direct load,
  // not a second decoded copy.
  EXPECT_EQ(Resources::Load<Texture2D>("Icons/Coin"), good.Get<std::shared_ptr<Texture2D>>("icon", nullptr));
  EXPECT_EQ(Vector2(1, 2), good.Get("offset", Vector2()));
  EXPECT_TRUE(log.Records().empty());

  // Each bad value keeps its default and names the file, the key and the reason.
  const std::string file = data->file;
  struct Case {
    std::function<bool()> keepsDefault;
    std::string message;
  };
  DataReader bad = items.Element(1), far = items.Element(2);
  // The reads are wrapped in lambdas so that each one runs inside the loop, after the log is
  // cleared, and not while the table is built.
  const Case cases[] = {
      {[&] { return bad.Get("price", 5) == 5; }, "items[1].price: expected an integer, got a string"},
      {[&] { return bad.Get("currency", Currency::Coins) == Currency::Coins; },
       "items[1].currency: unknown name 'Gold' (expected one of Coins, Cristals)"},
      {[&] { return bad.Get<std::shared_ptr<Texture2D>>("icon", nullptr) == nullptr; },
       "items[1].icon: expected a resource path, got a number"},
      {[&] { return bad.Get("offset", Vector2(9, 9)) == Vector2(9, 9); }, "items[1].offset: expected [x, y], got an array"},
      {[&] { return far.Get("price", 5) == 5; }, "items[2].price: value 4000000000 out of range"},
      {[&] { return far.Get("currency", Currency::Coins) == Currency::Coins; },
       "items[2].currency: value 7 is not one of Coins, Cristals"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Without this, a message from an earlier case could satisfy the check for this one.
    log.Clear();
    EXPECT_TRUE(c.keepsDefault());
    EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": " + c.message));
  }
  int required = 0;
  log.Clear();
  // The third argument makes the key required, so the absent "icon" is an error here, unlike the
  // optional "missing" key above.
  EXPECT_FALSE(far.Read("icon", required, true));
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": items[2].icon: missing"));
  // Errors met through element readers count on the root reader, and clearing the log does not
  // reset the count: six cases plus the required key make 7.
  EXPECT_EQ(static_cast<int>(std::size(cases)) + 1, reader.ErrorCount());
}

TEST_F(ResourcesData, VersionMustBeKnown) {
  // Pairs a text with the expected message; nullptr means the version is accepted. The newest
  // supported version is 2, so 2 passes while 3 and 0 fail with different messages.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"version": 2})", nullptr},
      {R"({"version": 3})", "version: version 3 is not supported (newest is 2)"},
      {R"({"version": 0})", "version: version 0 is not supported"},
      {R"({"version": "2"})", "version: expected an integer"},
      {R"({})", "version: missing"},
      {R"([1, 2])", "expected an object"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    nlohmann::json json;
    std::string reason;
    // All the texts are well-formed JSON, even the array, so a refusal can come only from
    // CheckVersion.
    ASSERT_TRUE(DataReader::Parse(text, json, reason));
    LogCapture log;
    EXPECT_EQ(message == nullptr, DataReader(json, "cfg.json").CheckVersion(2));
    if (message) {
      EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("cfg.json: ") + message));
    }
  }
}

TEST(DataReaderParse, MalformedTextGivesAReasonNeverAnException) {
  // One bracket past the limit, while the next string sits exactly on it, so an off-by-one in the
  // depth count fails one of the two cases.
  const std::string deep = std::string(DataReader::kMaxNesting + 1, '[') + std::string(DataReader::kMaxNesting + 1, ']');
  const std::string deepest = std::string(DataReader::kMaxNesting, '[') + std::string(DataReader::kMaxNesting, ']');
  const std::pair<std::string, const char*> cases[] = {
      {"{\"version\": 1,", "syntax error"},
      {R"({"version":1,"rewardedLength":1e400})", "number overflow"},
      {R"({"cols": -1e400})", "number overflow"},
      {deep, "nested deeper than 512 levels"},
      // Brackets inside strings are text, not nesting.
      {R"({"a": ")" + std::string(2000, '[') + R"("})", nullptr},
      {deepest, nullptr},
  };
  for (const auto& [text, reasonPart] : cases) {
    // The nested cases run to over a thousand characters, so the trace shows just the start.
    SCOPED_TRACE(text.substr(0, 60));
    nlohmann::json json;
    std::string reason;
    EXPECT_EQ(reasonPart == nullptr, DataReader::Parse(text, json, reason)) << reason;
    if (reasonPart) {
      EXPECT_NE(std::string::npos, reason.find("malformed JSON")) << reason;
      EXPECT_NE(std::string::npos, reason.find(reasonPart)) << reason;
    }
  }
}

TEST(DataReaderParse, IntegersAtTheEdgeOfTheirTypeAreReadOrRefused) {
  // 9223372036854775807.0 is 2^63 as a double: one past the largest 64-bit integer.
  nlohmann::json json;
  std::string reason;
  // The ".0" makes the parser store both numbers as doubles, so reading them as integers needs a
  // range check before the conversion.
  ASSERT_TRUE(DataReader::Parse(R"({"big": 9223372036854775807.0, "fits": 4611686018427387904.0})", json, reason));
  DataReader reader(json, "cfg.json");
  LogCapture log;
  EXPECT_EQ(7, reader.Get<long long>("big", 7));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cfg.json: big: value"));
  // This is 2^62, which a double holds exactly, so a whole number written with a fraction part is
  // still read as an integer.
  EXPECT_EQ(4611686018427387904LL, reader.Get<long long>("fits", 7));
}

}  // namespace
}  // namespace platform
