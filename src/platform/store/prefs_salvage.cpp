/*
 * Recovers preference entries by parsing the raw bytes of a SQLite database image. Run checks the
 * file header, collects the free pages, then scans the other pages in number order instead of
 * walking the tree, so a broken parent page does not hide its children. Each cell passes through
 * Payload, which joins its bytes, Record, which splits them into columns, and Value, which checks
 * them against the named type. The free set, the claimed overflow pages and the byte budget are
 * shared across the whole scan.
 */
#include "platform/store/prefs_salvage.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view kMagic("SQLite format 3\0", 16);
constexpr std::uint8_t kInteriorIndex = 0x02, kLeafIndex = 0x0A;

// Big-endian read with no bounds check: the caller must ensure that `width` bytes, at most 4,
// exist at `at`.
std::uint32_t Be(std::string_view bytes, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int i = 0; i < width; ++i) v = v << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

// A SQLite varint at `at`, within `end`; advances `at`. nullopt when it runs past the end.
std::optional<std::uint64_t> Varint(std::string_view bytes, std::size_t& at, std::size_t end) {
  std::uint64_t v = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= end) return std::nullopt;
    const auto b = static_cast<std::uint8_t>(bytes[at++]);
    // The ninth byte gives all 8 bits, since 8 * 7 + 8 = 64. Earlier bytes give 7 bits each, so
    // 0x81 0x00 decodes to 1 << 7 | 0 = 128.
    if (i == 8) return v << 8 | b;
    v = v << 7 | (b & 0x7f);
    if (!(b & 0x80)) return v;
  }
  return v;
}

struct Column {
  enum class Kind { Null, Int, Float, Text, Blob } kind = Kind::Null;
  std::int64_t i = 0;
  double f = 0;
  // Points into the payload handed to Record, so the payload must outlive the column.
  std::string_view bytes;
};

// The columns of one record, or nullopt when it is not well formed.
std::optional<std::vector<Column>> Record(std::string_view payload) {
  std::size_t at = 0;
  const auto headerSize = Varint(payload, at, payload.size());
  // The header size counts its own varint, so a value below `at` is malformed.
  if (!headerSize || *headerSize < at || *headerSize > payload.size()) return std::nullopt;
  const auto headerEnd = static_cast<std::size_t>(*headerSize);
  std::size_t body = headerEnd;
  std::vector<Column> columns;
  while (at < headerEnd) {
    const auto type = Varint(payload, at, headerEnd);
    if (!type || columns.size() > 8) return std::nullopt;
    Column c;
    std::size_t width = 0;
    switch (*type) {
      case 0: break;
      case 1: case 2: case 3: case 4: width = *type; c.kind = Column::Kind::Int; break;
      case 5: width = 6; c.kind = Column::Kind::Int; break;
      case 6: width = 8; c.kind = Column::Kind::Int; break;
      case 7: width = 8; c.kind = Column::Kind::Float; break;
      // The constants 0 and 1 are held in the type code itself and take no body bytes.
      case 8: case 9: c.kind = Column::Kind::Int; c.i = *type == 9; break;
      case 10: case 11: return std::nullopt;
      default:
        // Bounds the length before it is narrowed to size_t. A text of n bytes has type 2n + 13
        // and a blob 2n + 12, so 19 is a 3-byte text and 18 a 3-byte blob.
        if (*type > 2 * static_cast<std::uint64_t>(payload.size()) + 13) return std::nullopt;
        width = static_cast<std::size_t>((*type - 12) / 2);
        c.kind = *type % 2 ? Column::Kind::Text : Column::Kind::Blob;
    }
    // `body` never passes the payload's end, because this check precedes each advance, so the
    // subtraction cannot wrap.
    if (width > payload.size() - body) return std::nullopt;
    if (c.kind == Column::Kind::Int && width > 0) {
      std::uint64_t u = 0;
      for (std::size_t k = 0; k < width; ++k) u = u << 8 | static_cast<std::uint8_t>(payload[body + k]);
      const unsigned shift = static_cast<unsigned>(64 - 8 * width);
      // Moves the value's top bit to bit 63, then shifts back arithmetically: the single byte
      // 0xFF, with shift 56, becomes -1.
      c.i = static_cast<std::int64_t>(u << shift) >> shift;  // sign-extend
    } else if (c.kind == Column::Kind::Float) {
      std::uint64_t u = 0;
      for (std::size_t k = 0; k < 8; ++k) u = u << 8 | static_cast<std::uint8_t>(payload[body + k]);
      c.f = std::bit_cast<double>(u);
    } else if (c.kind == Column::Kind::Text || c.kind == Column::Kind::Blob) {
      c.bytes = payload.substr(body, width);
    }
    body += width;
    columns.push_back(c);
  }
  return columns;
}

