// One file for the whole reader, on purpose: the record walker is a single bounds-checked
// state machine whose every step shares the cursor, the first failure and its byte offset, the
// table of class layouts and the heap stack of open containers. Cut into parts, those would
// have to travel between them and each part would repeat the end-of-input checks that keep
// hostile streams harmless; the format's tables above it are only the vocabulary it walks.
#include "util/object_file.h"

#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace util {
namespace {

// Record types of the stream.
enum Record : std::uint8_t {
  // The numbers are the type bytes as they stand in the stream, so they cannot be renumbered. A
  // byte with no entry here, such as 18, ends in the "unexpected record type" failure of
  // ObjectRecord.
  kSerializedStreamHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembers = 2,
  kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kBinaryArray = 7,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
  kMethodCall = 21,
  kMethodReturn = 22,
};

// How a member or an array element is typed.
enum BinaryType : std::uint8_t {
  // Only kPrimitive values sit inline in their slot; a value of any other kind starts with a
  // record byte of its own and goes through SlotRecord.
  kPrimitive = 0,
  kString = 1,
  kObject = 2,
  kSystemClass = 3,
  kClass = 4,
  kObjectArray = 5,
  kStringArray = 6,
  kPrimitiveArray = 7,
};

// Type bytes of primitive values, again as stored. There is no 4, and kNull is listed but
// IsPrimitiveType turns it down, so neither can type a value.
enum Primitive : std::uint8_t {
  kBoolean = 1,
  kByte = 2,
  kChar = 3,
  kDecimal = 5,
  kDouble = 6,
  kInt16 = 7,
  kInt32 = 8,
  kInt64 = 9,
  kSByte = 10,
  kSingle = 11,
  kTimeSpan = 12,
  kDateTime = 13,
  kUInt16 = 14,
  kUInt32 = 15,
  kUInt64 = 16,
  kNull = 17,
  kPrimitiveString = 18,
};

// These names appear in failure messages and, with "[]" added, in the description of a root array.
// "?" stands for kNull and for bytes outside the enum.
const char* PrimitiveName(std::uint8_t type) {
  switch (type) {
    case kBoolean: return "System.Boolean";
    case kByte: return "System.Byte";
    case kChar: return "System.Char";
    case kDecimal: return "System.Decimal";
    case kDouble: return "System.Double";
    case kInt16: return "System.Int16";
    case kInt32: return "System.Int32";
    case kInt64: return "System.Int64";
    case kSByte: return "System.SByte";
    case kSingle: return "System.Single";
    case kTimeSpan: return "System.TimeSpan";
    case kDateTime: return "System.DateTime";
    case kUInt16: return "System.UInt16";
    case kUInt32: return "System.UInt32";
    case kUInt64: return "System.UInt64";
    case kPrimitiveString: return "System.String";
    default: return "?";
  }
}

// Bytes of a fixed-size primitive; 0 for the variable-size ones (char, decimal, string) and
// for codes that are no primitive type.
int FixedSize(std::uint8_t type) {
  // A result of 0 sends PrimitiveValue and PrimitiveRun from plain skipping to parsing value by
  // value, so a variable-size type must never get a size here.
  switch (type) {
    case kBoolean: case kByte: case kSByte: return 1;
    case kInt16: case kUInt16: return 2;
    case kInt32: case kUInt32: case kSingle: return 4;
    case kDouble: case kInt64: case kUInt64: case kTimeSpan: case kDateTime: return 8;
    default: return 0;
  }
}

// Strings pass this test, so the places that allow no inline string (typed slots,
// kArraySinglePrimitive and kMemberPrimitiveTyped) refuse kPrimitiveString themselves.
bool IsPrimitiveType(std::uint8_t type) {
  return FixedSize(type) > 0 || type == kChar || type == kDecimal || type == kPrimitiveString;
}

// Class names and strings come from the file: keep them printable and short for messages.
std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 80)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (text.size() > 80) out += "...";
  return out;
}

// How a value slot (a class member or array element) is typed.
struct SlotType {
  // The default matters: members of an untyped class keep kObject, which makes ReadStream expect a
  // full record for each of them.
  std::uint8_t binaryType = kObject;
  std::uint8_t primitive = 0;  // for kPrimitive and kPrimitiveArray
};

