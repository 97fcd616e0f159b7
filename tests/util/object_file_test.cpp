// The object-file format: the exact bytes we write, and a reader that takes any well-formed
// stream, tells a boolean-array root from anything else, and fails cleanly on the rest.
#include "util/object_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace util {
namespace {

using Kind = ObjectFileContent::Kind;
using Bytes = std::vector<std::uint8_t>;

// The array (true, false, true) as the game writes it, byte by byte.
const Bytes kTrueFalseTrue = {
    0x00,                    // serialization header
    0x01, 0x00, 0x00, 0x00,  //   root id 1
    0xff, 0xff, 0xff, 0xff,  //   header id -1
    0x01, 0x00, 0x00, 0x00,  //   major version 1
    0x00, 0x00, 0x00, 0x00,  //   minor version 0
    0x0f,                    // single-dimension primitive array
    0x01, 0x00, 0x00, 0x00,  //   object id 1
    0x03, 0x00, 0x00, 0x00,  //   length 3
    0x01,                    //   of booleans
    0x01, 0x00, 0x01,        //   true, false, true
    0x0b,                    // end of message
};

// Builds hand-made streams for the cases the writer never produces.
struct Stream {
  // Each call appends to these bytes and returns the stream, so a whole message reads as one
  // chain. Nothing checks the order of the records, which is what lets the tests build broken
  // ones.
  Bytes bytes;
  Stream& U8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  // Writes the lowest byte first, so 42 becomes 2a 00 00 00. The shifts work on the unsigned
  // value, so -1 gives four ff bytes.
  Stream& I32(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    return *this;
  }
  // A length below 128 fits in one prefix byte; from 128 on, the high bit would announce a further
  // length byte.
  Stream& Str(const std::string& s) {  // names here are shorter than 128 bytes
    bytes.push_back(static_cast<std::uint8_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // Takes 17 bytes: the record type, then root id, header id -1, major version 1 and minor version
  // 0.
  Stream& Header(std::int32_t root) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  // Takes 10 bytes and one more for each value. The length is taken from the values, so cases with
  // a false length spell the record out by hand.
  Stream& BoolArray(std::int32_t id, std::vector<std::uint8_t> values) {
    U8(15).I32(id).I32(static_cast<std::int32_t>(values.size())).U8(1);
    for (auto v : values) U8(v);
    return *this;
  }
  Stream& End() { return U8(11); }
};

// What a class-based writer emits for a small record: a library, a class with a typed
// boolean member and a member that refers to a boolean array written after it.
Bytes ProgressClass(std::int32_t root) {
  // The root id decides what the reader should report: 1 is the class itself, 3 is the array
  // behind its second member. That array comes after the reference to it, so a reader can only
  // check references once it has seen the later records.
  return Stream()
      .Header(root)
      .U8(12).I32(2).Str("Paillette, Version=1.0.0.0")    // BinaryLibrary
      .U8(5).I32(1).Str("Paillette.Progress").I32(2)       // ClassWithMembersAndTypes
      .Str("done").Str("cells")
      .U8(0).U8(7)                                         //   Primitive, PrimitiveArray
      .U8(1).U8(1)                                         //   both of booleans
      .I32(2)                                              //   library 2
      .U8(1)                                               //   done = true
      .U8(9).I32(3)                                        //   cells = reference to object 3
      .BoolArray(3, {0, 1, 1})
      .End()
      .bytes;
}

// The array (true, false) in the general array record 7: id 1, array type 0 for a single
// dimension, rank 1, length 2, element type 0 for primitive, 1 for boolean, then the two values.
Bytes BinaryArrayOfBools() {
  return Stream().Header(1).U8(7).I32(1).U8(0).I32(1).I32(2).U8(0).U8(1).U8(1).U8(0).End().bytes;
}

TEST(UtilObjectFile, WritesTheShortestBooleanArrayLayout) {
  auto bytes = ObjectFile::EncodeBoolArray({true, false, true});
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, kTrueFalseTrue);
  // 17 bytes of header, 10 of array record, 3 values and 1 end byte make 31; without values, 28
  // remain.
  EXPECT_EQ(bytes->size(), 31u);

  auto empty = ObjectFile::EncodeBoolArray({});
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->size(), 28u);
}

TEST(UtilObjectFile, RoundTripsArraysOfEverySize) {
  // A fixed seed gives the same arrays on every run, so a failure can be repeated.
  std::mt19937 random(7);
  // 255 and 256 lie on either side of the point where the length needs its second byte, so a
  // mistake in byte order or width shows up there.
  for (std::size_t n : {0u, 1u, 2u, 255u, 256u, 4097u}) {
    SCOPED_TRACE(n);
    std::vector<bool> values(n);
    for (std::size_t i = 0; i < n; ++i) values[i] = random() % 2;
    auto bytes = ObjectFile::EncodeBoolArray(values);
    ASSERT_TRUE(bytes);
    ObjectFileContent content = ObjectFile::Read(*bytes);
    ASSERT_EQ(content.kind, Kind::BoolArray) << content.description;
    EXPECT_EQ(content.values, values);
  }
}

TEST(UtilObjectFile, AcceptsOtherWellFormedStreamsWhoseRootIsABooleanArray) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::vector<bool> values;
  };
  // The root has to be found by its id, not by its place: it may follow other objects or sit
  // inside one. In the nested case the two nulls, the root and the string fill exactly the four
  // slots of the outer array.
  const Case cases[] = {
      {"root after a class and a library", ProgressClass(3), {false, true, true}},
      {"general array record", BinaryArrayOfBools(), {true, false}},
      {"nested inside an object array",
       Stream()
           .Header(2)
           .U8(16).I32(1).I32(4)    // object[4]
           .U8(13).U8(2)            //   two nulls
           .BoolArray(2, {1})       //   the root, inline
           .U8(6).I32(5).Str("x")   //   a string
           .End()
           .bytes,
       {true}},
      {"trailing bytes after the end are ignored", [] {
         Bytes b = kTrueFalseTrue;
         b.insert(b.end(), {0xde, 0xad});
         return b;
       }(), {true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectFileContent content = ObjectFile::Read(c.bytes);
    ASSERT_EQ(content.kind, Kind::BoolArray) << content.description;
    EXPECT_EQ(content.values, c.values);
  }
}

TEST(UtilObjectFile, NamesARootOfAnotherType) {
  struct Case {
    Bytes bytes;
    std::string description;
  };
  // These streams are well formed, so they give Other and not Invalid, with the root's type as the
  // description. A root id that no object carries, 9 in the fifth case, counts as a null root. The
  // last case is a 1 by 1 array of rank 2: its elements are booleans, but it is still not a plain
  // boolean array.
  const Case cases[] = {
      {ProgressClass(1), "class Paillette.Progress"},
      {Stream().Header(1).U8(15).I32(1).I32(1).U8(8).I32(42).End().bytes, "System.Int32[]"},
      {Stream().Header(1).U8(6).I32(1).Str("hello").End().bytes, "System.String"},
      {Stream().Header(1).U8(17).I32(1).I32(0).End().bytes, "System.String[]"},
      // A boolean array that is not the root does not make one.
      {Stream().Header(9).BoolArray(1, {1}).End().bytes, "the root object is null"},
      {Stream().Header(1).U8(7).I32(1).U8(2).I32(2).I32(1).I32(1).U8(0).U8(1).U8(1).End().bytes,
       "System.Boolean[,]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    ObjectFileContent content = ObjectFile::Read(c.bytes);
    EXPECT_EQ(content.kind, Kind::Other) << content.description;
    EXPECT_EQ(content.description, c.description);
    EXPECT_TRUE(content.values.empty());
  }
}

TEST(UtilObjectFile, RefusesMalformedStreams) {
  // Changes one byte of the valid array. Counting from 0, the major version starts at 9, the minor
  // version at 13, the array record at 17, its element type is at 26 and the second value at 28.
  auto with = [](std::size_t offset, std::uint8_t value) {
    Bytes b = kTrueFalseTrue;
    b[offset] = value;
    return b;
  };
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // String lengths carry seven bits a byte, lowest first: ff 7f means 127 + 127 * 128 = 16383
  // characters, with none following. Four ff bytes and 7f fill 35 bits, more than a signed 32-bit
  // length can hold. The two array sides of 0x7fffffff multiply to about 2^62, so the element
  // count must not be computed in 32 bits.
  const Case cases[] = {
      {"empty", {}},
      {"not a stream at all", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
      {"no header", Bytes(kTrueFalseTrue.begin() + 17, kTrueFalseTrue.end())},
      {"major version 2", with(9, 2)},
      {"minor version 1", with(13, 1)},
      {"a boolean byte of 2", with(28, 2)},
      {"a primitive type of null", with(26, 17)},
      {"an unknown record type", with(17, 0x30)},
      {"negative length", Stream().Header(1).U8(15).I32(1).I32(-1).U8(1).End().bytes},
      {"length far beyond the bytes", Stream().Header(1).U8(15).I32(1).I32(0x7fffffff).U8(1).U8(1).End().bytes},
      {"a second header", Stream().Header(1).Header(1).BoolArray(1, {1}).End().bytes},
      {"an id used twice", Stream().Header(1).BoolArray(1, {1}).BoolArray(1, {0}).End().bytes},
      {"a reference to nothing",
       Stream().Header(1).U8(16).I32(1).I32(1).U8(9).I32(77).End().bytes},
      {"a class of an undeclared library",
       Stream().Header(1).U8(5).I32(1).Str("C").I32(0).I32(4).End().bytes},
      {"class metadata that does not exist", Stream().Header(1).U8(1).I32(1).I32(5).End().bytes},
      {"more nulls than elements", Stream().Header(1).U8(16).I32(1).I32(2).U8(13).U8(3).End().bytes},
      {"a string length running past the end", Stream().Header(1).U8(6).I32(1).U8(0xff).U8(0x7f).bytes},
      {"a five-byte string length over 2^31",
       Stream().Header(1).U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x7f).End().bytes},
      {"an array of rank 0", Stream().Header(1).U8(7).I32(1).U8(0).I32(0).U8(0).U8(1).End().bytes},
      {"an array of 2^62 elements",
       Stream().Header(1).U8(7).I32(1).U8(2).I32(2).I32(0x7fffffff).I32(0x7fffffff).U8(2).End().bytes},
      {"a value outside an object", Stream().Header(1).U8(10).End().bytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectFileContent content = ObjectFile::Read(c.bytes);
    EXPECT_EQ(content.kind, Kind::Invalid) << content.description;
    // A refusal must give a reason and must not hand over values read before the fault.
    EXPECT_FALSE(content.description.empty());
    EXPECT_TRUE(content.values.empty());
  }
}

TEST(UtilObjectFile, EveryTruncationIsInvalid) {
  const Bytes fixtures[] = {kTrueFalseTrue, ProgressClass(3), BinaryArrayOfBools()};
  for (const Bytes& full : fixtures) {
    // The longest prefix lacks only the end byte, so a stream with all its values is still refused
    // until the end record is there.
    for (std::size_t n = 0; n < full.size(); ++n) {
      SCOPED_TRACE("first " + std::to_string(n) + " of " + std::to_string(full.size()) + " bytes");
      // An exact-size copy, so a read past the end is caught by the sanitizers.
      const Bytes prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
      ObjectFileContent content = ObjectFile::Read(prefix);
      EXPECT_EQ(content.kind, Kind::Invalid);
      EXPECT_TRUE(content.values.empty());
    }
  }
}

// A reader that called itself for each level could run out of stack here, so the open arrays have
// to be tracked in some other way.
TEST(UtilObjectFile, DeepNestingDoesNotRecurse) {
  // 200,000 object arrays, each holding the next; the innermost holds the root.
  constexpr int kDepth = 200000;
  Stream s;
  s.Header(kDepth + 1);
  // Each record opens an array with a single slot, and the next record fills it. No array is
  // complete until the boolean array at the very end, so all 200,000 are open at once.
  for (int i = 1; i <= kDepth; ++i) s.U8(16).I32(i).I32(1);
  s.BoolArray(kDepth + 1, {1, 0});
  ObjectFileContent content = ObjectFile::Read(s.End().bytes);
  ASSERT_EQ(content.kind, Kind::BoolArray) << content.description;
  EXPECT_EQ(content.values, (std::vector<bool>{true, false}));
}

TEST(UtilObjectFile, RandomAndMutatedBytesNeverCrash) {
  std::mt19937 random(20261201);
  const Bytes seeds[] = {kTrueFalseTrue, ProgressClass(3), BinaryArrayOfBools()};
  for (int round = 0; round < 20000; ++round) {
    Bytes bytes;
    // Even rounds use 0 to 63 random bytes, which rarely form a valid header. Odd rounds change
    // one to three bytes of a valid stream, which lets the reader get further into the records.
    if (round % 2 == 0) {
      bytes.resize(random() % 64);
      for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    } else {
      bytes = seeds[random() % 3];
      for (int flips = 1 + random() % 3; flips > 0; --flips)
        bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
    }
    ObjectFileContent content = ObjectFile::Read(bytes);
    // The kind is not fixed in advance, because a changed stream may still be valid, for example
    // when a value turns from 0 to 1. What must hold is that values are given for a boolean array
    // alone.
    if (content.kind != Kind::BoolArray) {
      EXPECT_TRUE(content.values.empty());
    }
  }
}

}  // namespace
}  // namespace util