// The same rules as the loader: a value must fit the type its row names.
std::optional<PrefValue> Value(const std::string_view type, const Column& c) {
  using K = Column::Kind;
  if (type == "int") {
    if (c.kind != K::Int || c.i < std::numeric_limits<int>::min() || c.i > std::numeric_limits<int>::max())
      return std::nullopt;
    return PrefValue(static_cast<int>(c.i));
  }
  if (type == "float") {
    // SQLite stores a NaN as NULL, so a null in a float row is a value and not damage.
    if (c.kind == K::Null) return PrefValue(std::numeric_limits<float>::quiet_NaN());
    if (c.kind == K::Float) return PrefValue(static_cast<float>(c.f));
    if (c.kind == K::Int) return PrefValue(static_cast<float>(c.i));
    return std::nullopt;
  }
  if (type == "string" && (c.kind == K::Text || c.kind == K::Blob)) return PrefValue(std::string(c.bytes));
  return std::nullopt;
}

// Good for one Run: the budget and the claimed overflow pages are used up as cells are read. It
// holds only a view, so the file's bytes must outlive it.
class Reader {
 public:
  // A sound file decodes each byte about once; cells made to share bytes or overflow pages
  // would otherwise cost far more than the file's size.
  explicit Reader(std::string_view file) : file(file), budget(2 * file.size() + (1u << 20)) {}

