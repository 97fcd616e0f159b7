#pragma once
// Where the reference time comes from: any web server whose answers carry the standard "date"
// header. Read in layers: the built-in defaults, then assets/Data/time_server.json, then
// "time_server.json" in the data folder (a deployment's own server); an address that may not
// be fetched (see WebRequest::CheckUrl) or a timeout out of range is logged with the file and
// the key and keeps the layer beneath. The automation script's `time-server` command points
// one run at another server (a local test server) above every layer.
#include <optional>
#include <string>

namespace platform {

class DataReader;

struct TimeServerSettings {
  static constexpr int kVersion = 1;
  static constexpr const char* kResourcePath = "Data/time_server";
  static constexpr const char* kOverrideFile = "time_server.json";

  std::string url = "https://example.com/";
  double timeout = 10.0;  // seconds for one request

  void Apply(const DataReader& data);
  // The layers plus the run's override. Never fails.
  static TimeServerSettings Load();

  // The run's own server (empty: none); refused addresses are not taken (false).
  static bool SetRunOverride(const std::string& url);
  static std::optional<std::string> RunOverride();
};

}  // namespace platform
