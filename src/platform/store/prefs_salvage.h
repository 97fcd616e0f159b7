#pragma once
// Reading what is left of a damaged preference database, page by page.
#include <string_view>

#include "platform/store/pref_value.h"

namespace platform {

struct PrefsSalvage {
  PrefMap entries;
  int pagesRead = 0;     // pages of the table whose entries were taken
  int pagesDamaged = 0;  // pages that looked like the table's but could not be read whole
};

// Reads the entries of table prefs straight from the bytes of a SQLite file, without SQLite, so
// a damaged page costs only the entries on it: every page that is a leaf or inner page of an
// index tree (a table without row ids is one) and not on the free list is parsed on its own, and
// each cell that decodes to (text key, "int"/"float"/"string", a value of that type) is kept.
// Bytes that are no SQLite file give nothing. Changes still only in the write-ahead log are not
// seen here. Never reads outside `file`, whatever it holds.
PrefsSalvage SalvagePrefs(std::string_view file);

}  // namespace platform