  PrefsSalvage Run() {
    PrefsSalvage out;
    if (file.size() < 512 || file.substr(0, kMagic.size()) != kMagic) return out;
    pageSize = Be(file, 16, 2);
    // 65536 does not fit the two-byte field, so the format writes it as 1.
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1))) return out;
    const std::uint32_t reserved = static_cast<std::uint8_t>(file[20]);
    // Leaves at least 481 usable bytes, which keeps the subtractions in Payload from wrapping.
    if (reserved >= pageSize - 480) return out;
    usable = pageSize - reserved;
    // Rounds down, so a cut-off last page is not counted and any page up to pageCount lies wholly
    // inside the file.
    pageCount = static_cast<std::uint32_t>(file.size() / pageSize);
    ReadFreeList();
    // Page 1 is skipped: it starts with the file header and holds the schema, not preferences.
    for (std::uint32_t page = 2; page <= pageCount; ++page) {
      if (freePages.count(page)) continue;
      const std::size_t start = Offset(page);
      const auto type = static_cast<std::uint8_t>(file[start]);
      if (type != kLeafIndex && type != kInteriorIndex) continue;
      // Entries from good cells are kept even when the page counts as damaged. If a key turns up
      // twice, the later page wins.
      if (ReadPage(page, type, out.entries))
        ++out.pagesRead;
      else
        ++out.pagesDamaged;
    }
    return out;
  }

 private:
  std::size_t Offset(std::uint32_t page) const { return static_cast<std::size_t>(page - 1) * pageSize; }

  // Free pages keep old entries unless the library zeroes them: those must not come back.
  void ReadFreeList() {
    std::uint32_t trunk = Be(file, 32, 4);
    for (int hops = 0; trunk >= 2 && trunk <= pageCount && hops < 1'000'000; ++hops) {
      // A trunk page seen before means the list loops, so the walk ends.
      if (!freePages.insert(trunk).second) break;
      const std::size_t at = Offset(trunk);
      const std::uint32_t leaves = Be(file, at + 4, 4);
      // The leaf count comes from the file and may be wrong, so the usable page size limits it
      // too.
      for (std::uint32_t k = 0; k < leaves && 8 + 4 * static_cast<std::size_t>(k) + 4 <= usable; ++k)
        freePages.insert(Be(file, at + 8 + 4 * k, 4));
      trunk = Be(file, at, 4);
    }
  }

  // The payload of a cell that starts with its size at `at`, following overflow pages.
  std::optional<std::string> Payload(std::size_t at, std::size_t pageEnd) {
    const auto size = Varint(file, at, pageEnd);
    if (!size || *size > 64u * 1024 * 1024) return std::nullopt;
    const auto total = static_cast<std::size_t>(*size);
    // SQLite's limits for how much of an index cell stays on its page. With 4096 usable bytes they
    // are 1002 and 489.
    const std::size_t maxLocal = (usable - 12) * 64 / 255 - 23, minLocal = (usable - 12) * 32 / 255 - 23;
    std::size_t local = total;
    if (total > maxLocal) {
      // Sizes the local part so that the overflow pages come out full where possible. With 4096
      // usable bytes, a total of 5000 keeps 489 + 4511 % 4092 = 908 here and 4092 on one overflow
      // page; a total of 2000 would give 2000, above 1002, so 489 stay.
      local = minLocal + (total - minLocal) % (usable - 4);
      if (local > maxLocal) local = minLocal;
    }
    if (local > pageEnd - at || local > budget) return std::nullopt;
    budget -= local;
    std::string payload(file.substr(at, local));
    if (local == total) return payload;
    if (pageEnd - at - local < 4) return std::nullopt;
    std::uint32_t next = Be(file, at + local, 4);
    while (payload.size() < total) {
      // An overflow page belongs to one cell only.
      if (next < 2 || next > pageCount || !overflowPages.insert(next).second) return std::nullopt;
      const std::size_t o = Offset(next);
      const std::size_t take = std::min<std::size_t>(usable - 4, total - payload.size());
      if (take > budget) return std::nullopt;
      budget -= take;
      payload.append(file.substr(o + 4, take));
      next = Be(file, o, 4);
    }
    return payload;
  }

  // True when every cell of the page could be read.
  bool ReadPage(std::uint32_t page, std::uint8_t type, PrefMap& entries) {
    const std::size_t start = Offset(page);
    const std::size_t pageEnd = start + usable;
    const std::size_t header = type == kLeafIndex ? 8 : 12;
    const std::uint32_t cells = Be(file, start + 3, 2);
    if (header + 2 * static_cast<std::size_t>(cells) > usable) return false;
    bool whole = true;
    for (std::uint32_t k = 0; k < cells; ++k) {
      const std::uint32_t pointer = Be(file, start + header + 2 * k, 2);
      // A cell cannot start inside the page header or the pointer array, nor beyond the usable
      // bytes.
      if (pointer < header + 2 * cells || pointer >= usable) {
        whole = false;
        continue;
      }
      // An inner cell starts with a 4-byte child page number. It is skipped, not followed, because
      // Run reaches the child by itself; the entry after it exists in no leaf, so inner pages must
      // be read too.
      std::size_t at = start + pointer + (type == kInteriorIndex ? 4 : 0);
      if (at >= pageEnd) {
        whole = false;
        continue;
      }
      // Must stay alive until the entry is stored, as the columns point into it.
      const auto payload = Payload(at, pageEnd);
      const auto columns = payload ? Record(*payload) : std::nullopt;
      if (!columns || columns->size() != 3 || (*columns)[0].kind != Column::Kind::Text ||
          (*columns)[1].kind != Column::Kind::Text) {
        whole = false;
        continue;
      }
      auto value = Value((*columns)[1].bytes, (*columns)[2]);
      if (!value) {
        whole = false;
        continue;
      }
      entries.insert_or_assign(std::string((*columns)[0].bytes), std::move(*value));
    }
    return whole;
  }

  std::string_view file;
  std::size_t pageSize = 0, usable = 0;
  std::uint32_t pageCount = 0;
  std::unordered_set<std::uint32_t> freePages;
  std::unordered_set<std::uint32_t> overflowPages;
  std::size_t budget;
};

}  // namespace

PrefsSalvage SalvagePrefs(std::string_view file) { return Reader(file).Run(); }

}  // namespace platform
