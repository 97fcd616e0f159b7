#pragma once
// A configured-data file: parsed JSON with its "version", and the file it came from so that
// errors can name it. Read it with DataReader (data_reader.h).
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class JsonData {
 public:
  std::string name;
  std::string file;  // the file on disk, as messages show it
  nlohmann::json json;

  // The top-level "version" (every data file has one; the loader refuses files without).
  int Version() const {
    auto it = json.find("version");
    return it != json.end() && it->is_number_integer() ? it->get<int>() : -1;
  }
};

}  // namespace platform
