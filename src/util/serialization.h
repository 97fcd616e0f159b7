#pragma once
// Saving and loading one object to a file in the persistent data folder, in the object-file
// format (MS-NRBF, see object_file.h and docs/persistence.md). The game keeps only arrays of
// booleans this way (the colours-by-numbers progress), so std::vector<bool> is the one type.
//
// File names are data-folder names (platform/store/data_folder.h): "/Picture_3" and
// "Picture_3" name the same file, a full path that starts with the folder is accepted, and a
// name with a ".." part is refused, so a name built from outside input never leaves the folder.
//
// Log lines (the texts in quotes are fixed; the file and the reason follow them):
//   save:  "Serialization success" (info), "Failed serialization" (error)
//   load:  "Deserialization success" (info), "Failed deserialization" (error, the bytes are not
//          a valid stream), "File not found!" / "Directory not found!" (warning), any other
//          failure (refused name, unreadable file, a stream holding another type) as a warning
//          with its own message.
// Everything runs on the main thread and keeps no state.
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace util {

class Serialization {
 public:
  // Writes the object to the file, creating the file and its folders as needed. The write is
  // atomic (a temporary file renamed over the old one): whatever fails, the previous save is
  // left as it was. True when the file now holds the object.
  template <class T>
  static bool SaveToBinnary(std::string_view fileName, const T& serializableObject) {
    static_assert(std::is_same_v<T, std::vector<bool>>, "the object file holds arrays of booleans");
    return SaveBoolArray(fileName, serializableObject);
  }

  // True, with result set, when the file holds an object of type T; false, with result empty,
  // for a missing, unreadable, truncated or corrupt file or one that holds something else.
  // Never reads past the end of the file, whatever its bytes.
  template <class T>
  static bool LoadFromBinnary(std::string_view fileName, std::optional<T>& result) {
    static_assert(std::is_same_v<T, std::vector<bool>>, "the object file holds arrays of booleans");
    return LoadBoolArray(fileName, result);
  }

  // Files larger than this are refused unread: no progress file comes near it, and a stray
  // huge file must not be pulled into memory.
  static constexpr std::size_t kMaxFileSize = 16u * 1024 * 1024;

 private:
  static bool SaveBoolArray(std::string_view fileName, const std::vector<bool>& values);
  static bool LoadBoolArray(std::string_view fileName, std::optional<std::vector<bool>>& result);
};

}  // namespace util