// The layout given by one class declaration. Later kClassWithId objects share it through its index
// in metas. For an untyped class only the number of members is meaningful, not their slot types.
struct ClassMeta {
  std::string name;
  bool typed = false;  // member types known, so primitive members are inline
  std::vector<SlotType> members;
};

// What an object record is, for telling the caller what the root holds.
struct ObjectInfo {
  std::string description;
  // Set only for the root when it is a plain boolean array, the one case in which rootValues is
  // filled.
  bool boolArray = false;
};

// A container whose values are still to be read.
struct Frame {
  // A class frame counts nextMember up to the size of its layout; an array frame counts remaining
  // down to 0. The layout is held as an index because metas can reallocate while the frame is
  // open.
  bool isClass = false;
  int meta = -1;                // class frames: index into metas
  std::size_t nextMember = 0;   // class frames
  SlotType element;             // array frames
  std::int64_t remaining = 0;   // array frames: elements still to come
};

// Walks one stream once: the cursor, tables and first failure are never reset, so each stream
// needs a new Reader. The bytes are borrowed and must outlive it.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

  // Turns the walk into the caller's answer. After a failure values stays empty, even if part of
  // the root array had already been read into rootValues.
  ObjectFileContent Run() {
    ObjectFileContent content;
    if (!ReadStream()) {
      content.kind = ObjectFileContent::Kind::Invalid;
      content.description = failure + " (at byte " + std::to_string(failureAt) + ")";
      return content;
    }
    // The root id comes from the header, and nothing during the walk insists that an object
    // carries it. A well-formed stream without that object ends up here as Other, not Invalid.
    auto root = objects.find(rootId);
    if (root == objects.end()) {
      content.kind = ObjectFileContent::Kind::Other;
      content.description = "the root object is null";
      return content;
    }
    if (root->second.boolArray) {
      content.kind = ObjectFileContent::Kind::BoolArray;
      content.values = std::move(rootValues);
      content.description = "System.Boolean[]";
    } else {
      content.kind = ObjectFileContent::Kind::Other;
      content.description = root->second.description;
    }
    return content;
  }

 private:
  // ---- bounds-checked primitives; each fails the read instead of running past the end ----

  bool Fail(std::string why) {
    // Only the first failure is kept, with the cursor at that moment as its offset. The result is
    // always false, so callers can fail and return in one statement.
    if (failure.empty()) {
      failure = std::move(why);
      failureAt = pos;
    }
    return false;
  }
  // The cursor never passes the end, since each advance is checked first, so this unsigned
  // subtraction cannot wrap.
  std::size_t Left() const { return bytes.size() - pos; }
  bool Need(std::size_t n, const char* what) {
    // Compares with what is left instead of adding n to the cursor, a sum that could overflow for
    // a huge n.
    if (Left() >= n) return true;
    return Fail(std::string("the stream ends inside ") + what);
  }
  bool U8(std::uint8_t& out, const char* what) {
    if (!Need(1, what)) return false;
    out = bytes[pos++];
    return true;
  }
  bool I32(std::int32_t& out, const char* what) {
    if (!Need(4, what)) return false;
    // Built low byte first, so the host's byte order and the alignment of the data do not matter.
    // The bits are then copied into the signed result: FF FF FF FF gives -1.
    std::uint32_t v = static_cast<std::uint32_t>(bytes[pos]) | static_cast<std::uint32_t>(bytes[pos + 1]) << 8 |
                      static_cast<std::uint32_t>(bytes[pos + 2]) << 16 |
                      static_cast<std::uint32_t>(bytes[pos + 3]) << 24;
    std::memcpy(&out, &v, sizeof out);
    pos += 4;
    return true;
  }
  bool Skip(std::size_t n, const char* what) {
    if (!Need(n, what)) return false;
    pos += n;
    return true;
  }
  // A length-prefixed string: the length in 7-bit groups, low group first, at most 5 bytes.
  bool String(std::string* out, const char* what) {
    // For the bytes AC 02 the first gives 0x2C = 44 and has its top bit set, so another follows;
    // the second adds 2 << 7 = 256, for a length of 300.
    std::uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
      std::uint8_t b = 0;
      if (!U8(b, what)) return false;
      // The fifth byte may use only its low three bits. That caps the length at 2^31 - 1 and also
      // refuses a continuation bit, so the loop cannot reach a sixth byte.
      if (shift == 28 && (b & 0xf8) != 0) return Fail(std::string("bad string length in ") + what);
      length |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if ((b & 0x80) == 0) break;
    }
    if (!Need(static_cast<std::size_t>(length), what)) return false;
    // A null out means the text is only stepped over; most callers need just the cursor moved past
    // it.
    if (out) out->assign(reinterpret_cast<const char*>(bytes.data() + pos), static_cast<std::size_t>(length));
    pos += static_cast<std::size_t>(length);
    return true;
  }
  // A character is written in UTF-8: one to four bytes.
  bool Char() {
    std::uint8_t lead = 0;
    if (!U8(lead, "a character")) return false;
    // The high bits of the lead byte tell how many bytes follow: 0xE2 matches the 0xE0 pattern and
    // needs two more. A byte such as 0x80, which can only continue a character, gives -1 and
    // fails.
    int extra = lead < 0x80 ? 0 : (lead & 0xe0) == 0xc0 ? 1 : (lead & 0xf0) == 0xe0 ? 2 : (lead & 0xf8) == 0xf0 ? 3 : -1;
    if (extra < 0) return Fail("bad character");
    for (int i = 0; i < extra; ++i) {
      std::uint8_t b = 0;
      if (!U8(b, "a character")) return false;
      if ((b & 0xc0) != 0x80) return Fail("bad character");
    }
    return true;
  }
  bool PrimitiveValue(std::uint8_t type) {
    if (int size = FixedSize(type)) {
      // Booleans have a fixed size too but are not skipped, because their byte must be 0 or 1.
      if (type == kBoolean) return BoolValue(nullptr);
      return Skip(static_cast<std::size_t>(size), PrimitiveName(type));
    }
    if (type == kChar) return Char();
    // A decimal is stored as length-prefixed text, so it is stepped over just like a string.
    if (type == kDecimal || type == kPrimitiveString) return String(nullptr, PrimitiveName(type));
    return Fail("bad primitive type " + std::to_string(type));
  }
  bool BoolValue(bool* out) {
    std::uint8_t b = 0;
    if (!U8(b, "a boolean")) return false;
    if (b > 1) {
      // Steps back so that the reported offset is that of the offending byte, not of the one after
      // it.
      --pos;
      return Fail("a boolean holds " + std::to_string(b));
    }
    if (out) *out = b == 1;
    return true;
  }
  // Reads n primitive values in a run, checking the whole run fits before touching it.
  bool PrimitiveRun(std::uint8_t type, std::int64_t n, std::vector<bool>* boolsOut) {
    if (!IsPrimitiveType(type)) return Fail("bad primitive type " + std::to_string(type));
    if (int size = FixedSize(type)) {
      // Dividing avoids an overflowing product: with 10 bytes left and 4-byte values, 10 / 4 = 2,
      // so a run of 3 is refused. The cast relies on n not being negative, which ArrayLength has
      // ensured.
      if (static_cast<std::uint64_t>(n) > Left() / static_cast<std::uint64_t>(size))
        return Fail(std::string("the stream ends inside an array of ") + PrimitiveName(type));
      if (type != kBoolean) {
        pos += static_cast<std::size_t>(n) * static_cast<std::size_t>(size);
        return true;
      }
      // Reserving comes after the fit check, so a large length in a short stream cannot cause a
      // large allocation.
      if (boolsOut) boolsOut->reserve(static_cast<std::size_t>(n));
      for (std::int64_t i = 0; i < n; ++i) {
        bool v = false;
        if (!BoolValue(&v)) return false;
        if (boolsOut) boolsOut->push_back(v);
      }
      return true;
    }
    // Variable-size values take at least one byte each.
    if (static_cast<std::uint64_t>(n) > Left())
      return Fail(std::string("the stream ends inside an array of ") + PrimitiveName(type));
    // The check above covers only the minimum of one byte per value, so each value still checks
    // its own bounds as it is read.
    for (std::int64_t i = 0; i < n; ++i)
      if (!PrimitiveValue(type)) return false;
    return true;
  }

  // ---- record parts ----

  bool NewObject(std::int32_t id, ObjectInfo info) {
    // emplace keeps the first entry when the id is already there, and the second use then fails
    // the read. Ids are thus unique over the whole stream, whatever kind of object carries them.
    if (!objects.emplace(id, std::move(info)).second) return Fail("object id " + std::to_string(id) + " used twice");
    return true;
  }
  bool CheckLibrary(std::int32_t id) {
    // Checked at once, not at the end as references are, so a library record has to come before
    // the first class or type that names it.
    if (!libraries.count(id)) return Fail("class refers to library " + std::to_string(id) + " that was not declared");
    return true;
  }
  bool AdditionalInfo(SlotType& slot) {
    // Reads what follows a type byte, which depends on the kind: one primitive type byte, a class
    // name, a class name with its library id, or nothing. Reading too much or too little would put
    // every later step out of place.
    switch (slot.binaryType) {
      case kPrimitive:
      case kPrimitiveArray:
        if (!U8(slot.primitive, "a type")) return false;
        if (!IsPrimitiveType(slot.primitive) || (slot.binaryType == kPrimitive && slot.primitive == kPrimitiveString))
          return Fail("bad primitive type " + std::to_string(slot.primitive));
        return true;
      case kSystemClass: return String(nullptr, "a type name");
      case kClass: {
        std::int32_t library = 0;
        return String(nullptr, "a type name") && I32(library, "a type's library") && CheckLibrary(library);
      }
      case kString: case kObject: case kObjectArray: case kStringArray: return true;
      default: return Fail("bad member type " + std::to_string(slot.binaryType));
    }
  }
  // ClassInfo (and MemberTypeInfo when typed); the object id is returned in id.
  bool ClassRecord(std::uint8_t record, std::int32_t& id) {
    ClassMeta meta;
    meta.typed = record == kSystemClassWithMembersAndTypes || record == kClassWithMembersAndTypes;
    std::int32_t count = 0;
    if (!I32(id, "a class") || !String(&meta.name, "a class name") || !I32(count, "a class")) return false;
    if (count < 0) return Fail("a class has " + std::to_string(count) + " members");
    // Every member takes at least one byte for its name.
    if (static_cast<std::uint64_t>(count) > Left()) return Fail("the stream ends inside a class");
    for (std::int32_t i = 0; i < count; ++i)
      if (!String(nullptr, "a member name")) return false;
    meta.members.resize(static_cast<std::size_t>(count));
    if (meta.typed) {
      // Two passes are needed because the stream lists the type bytes of all members first and
      // then the additional info of all members. Reading each member's two parts together would
      // take one for the other.
      for (auto& member : meta.members)
        if (!U8(member.binaryType, "member types")) return false;
      for (auto& member : meta.members)
        if (!AdditionalInfo(member)) return false;
    }
    // Only the non-system class records end with a library id; for the system ones the member
    // values follow directly.
    if (record == kClassWithMembersAndTypes || record == kClassWithMembers) {
      std::int32_t library = 0;
      if (!I32(library, "a class") || !CheckLibrary(library)) return false;
    }
    const std::string description = "class " + Printable(meta.name);
    if (!NewObject(id, {description, false})) return false;
    // The index is taken before the push, when size() is still the position the new layout will
    // get.
    metaOf[id] = static_cast<int>(metas.size());
    metas.push_back(std::move(meta));
    return PushClass(metaOf[id]);
  }
  bool PushClass(int meta) {
    // A class without members gets no frame, as there is nothing to read for it. Its object is
    // registered already.
    if (!metas[static_cast<std::size_t>(meta)].members.empty()) stack.push_back({true, meta, 0, {}, 0});
    return true;
  }
  bool PushArray(SlotType element, std::int64_t count) {
    // An empty array is complete once registered, so it needs no frame.
    if (count > 0) stack.push_back({false, -1, 0, element, count});
    return true;
  }
  bool ArrayLength(std::int32_t& length) {
    if (!I32(length, "an array")) return false;
    // Refusing negative lengths here is what lets later code cast lengths to unsigned and multiply
    // them.
    if (length < 0) return Fail("an array has length " + std::to_string(length));
    return true;
  }

  // An object-starting record (its type byte already read). Values it holds are read later,
  // through the stack, so nesting never recurses.
  bool ObjectRecord(std::uint8_t record) {
    std::int32_t id = 0;
    switch (record) {
      case kClassWithId: {
        std::int32_t metadataId = 0;
        if (!I32(id, "a class") || !I32(metadataId, "a class")) return false;
        auto it = metaOf.find(metadataId);
        if (it == metaOf.end()) return Fail("class refers to metadata " + std::to_string(metadataId) + " that was not declared");
        if (!NewObject(id, {"class " + Printable(metas[static_cast<std::size_t>(it->second)].name), false})) return false;
        // The new object's id also leads to the shared layout, so a later record may name either
        // object as its metadata. If 5 declares the class and 8 reuses it, a third object may
        // refer to 5 or 8.
        metaOf[id] = it->second;
        return PushClass(it->second);
      }
      case kSystemClassWithMembers:
      case kClassWithMembers:
      case kSystemClassWithMembersAndTypes:
      case kClassWithMembersAndTypes:
        return ClassRecord(record, id);
      case kBinaryObjectString:
        return I32(id, "a string") && String(nullptr, "a string") && NewObject(id, {"System.String", false});
      case kArraySinglePrimitive: {
        std::int32_t length = 0;
        std::uint8_t type = 0;
        if (!I32(id, "an array") || !ArrayLength(length) || !U8(type, "an array")) return false;
        if (!IsPrimitiveType(type) || type == kPrimitiveString) return Fail("bad primitive type " + std::to_string(type));
        // Only the root's booleans are kept. Those of other arrays are still checked for 0 or 1,
        // but PrimitiveRun gets a null target and stores nothing.
        const bool isRoot = id == rootId && type == kBoolean;
        if (!NewObject(id, {std::string(PrimitiveName(type)) + "[]", isRoot})) return false;
        return PrimitiveRun(type, length, isRoot ? &rootValues : nullptr);
      }
      case kArraySingleObject:
      case kArraySingleString: {
        std::int32_t length = 0;
        if (!I32(id, "an array") || !ArrayLength(length)) return false;
        const bool strings = record == kArraySingleString;
        if (!NewObject(id, {strings ? "System.String[]" : "System.Object[]", false})) return false;
        // ReadStream treats kString and kObject elements alike, sending both to SlotRecord; a
        // string array is not checked to hold only strings.
        return PushArray({strings ? kString : kObject, 0}, length);
      }
      case kBinaryArray: return BinaryArrayRecord();
      default: return Fail("unexpected record type " + std::to_string(record));
    }
  }

  bool BinaryArrayRecord() {
    std::int32_t id = 0, rank = 0;
    std::uint8_t shape = 0;
    if (!I32(id, "an array") || !U8(shape, "an array") || !I32(rank, "an array")) return false;
    if (shape > 5) return Fail("bad array shape " + std::to_string(shape));
    if (rank < 1 || rank > 32) return Fail("an array has rank " + std::to_string(rank));
    // The running product is checked after each dimension, so both factors stay below 2^31 and the
    // 64-bit multiplication cannot overflow. Lengths 3 and 4 give 12; 65536 by 65536 gives 2^32
    // and is refused.
    std::int64_t count = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
      std::int32_t length = 0;
      if (!ArrayLength(length)) return false;
      count *= length;
      if (count > std::numeric_limits<std::int32_t>::max()) return Fail("an array has too many elements");
    }
    const bool offset = shape >= 3;
    bool zeroBased = true;
    // Shapes 3 to 5 store one lower bound per dimension. All are read, even after one that is not
    // 0, because the element type comes after the last.
    if (offset)
      for (std::int32_t i = 0; i < rank; ++i) {
        std::int32_t lower = 0;
        if (!I32(lower, "an array")) return false;
        zeroBased = zeroBased && lower == 0;
      }
    SlotType element;
    if (!U8(element.binaryType, "an array") || !AdditionalInfo(element)) return false;
    // shape 0 / 3 is single, 1 / 4 jagged, 2 / 5 rectangular.
    const bool single = shape % 3 == 0 && rank == 1;
    // A one-dimensional boolean array can thus be the wanted root as shape 0, or as shape 3 with
    // lower bound 0. Another shape, rank or lower bound makes the root Other.
    const bool isRoot = id == rootId && single && zeroBased && element.binaryType == kPrimitive &&
                        element.primitive == kBoolean;
    std::string description = element.binaryType == kPrimitive ? PrimitiveName(element.primitive)
                              : element.binaryType == kString  ? "System.String"
                                                               : "System.Object";
    // A rectangular array gets one comma fewer than its rank: rank 3 gives "[,,]". Shapes 1 and 4
    // both leave 1 modulo 3 and are shown as jagged.
    description += shape % 3 == 1 ? "[][]" : shape % 3 == 2 ? "[" + std::string(static_cast<std::size_t>(rank - 1), ',') + "]" : "[]";
    if (!zeroBased) description += " (not zero-based)";
    if (!NewObject(id, {description, isRoot})) return false;
    // Primitive elements follow inline and are consumed here in one run. Other elements start with
    // records and wait for the main loop.
    if (element.binaryType == kPrimitive) return PrimitiveRun(element.primitive, count, isRoot ? &rootValues : nullptr);
    return PushArray(element, count);
  }

  // One value in a slot that takes a record (not an inline primitive).
  bool SlotRecord(Frame& frame) {
    std::uint8_t record = 0;
    if (!U8(record, "a value")) return false;
    switch (record) {
      case kBinaryLibrary:
        // Returns without Advance, so the main loop comes back to the same slot and reads the
        // record that really fills it.
        return Library();  // precedes the record that uses it; fills no slot
      case kObjectNull:
        return Advance(frame, 1);
      case kObjectNullMultiple256:
      case kObjectNullMultiple: {
        if (frame.isClass) return Fail("a run of nulls inside a class");
        std::int32_t n = 0;
        if (record == kObjectNullMultiple256) {
          std::uint8_t small = 0;
          if (!U8(small, "a run of nulls")) return false;
          n = small;
        } else if (!I32(n, "a run of nulls")) {
          return false;
        }
        // With 5 elements still to come, runs of 1 to 5 are accepted. A longer one would push
        // remaining below zero, and a run of zero or less would fill nothing.
        if (n < 1 || n > frame.remaining) return Fail("a run of " + std::to_string(n) + " nulls does not fit its array");
        return Advance(frame, n);
      }
      case kMemberReference: {
        std::int32_t ref = 0;
        if (!I32(ref, "a reference")) return false;
        // The target may stand later in the stream, so it is only noted here and looked up after
        // the end record. The cursor is past the type byte and four id bytes, so pos - 5 is where
        // the reference starts.
        references.push_back({ref, pos - 5});
        return Advance(frame, 1);
      }
      case kMemberPrimitiveTyped: {
        std::uint8_t type = 0;
        if (!U8(type, "a value")) return false;
        if (type == kPrimitiveString || !IsPrimitiveType(type)) return Fail("bad primitive type " + std::to_string(type));
        return PrimitiveValue(type) && Advance(frame, 1);
      }
      case kSerializedStreamHeader:
      case kMessageEnd:
        return Fail("the stream ends inside an object");
      default:
        // Count the slot before the new object pushes its own frame: frame may move.
        if (!Advance(frame, 1)) return false;
        return ObjectRecord(record);
    }
  }
  // Does no range check: callers pass 1 for an open slot, or a null run already compared with
  // remaining. It always returns true, so it can close a chain of conditions.
  bool Advance(Frame& frame, std::int64_t n) {
    if (frame.isClass)
      frame.nextMember += static_cast<std::size_t>(n);
    else
      frame.remaining -= n;
    return true;
  }
  bool Library() {
    std::int32_t id = 0;
    if (!I32(id, "a library") || !String(nullptr, "a library name")) return false;
    if (!libraries.insert(id).second) return Fail("library id " + std::to_string(id) + " used twice");
    return true;
  }
  bool Header() {
    std::uint8_t record = 0;
    std::int32_t headerId = 0, major = 0, minor = 0;
    if (!U8(record, "the header")) return false;
    if (record != kSerializedStreamHeader) return Fail("no serialization header");
    // The root id must be known before any array is read, since the array records compare their
    // own id with it to decide whether to keep the values. The header id is read but not judged.
    if (!I32(rootId, "the header") || !I32(headerId, "the header") || !I32(major, "the header") ||
        !I32(minor, "the header"))
      return false;
    if (major != 1 || minor != 0)
      return Fail("unknown format version " + std::to_string(major) + "." + std::to_string(minor));
    return true;
  }

  // Each turn does one small step: with open containers it fills the next slot of the innermost
  // one, otherwise it reads a top-level record. For an array of two classes, the first class is
  // pushed above the array, its members are read, it is popped, and the array goes on with its
  // second element.
  bool ReadStream() {
    if (!Header()) return false;
    for (;;) {
      if (!stack.empty()) {
        Frame& frame = stack.back();
        bool done = false;
        SlotType slot;
        if (frame.isClass) {
          const ClassMeta& meta = metas[static_cast<std::size_t>(frame.meta)];
          done = frame.nextMember >= meta.members.size();
          // For an untyped class slot keeps its default kind, so the member is read as a record.
          if (!done && meta.typed) slot = meta.members[frame.nextMember];
        } else {
          done = frame.remaining <= 0;
          slot = frame.element;
        }
        if (done) {
          // A full frame is removed on the turn after its last slot. The parent had counted the
          // slot before the child was pushed, so it continues with the next one.
          stack.pop_back();
          continue;
        }
        if (slot.binaryType == kPrimitive) {
          // An inline value has no record byte in front of it; the type comes from the layout or
          // the array's element type.
          if (!PrimitiveValue(slot.primitive)) return false;
          Advance(frame, 1);
          continue;
        }
        if (!SlotRecord(frame)) return false;
        continue;
      }
      std::uint8_t record = 0;
      if (!U8(record, "the stream before its end record")) return false;
      // The end record counts only when no container is open; within one, SlotRecord fails on it.
      // Bytes after it are not looked at.
      if (record == kMessageEnd) break;
      if (record == kBinaryLibrary) {
        if (!Library()) return false;
        continue;
      }
      if (record == kMethodCall || record == kMethodReturn) {
        --pos;
        return Fail("remote method calls are not an object graph");
      }
      if (record == kSerializedStreamHeader || record == kMemberReference || record == kObjectNull ||
          record == kObjectNullMultiple || record == kObjectNullMultiple256 || record == kMemberPrimitiveTyped) {
        // These records make sense only in a slot, and here no container is open. The cursor steps
        // back so the failure points at the record byte.
        --pos;
        return Fail("unexpected record type " + std::to_string(record) + " outside an object");
      }
      if (!ObjectRecord(record)) return false;
    }
    for (const auto& [id, at] : references)
      if (!objects.count(id)) {
        // Moves the cursor back to the reference, because Fail takes its offset from there.
        // Otherwise the message would name the end of the stream.
        pos = at;
        return Fail("reference to object " + std::to_string(id) + " that the stream does not hold");
      }
    return true;
  }

  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;
  // Empty means no failure so far; Fail relies on this to tell the first one.
  std::string failure;
  std::size_t failureAt = 0;

  std::int32_t rootId = 0;
  std::vector<bool> rootValues;
  std::unordered_map<std::int32_t, ObjectInfo> objects;
  std::unordered_map<std::int32_t, int> metaOf;  // class object id -> its member layout
  // Only appended to, so the indices held by metaOf and by open frames stay right.
  std::vector<ClassMeta> metas;
  std::unordered_set<std::int32_t> libraries;
  std::vector<std::pair<std::int32_t, std::size_t>> references;  // id, where it was written
  // The innermost open container is at the back. A push may move all frames, so a Frame reference
  // must not be used after one.
  std::vector<Frame> stack;
};

