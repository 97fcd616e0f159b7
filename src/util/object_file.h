#pragma once
// The object-file format: one object graph in MS-NRBF, Microsoft's binary serialization
// format. The game only ever stores an array of booleans, written in its shortest form:
//
//   00 | root id 1 | header id -1 | major 1 | minor 0      serialization header (17 bytes)
//   0F | object id 1 | length n | 01 | n bytes of 0 or 1  single-dimension boolean array
//   0B                                                    end of message
//
// Reading accepts any well-formed stream and reports what its root object is. The reader is a
// bounds-checked record walker over every record type a plain object graph can hold; it never
// reads past the end, never recurses (nesting is kept on a heap stack) and never reserves more
// than the remaining bytes could fill, so hostile input costs time and memory in proportion to
// its own size. Nothing here touches files or the log.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace util {

// What a stream holds.
struct ObjectFileContent {
  enum class Kind {
    Invalid,    // not a well-formed stream; description says why
    BoolArray,  // the root is a single-dimension array of booleans; values holds it
    Other,      // well-formed, but the root is something else; description names it
  };
  Kind kind = Kind::Invalid;
  std::vector<bool> values;
  std::string description;
};

class ObjectFile {
 public:
  // The stream for a boolean array; nullopt when it has more elements than the format counts
  // (2^31 - 1).
  static std::optional<std::vector<std::uint8_t>> EncodeBoolArray(const std::vector<bool>& values);
  static ObjectFileContent Read(std::span<const std::uint8_t> bytes);
};

}  // namespace util
