#pragma once
// The per-picture progress file: which colourable sequins are coloured, in list order, as an
// array of booleans in the object-file format, under the data folder as "/Picture_" + index.
// A file whose length differs from the sequins of the picture (the picture changed, or the file
// was damaged) is never read past its end: the matching prefix is kept, the rest starts
// uncoloured, and a log line says so.
#include <string>
#include <vector>

namespace cbn {

class ProgressFile {
 public:
  static constexpr const char* kPrefix = "/Picture_";
  static std::string Name(const std::string& prefix, int index) { return prefix + std::to_string(index); }

  // `count` entries in `out` in every case. True when a file was read (fully or in part).
  static bool Load(const std::string& name, std::size_t count, std::vector<bool>& out);
  static bool Save(const std::string& name, const std::vector<bool>& values);
};

}  // namespace cbn