// The counterpart of Reader::I32, low byte first on any host: 1 becomes 01 00 00 00 and -1 becomes
// FF FF FF FF.
void PutI32(std::vector<std::uint8_t>& out, std::int32_t value) {
  std::uint32_t v = 0;
  std::memcpy(&v, &value, sizeof v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ObjectFile::EncodeBoolArray(const std::vector<bool>& values) {
  // This limit also keeps the cast of the length below from losing anything.
  if (values.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
  constexpr std::int32_t kRootId = 1;
  std::vector<std::uint8_t> out;
  // 28 is everything but the values: 17 header bytes, 10 for the array record's type, id, length
  // and element type, and 1 for the end record. An empty array therefore takes exactly 28 bytes.
  out.reserve(28 + values.size());
  out.push_back(kSerializedStreamHeader);
  PutI32(out, kRootId);
  PutI32(out, -1);  // header id
  PutI32(out, 1);   // major version
  PutI32(out, 0);   // minor version
  out.push_back(kArraySinglePrimitive);
  PutI32(out, kRootId);
  PutI32(out, static_cast<std::int32_t>(values.size()));
  out.push_back(kBoolean);
  for (bool v : values) out.push_back(v ? 1 : 0);
  out.push_back(kMessageEnd);
  return out;
}

// The content owns its values and text, so the bytes are needed only for the duration of the call.
ObjectFileContent ObjectFile::Read(std::span<const std::uint8_t> bytes) { return Reader(bytes).Run(); }

}  // namespace util
